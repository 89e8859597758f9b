#include "app/pass.h"

#include "app/facecolor.h"
#include "app/quadstore.h"
#include "formula/formula.h"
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
};

// The window and parameter limits go through the 6-byte real format; the
// angles and the distance are taken as they convert.
double LimitValue(const std::string& text)
{
    return RoundToReal48(TextToExtended(text));
}

void ReadParameters(const TPanelTexts& panel, TDraw3D& view, TPassLocals& pass)
{
    view.WinX1 = LimitValue(panel.EditX1);
    view.WinX2 = LimitValue(panel.EditX2);
    view.WinY1 = LimitValue(panel.EditY1);
    view.WinY2 = LimitValue(panel.EditY2);
    view.RMin = LimitValue(panel.EditR1);
    view.RMax = LimitValue(panel.EditR2);
    view.SMin = LimitValue(panel.EditS1);
    view.SMax = LimitValue(panel.EditS2);
    pass.FormulaX = panel.EditRovX;
    pass.FormulaY = panel.EditRovY;
    pass.FormulaZ = panel.EditRovZ;
    pass.ViewAlfa = TextToNumber(panel.EditAlfa);
    pass.ViewBeta = TextToNumber(panel.EditBeta);
    view.LightAlfa = TextToNumber(panel.EditAlfaLight);
    view.LightBeta = TextToNumber(panel.EditBetaLight);
    view.CenterDist = TextToNumber(panel.EditD);
}

// The three formulas in order; the first message ends the compiling.
TOutcome<> CompileAll(TPassLocals& pass)
{
    const std::string* formulas[] = {&pass.FormulaX, &pass.FormulaY, &pass.FormulaZ};
    TFormulaProgram* programs[] = {&pass.ProgramX, &pass.ProgramY, &pass.ProgramZ};
    for (int i = 0; i < 3; ++i) {
        const TOutcome<TFormulaProgram> compiled = CompileFormula(*formulas[i]);
        if (!compiled.Ok())
            return TOutcome<>::Failure(compiled.Message());
        *programs[i] = compiled.Value();
    }
    return {};
}

// P(VarR, VarS), or the message of the first formula that reported one.
TOutcome<TPoint3D> EvaluatePoint(const TDraw3D& view, const TPassLocals& pass)
{
    TPoint3D point;
    const TFormulaProgram* programs[] = {&pass.ProgramX, &pass.ProgramY, &pass.ProgramZ};
    double* coordinates[] = {&point.X, &point.Y, &point.Z};
    for (int i = 0; i < 3; ++i) {
        const TOutcome<double> value = EvaluateFormula(view, *programs[i]);
        if (!value.Ok())
            return TOutcome<TPoint3D>::Failure(value.Message());
        *coordinates[i] = value.Value();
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
TOutcome<> SampleQuad(TDraw3D& view, const TPassLocals& pass, TQuad& quad)
{
    TPoint3D* corners[] = {&quad.A, &quad.B, &quad.C, &quad.D};
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            view.VarS = Step(view.VarS, view.SStep);
        else if (i == 2)
            view.VarR = Step(view.VarR, view.RStep);
        else if (i == 3)
            view.VarS = StepBack(view.VarS, view.SStep);
        const TOutcome<TPoint3D> point = EvaluatePoint(view, pass);
        if (!point.Ok())
            return TOutcome<>::Failure(point.Message());
        *corners[i] = point.Value();
        if (i == 0)
            quad.Depth = SquaredDistance(view.Eye, quad.A);
    }
    return {};
}

// Samples the surface into QuadStore. Both loops test after their body and the
// parameters only ever move by adding and subtracting the steps, so the grid
// is exactly the one the stepping reaches, rounding included. Gives the number
// of quads stored and whether the host stopped the sampling, or the message
// that ended it.
//
// A step of zero, or one too small to move a large parameter, would sample for
// ever. Sampling is a function of (VarR, VarS) alone, so a quad or a row that
// ends where it started would repeat for ever: that is refused at once, and the
// end of the store refuses whatever else cannot end.
TOutcome<TSampling> Sample(TDraw3D& view, const TPassLocals& pass, const TPassOptions& options,
                           std::span<TQuad> store, TPassHost& host)
{
    const auto badLimits = [] { return TOutcome<TSampling>::Failure(BadLimitsMessage); };
    // An ordinary range gives at most GridR + 1 rows of GridS + 1 quads (81 of
    // 21 on the plain grid); reversed limits give one row, or one quad a row.
    const int32_t expected = (view.RMin < view.RMax ? options.GridR + 1 : 1)
                             * (view.SMin < view.SMax ? options.GridS + 1 : 1);
    int32_t quadCount = 0, rowLength = 0;
    view.VarR = view.RMin;
    do {
        const double rowStart = view.VarR;
        view.VarS = view.SMin;
        do {
            if (static_cast<size_t>(quadCount) == store.size())
                return badLimits();
            const double quadStartR = view.VarR, quadStartS = view.VarS;
            if (TOutcome<> sampled = SampleQuad(view, pass, store[quadCount]); !sampled.Ok())
                return TOutcome<TSampling>::Failure(sampled.Message());
            ++quadCount;
            if (quadCount % ProgressPeriod == 0
                && !host.Progress(TPassStage::Sampling, quadCount, expected))
                return TSampling{quadCount, rowLength, true};
            view.VarR = StepBack(view.VarR, view.RStep);
            view.VarS = Step(view.VarS, view.SStep);
            if (view.VarS <= view.SMax && view.VarR == quadStartR && view.VarS == quadStartS)
                return badLimits();
        } while (view.VarS <= view.SMax);
        if (rowLength == 0)
            rowLength = quadCount;
        view.VarR = Step(view.VarR, view.RStep);
        if (view.VarR <= view.RMax && view.VarR == rowStart)
            return badLimits();
    } while (view.VarR <= view.RMax);
    return TSampling{quadCount, rowLength, false};
}

// Far to near, so nearer quads overwrite farther ones. With a depth buffer a
// quad only covers what is farther than itself, pixel by pixel. False when the
// host asked to stop.
bool Paint(TDraw3D& view, const TQuad* quads, int32_t lastIndex, TPassHost& host, TDepthBuffer* depth)
{
    for (int32_t i = lastIndex; i >= 0; --i) {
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

// The pass from the panel to the sampled quads. A picture pass shows and
// clears the view after the parameters are read; sampling alone does not.
TOutcome<TSampling> ReadAndSample(TDraw3D& view, const TPanelTexts& panel, const TPassOptions& options,
                                  std::span<TQuad> store, TPassHost& host, bool picture)
{
    TPassLocals pass;
    ReadParameters(panel, view, pass);
    if (picture) {
        host.ShowView();
        view.ClearBitmap(BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]);
    }
    view.SetWindow(view.WinX1, view.WinX2, view.WinY1, view.WinY2);
    view.SetupCentralProjection(view.Eye, pass.ViewAlfa, pass.ViewBeta, view.CenterDist);
    DirectionFromAngles(view.LightDir, view.LightAlfa, view.LightBeta);
    SetSteps(view, options);

    if (const TOutcome<> compiled = CompileAll(pass); !compiled.Ok())
        return TOutcome<TSampling>::Failure(compiled.Message());
    return Sample(view, pass, options, store, host);
}

} // namespace

namespace parasurf {

int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host, const TPassOptions& options)
{
    const std::span<TQuad> store = QuadStoreFor(options.GridR, options.GridS);
    const TOutcome<TSampling> sampled = ReadAndSample(view, panel, options, store, host, true);
    if (!sampled.Ok()) {
        host.ShowError(sampled.Message());
        return 0;
    }
    if (sampled.Value().Stopped)
        return 0;
    const int32_t quadCount = sampled.Value().QuadCount;
    SortQuads(store.data(), 0, quadCount - 1);
    const bool exact = options.Hidden == THiddenSurfaces::Exact;
    if (exact)
        PassDepth.Reset(view.BitmapWidth(), view.BitmapHeight());
    return Paint(view, store.data(), quadCount - 1, host, exact ? &PassDepth : nullptr) ? quadCount : 0;
}

TOutcome<TSampledSurface> SampleSurface(TDraw3D& view, const TPanelTexts& panel,
                                        const TPassOptions& options)
{
    const std::span<TQuad> store = QuadStoreFor(options.GridR, options.GridS);
    TQuietHost quiet;
    const TOutcome<TSampling> sampled = ReadAndSample(view, panel, options, store, quiet, false);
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
