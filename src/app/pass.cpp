#include "app/pass.h"

#include "app/facecolor.h"
#include "app/quadstore.h"
#include "formula/formula.h"
#include "platform/floatfault.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"
#include "platform/real48.h"
#include "platform/rounding.h"
#include "view/depthbuffer.h"
#include "view/vector3d.h"

namespace {

constexpr uint8_t BackgroundColor[3] = {255, 255, 230};
constexpr int32_t RepaintPeriod = 100;
// How often the sampling reports its progress: seldom enough to cost nothing
// beside twelve evaluations a quad, often enough that heavy formulas can be
// stopped within a fraction of a second.
constexpr int32_t ProgressPeriod = 8;

// How far the sampling got: the quads stored, how many quads a row holds
// (every row the same, as the s walk never depends on r), and whether the host
// stopped it before the end.
struct TSampling {
    int32_t QuadCount = 0;
    int32_t RowLength = 0;
    bool Stopped = false;
};

// The depth buffer of exact hidden surfaces. Kept from pass to pass, like the
// quad store, so that a pass clears it instead of mapping a fresh megabyte.
TDepthBuffer PassDepth;

// What the pass keeps for itself rather than in the scene.
struct TPassLocals {
    std::string FormulaX, FormulaY, FormulaZ;
    double ViewAlfa = 0, ViewBeta = 0;
    TFormulaProgram ProgramX, ProgramY, ProgramZ;
    TErrorPlace Place;  // where the pass is, for the host when it fails
};

// The quads a pass drew around, and the first of them.
struct TLeftOut {
    int32_t Count = 0;
    std::string FirstMessage;
    TErrorPlace FirstPlace;
};

// The window and parameter limits go through the 6-byte real format; the
// angles and the distance are taken as they convert.
double LimitValue(const std::string& text)
{
    return RoundToReal48(TextToExtended(text));
}

// Each conversion first names its field, so a fault tells which text it was.
void ReadParameters(const TPanelTexts& panel, TDraw3D& view, TPassLocals& pass)
{
    TErrorPlace& place = pass.Place;
    place = {TErrorStage::ReadingFields};
    const auto limit = [&](TField field, const std::string& text) {
        place.Field = field;
        return LimitValue(text);
    };
    const auto number = [&](TField field, const std::string& text) {
        place.Field = field;
        return TextToNumber(text);
    };
    view.WinX1 = limit(FieldX1, panel.EditX1);
    view.WinX2 = limit(FieldX2, panel.EditX2);
    view.WinY1 = limit(FieldY1, panel.EditY1);
    view.WinY2 = limit(FieldY2, panel.EditY2);
    view.RMin = limit(FieldR1, panel.EditR1);
    view.RMax = limit(FieldR2, panel.EditR2);
    view.SMin = limit(FieldS1, panel.EditS1);
    view.SMax = limit(FieldS2, panel.EditS2);
    pass.FormulaX = panel.EditRovX;
    pass.FormulaY = panel.EditRovY;
    pass.FormulaZ = panel.EditRovZ;
    pass.ViewAlfa = number(FieldAlfa, panel.EditAlfa);
    pass.ViewBeta = number(FieldBeta, panel.EditBeta);
    view.LightAlfa = number(FieldAlfaLight, panel.EditAlfaLight);
    view.LightBeta = number(FieldBetaLight, panel.EditBetaLight);
    view.CenterDist = number(FieldD, panel.EditD);
}

// The three formulas in order; the first message ends the compiling.
TOutcome<> CompileAll(TPassLocals& pass)
{
    const std::string* formulas[] = {&pass.FormulaX, &pass.FormulaY, &pass.FormulaZ};
    TFormulaProgram* programs[] = {&pass.ProgramX, &pass.ProgramY, &pass.ProgramZ};
    for (int i = 0; i < 3; ++i) {
        const TOutcome<TFormulaProgram> compiled = CompileFormula(*formulas[i]);
        if (!compiled.Ok()) {
            pass.Place.Field = FieldRovX + i;
            pass.Place.Character = CompileErrorCharacter(*formulas[i]);
            return TOutcome<>::Failure(compiled.Message());
        }
        *programs[i] = compiled.Value();
    }
    return {};
}

// The formula that failed and the point it failed at. Written only when one
// fails, so the sampling loop pays nothing for it.
void MarkPoint(TErrorPlace& place, const TDraw3D& view, int formula)
{
    place.Stage = TErrorStage::Sampling;
    place.Field = FieldRovX + formula;
    place.HasPoint = true;
    place.R = view.VarR;
    place.S = view.VarS;
}

// P(VarR, VarS), or the message of the first formula that reported one. A
// fault is marked with its formula and point and goes on as it came.
TOutcome<TPoint3D> EvaluatePoint(const TDraw3D& view, const TPassLocals& pass, TErrorPlace& place)
{
    TPoint3D point;
    const TFormulaProgram* programs[] = {&pass.ProgramX, &pass.ProgramY, &pass.ProgramZ};
    double* coordinates[] = {&point.X, &point.Y, &point.Z};
    int i = 0;
    try {
        for (; i < 3; ++i) {
            const TOutcome<double> value = EvaluateFormula(view, *programs[i]);
            if (!value.Ok()) {
                MarkPoint(place, view, i);
                return TOutcome<TPoint3D>::Failure(value.Message());
            }
            *coordinates[i] = value.Value();
        }
    } catch (const FloatFault&) {
        MarkPoint(place, view, i);
        throw;
    }
    return point;
}

double Step(double value, double step)
{
    return StoreDouble(static_cast<Extended>(value) + step);
}

double StepBack(double value, double step)
{
    return StoreDouble(static_cast<Extended>(value) - step);
}

double SquaredDistance(const TPoint3D& a, const TPoint3D& b)
{
    const Extended dx = static_cast<Extended>(a.X) - b.X;
    const Extended dy = static_cast<Extended>(a.Y) - b.Y;
    const Extended dz = static_cast<Extended>(a.Z) - b.Z;
    return StoreDouble(dx * dx + dy * dy + dz * dz);
}

// The corners of the quad at (VarR, VarS) into quad, walking the parameters
// round it: A at (r, s), B at (r, s + SStep), C at (r + RStep, s + SStep), D at
// (r + RStep, s). The parameters are left at (r + RStep, s). The depth is taken
// as soon as A is known, before any later corner can fault.
TOutcome<> SampleQuad(TDraw3D& view, const TPassLocals& pass, TQuad& quad, TErrorPlace& place)
{
    TPoint3D* corners[] = {&quad.A, &quad.B, &quad.C, &quad.D};
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            view.VarS = Step(view.VarS, view.SStep);
        else if (i == 2)
            view.VarR = Step(view.VarR, view.RStep);
        else if (i == 3)
            view.VarS = StepBack(view.VarS, view.SStep);
        const TOutcome<TPoint3D> point = EvaluatePoint(view, pass, place);
        if (!point.Ok())
            return TOutcome<>::Failure(point.Message());
        *corners[i] = point.Value();
        if (i == 0) {
            try {
                quad.Depth = SquaredDistance(view.Eye, quad.A);
            } catch (const FloatFault&) {
                place = {TErrorStage::Sampling, NoField, true, view.VarR, view.VarS};
                throw;
            }
        }
    }
    return {};
}

// Takes the corners of a quad to pixels as DrawTriangle3D does, painting
// nothing: a corner without an image faults here.
void ProjectCorners(const TDraw3D& view, const TQuad& quad)
{
    for (TPoint3D corner : {quad.A, quad.B, quad.C, quad.D}) {
        if (view.ProjectionMode == CentralProjection)
            view.ProjectCentral(corner, corner);
        else if (view.ProjectionMode == RadialProjection)
            view.ProjectRadial(corner, corner);
        TPoint2D image;
        view.PlaneCoords(corner, image);
        static_cast<void>(view.MapX(image.u));
        static_cast<void>(view.MapY(image.v));
    }
}

// The quad at (VarR, VarS) into quad when all of its corners can be computed
// and projected. Otherwise the quad is left out and counted, and the
// parameters move on exactly as the walk round a whole quad moves them. Here
// a fault is an outcome of one quad, not the end of the pass: drawing around
// undefined points means going on after it.
bool SampleOrLeaveOut(TDraw3D& view, const TPassLocals& pass, TQuad& quad, TLeftOut& leftOut)
{
    const double r = view.VarR, s = view.VarS;
    TErrorPlace place{TErrorStage::Sampling};
    std::string message;
    try {
        const TOutcome<> sampled = SampleQuad(view, pass, quad, place);
        if (sampled.Ok()) {
            place = {TErrorStage::Projecting, NoField, true, r, s};
            ProjectCorners(view, quad);
            return true;
        }
        message = sampled.Message();
    } catch (const FloatFault& fault) {
        message = FaultText(fault.Kind);
    }
    view.VarR = Step(r, view.RStep);
    view.VarS = StepBack(Step(s, view.SStep), view.SStep);
    if (leftOut.Count++ == 0) {
        leftOut.FirstMessage = message;
        leftOut.FirstPlace = place;
    }
    return false;
}

// Samples the surface into QuadStore. Both loops test after their body and the
// parameters only ever move by adding and subtracting the steps, so the grid
// is exactly the one the stepping reaches, rounding included. Gives the number
// of quads stored and whether the host stopped the sampling, or the message
// that ended it. With leftOut, a quad that cannot be computed is left out
// instead of ending the sampling.
//
// A step of zero, or one too small to move a large parameter, would sample for
// ever. Sampling is a function of (VarR, VarS) alone, so a quad or a row that
// ends where it started would repeat for ever: that is refused at once, and the
// end of the store refuses whatever else cannot end.
TOutcome<TSampling> Sample(TDraw3D& view, TPassLocals& pass, const TPassOptions& options,
                           std::span<TQuad> store, TPassHost& host, TLeftOut* leftOut)
{
    TErrorPlace& place = pass.Place;
    place = {TErrorStage::Sampling};
    const auto badLimits = [&](int32_t field) {
        place = {TErrorStage::Sampling, field, true, view.VarR, view.VarS};
        return TOutcome<TSampling>::Failure(BadLimitsMessage);
    };
    // An ordinary range gives at most GridR + 1 rows of GridS + 1 quads (81 of
    // 21 on the plain grid); reversed limits give one row, or one quad a row.
    const int32_t expected = (view.RMin < view.RMax ? options.GridR + 1 : 1)
                             * (view.SMin < view.SMax ? options.GridS + 1 : 1);
    int32_t quadCount = 0, rowLength = 0;
    // Quads left out count too: a grid of nothing but undefined points must
    // end as surely as any other.
    const auto visited = [&] { return quadCount + (leftOut != nullptr ? leftOut->Count : 0); };
    view.VarR = view.RMin;
    do {
        const double rowStart = view.VarR;
        view.VarS = view.SMin;
        do {
            if (static_cast<size_t>(visited()) == store.size())
                return badLimits(NoField);
            const double quadStartR = view.VarR, quadStartS = view.VarS;
            TQuad& quad = store[static_cast<size_t>(quadCount)];
            if (leftOut != nullptr) {
                quadCount += SampleOrLeaveOut(view, pass, quad, *leftOut) ? 1 : 0;
            } else {
                if (TOutcome<> sampled = SampleQuad(view, pass, quad, place); !sampled.Ok())
                    return TOutcome<TSampling>::Failure(sampled.Message());
                ++quadCount;
            }
            if (visited() % ProgressPeriod == 0
                && !host.Progress(TPassStage::Sampling, visited(), expected))
                return TSampling{quadCount, rowLength, true};
            view.VarR = StepBack(view.VarR, view.RStep);
            view.VarS = Step(view.VarS, view.SStep);
            if (view.VarS <= view.SMax && view.VarR == quadStartR && view.VarS == quadStartS)
                return badLimits(FieldS2);
        } while (view.VarS <= view.SMax);
        if (rowLength == 0)
            rowLength = visited();
        view.VarR = Step(view.VarR, view.RStep);
        if (view.VarR <= view.RMax && view.VarR == rowStart)
            return badLimits(FieldR2);
    } while (view.VarR <= view.RMax);
    return TSampling{quadCount, rowLength, false};
}

// Far to near, so nearer quads overwrite farther ones. With a depth buffer a
// quad only covers what is farther than itself, pixel by pixel. False when the
// host asked to stop.
bool PaintQuads(TDraw3D& view, const TQuad* quads, int32_t lastIndex, TPassHost& host,
                TDepthBuffer* depth, int32_t& i)
{
    for (i = lastIndex; i >= 0; --i) {
        const TQuad& quad = quads[i];
        ChooseFaceColor(view, quad);
        if (depth == nullptr) {
            view.DrawTriangle3D(quad.A, quad.B, quad.C, view.FaceRed, view.FaceGreen, view.FaceBlue);
            view.DrawTriangle3D(quad.C, quad.D, quad.A, view.FaceRed, view.FaceGreen, view.FaceBlue);
        } else {
            DrawTriangle3DDepth(view, *depth, quad.A, quad.B, quad.C,
                                view.FaceRed, view.FaceGreen, view.FaceBlue);
            DrawTriangle3DDepth(view, *depth, quad.C, quad.D, quad.A,
                                view.FaceRed, view.FaceGreen, view.FaceBlue);
        }
        if (i % RepaintPeriod == 0) {
            host.RepaintNow();
            if (i > 0 && !host.Progress(TPassStage::Painting, lastIndex + 1 - i, lastIndex + 1))
                return false;
        }
    }
    return true;
}

// PaintQuads, with a fault marked as a corner that has no image, or else as a
// fault of the painting itself.
bool Paint(TDraw3D& view, const TQuad* quads, int32_t lastIndex, TPassHost& host,
           TDepthBuffer* depth, TErrorPlace& place)
{
    int32_t i = lastIndex;
    try {
        return PaintQuads(view, quads, lastIndex, host, depth, i);
    } catch (const FloatFault&) {
        place = {TErrorStage::Projecting};
        try {
            ProjectCorners(view, quads[i]);
            place.Stage = TErrorStage::Painting;
        } catch (const FloatFault&) {
        }
        throw;
    }
}

// The field whose value the camera cannot take: an angle of exactly 0 leaves
// an axis without an intercept, and only the distance is left otherwise.
TField CameraField(double alfa, double beta)
{
    return alfa == 0 ? FieldAlfa : beta == 0 ? FieldBeta : FieldD;
}

// The steps: the range times 1/R and 1/S, the factors and the products in
// extended precision. 1/80 and 1/20 round to the very constants 0.0125 and
// 0.05, so the plain grid steps exactly as it always has.
void SetSteps(TDraw3D& view, const TPassOptions& options)
{
    const Extended rStepFactor = 1.0L / options.GridR;
    const Extended sStepFactor = 1.0L / options.GridS;
    view.RStep = StoreDouble((static_cast<Extended>(view.RMax) - view.RMin) * rStepFactor);
    view.SStep = StoreDouble((static_cast<Extended>(view.SMax) - view.SMin) * sStepFactor);
}

// A host that shows nothing and never stops the pass.
class TQuietHost final : public TPassHost {
public:
    void ShowView() override {}
    void RepaintNow() override {}
    void ShowError(const std::string&) override {}
};

// The pass from the panel to the sampled quads; pass.Place follows it. A
// picture pass shows and clears the view after the parameters are read;
// sampling alone does not.
TOutcome<TSampling> ReadAndSample(TDraw3D& view, const TPanelTexts& panel, const TPassOptions& options,
                                  std::span<TQuad> store, TPassHost& host, bool picture,
                                  TPassLocals& pass, TLeftOut* leftOut)
{
    TErrorPlace& place = pass.Place;
    ReadParameters(panel, view, pass);
    if (picture) {
        host.ShowView();
        view.ClearBitmap(BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]);
    }
    place = {TErrorStage::CameraSetup, view.WinX1 == view.WinX2 ? FieldX2 : FieldY2};
    view.SetWindow(view.WinX1, view.WinX2, view.WinY1, view.WinY2);
    place.Field = CameraField(pass.ViewAlfa, pass.ViewBeta);
    view.SetupCentralProjection(view.Eye, pass.ViewAlfa, pass.ViewBeta, view.CenterDist);
    place.Field = FieldAlfaLight;
    DirectionFromAngles(view.LightDir, view.LightAlfa, view.LightBeta);
    place.Field = NoField;
    SetSteps(view, options);

    place = {TErrorStage::Compiling};
    if (const TOutcome<> compiled = CompileAll(pass); !compiled.Ok())
        return TOutcome<TSampling>::Failure(compiled.Message());
    return Sample(view, pass, options, store, host, leftOut);
}

// Step 1 to the end of the painting; pass.Place follows it.
int32_t RunPass(TDraw3D& view, const TPanelTexts& panel, TPassHost& host,
                const TPassOptions& options, TPassLocals& pass)
{
    const std::span<TQuad> store = QuadStoreFor(options.GridR, options.GridS);
    TLeftOut leftOut;
    const TOutcome<TSampling> sampled = ReadAndSample(
        view, panel, options, store, host, true, pass, options.SkipUndefined ? &leftOut : nullptr);
    if (!sampled.Ok()) {
        host.ShowErrorPlace(pass.Place);
        host.ShowError(sampled.Message());
        return 0;
    }
    if (sampled.Value().Stopped)
        return 0;
    const int32_t quadCount = sampled.Value().QuadCount;
    pass.Place = {TErrorStage::Painting};
    SortQuads(store.data(), 0, quadCount - 1);
    const bool exact = options.Hidden == THiddenSurfaces::Exact;
    if (exact)
        PassDepth.Reset(view.BitmapWidth(), view.BitmapHeight());
    if (!Paint(view, store.data(), quadCount - 1, host, exact ? &PassDepth : nullptr, pass.Place))
        return 0;
    if (leftOut.Count > 0)
        host.ShowNote(LeftOutNote(leftOut.Count, quadCount + leftOut.Count, leftOut.FirstMessage,
                                  leftOut.FirstPlace));
    return quadCount;
}

} // namespace

namespace parasurf {

int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host, const TPassOptions& options)
{
    TPassLocals pass;
    try {
        return RunPass(view, panel, host, options, pass);
    } catch (const FloatFault&) {
        // The host learns where; the fault itself leaves as it came.
        host.ShowErrorPlace(pass.Place);
        throw;
    }
}

TOutcome<TSampledSurface> SampleSurface(TDraw3D& view, const TPanelTexts& panel,
                                        const TPassOptions& options)
{
    // A mesh needs every quad of the grid in its place, so sampling alone
    // never leaves quads out.
    const std::span<TQuad> store = QuadStoreFor(options.GridR, options.GridS);
    TQuietHost quiet;
    TPassLocals pass;
    const TOutcome<TSampling> sampled =
        ReadAndSample(view, panel, options, store, quiet, false, pass, nullptr);
    if (!sampled.Ok())
        return TOutcome<TSampledSurface>::Failure(sampled.Message());
    return TSampledSurface{store.first(static_cast<size_t>(sampled.Value().QuadCount)),
                           sampled.Value().RowLength};
}
std::string SetY2(TDraw3D& view, const std::string& editX1, const std::string& editX2,
                  const std::string& editY1, int32_t clientWidth, int32_t clientHeight)
{
    view.WinX1 = TextToNumber(editX1);
    view.WinX2 = TextToNumber(editX2);
    view.WinY1 = TextToNumber(editY1);
    const Extended product = static_cast<Extended>(clientHeight) * (static_cast<Extended>(view.WinX2) - view.WinX1);
    view.WinY2 = StoreDouble(Divide(product, clientWidth) + view.WinY1);
    return FixedText(view.WinY2, 4, 2);
}

} // namespace parasurf
