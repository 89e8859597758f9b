#include "pass/pass.h"

#include <algorithm>

#include "pass/facecolor.h"
#include "pass/passsampling.h"
#include "pass/quadstore.h"
#include "pass/surfacegrid.h"
#include "scene/fields.h"
#include "formula/formula.h"
#include "platform/floatfault.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"
#include "platform/real48.h"
#include "platform/rounding.h"
#include "view/blocks.h"
#include "view/depthbuffer.h"
#include "view/vector3d.h"

namespace {

constexpr int32_t RepaintPeriod = 100;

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

// Far to near, so nearer quads overwrite farther ones. With a depth buffer a
// quad only covers what is farther than itself, pixel by pixel. False when the
// host asked to stop.
bool PaintQuads(TDraw3D& view, const TQuad* quads, int32_t lastIndex, TPassHost& host,
                TCornerImages& images, TDepthBuffer* depth, std::span<const TSurfaceLook> looks, int32_t& i)
{
    for (i = lastIndex; i >= 0; --i) {
        const TQuad& quad = quads[i];
        ChooseFaceColor(view, quad, looks[static_cast<size_t>(quad.Surface)]);
        if (depth == nullptr) {
            // (A, B, C) and then (C, D, A), as DrawQuad3D paints them.
            const TCornerImage a = images.Of(view, quad, 0), c = images.Of(view, quad, 2);
            view.DrawImages(a, images.Of(view, quad, 1), c, view.FaceRed, view.FaceGreen, view.FaceBlue);
            view.DrawImages(c, images.Of(view, quad, 3), a, view.FaceRed, view.FaceGreen, view.FaceBlue);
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
// fault of the painting itself, of the quad's surface.
bool Paint(TDraw3D& view, const TQuad* quads, int32_t lastIndex, TPassHost& host,
           TCornerImages& images, TDepthBuffer* depth, std::span<const TSurfaceLook> looks, TPassLocals& pass)
{
    int32_t i = lastIndex;
    try {
        return PaintQuads(view, quads, lastIndex, host, images, depth, looks, i);
    } catch (const FloatFault&) {
        TErrorPlace& place = pass.Place;
        pass.Surface = quads[i].Surface;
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

// The picture window, the eye and the light; pass.Place names the field a
// fault comes from.
void SetUpCamera(TDraw3D& view, TPassLocals& pass)
{
    TErrorPlace& place = pass.Place;
    place = {TErrorStage::CameraSetup, view.WinX1 == view.WinX2 ? FieldX2 : FieldY2};
    view.SetWindow(view.WinX1, view.WinX2, view.WinY1, view.WinY2);
    place.Field = CameraField(pass.ViewAlfa, pass.ViewBeta);
    view.SetupCentralProjection(view.Eye, pass.ViewAlfa, pass.ViewBeta, view.CenterDist);
    place.Field = FieldAlfaLight;
    DirectionFromAngles(view.LightDir, view.LightAlfa, view.LightBeta);
    place.Field = NoField;
}

// The pass from the panel to the sampled quads; pass.Place follows it. The
// view is shown and cleared once the parameters are read.
TOutcome<TSampling> ReadAndSample(TDraw3D& view, const TPanelTexts& panel, const TPassOptions& options,
                                  std::span<TQuad> store, TPassHost& host, TPassLocals& pass,
                                  TLeftOut* leftOut)
{
    TErrorPlace& place = pass.Place;
    ReadParameters(panel, view, pass);
    host.ShowView();
    view.ClearBitmap(BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]);
    SetUpCamera(view, pass);
    SetSteps(view, options);

    place = {TErrorStage::Compiling};
    if (const TOutcome<> compiled = CompileAll(pass); !compiled.Ok())
        return TOutcome<TSampling>::Failure(compiled.Message());
    return Sample(view, pass, options, store, host, leftOut);
}

// A place in a scene of several surfaces names the surface the pass was at,
// unless it is in a field of the view, light or window, which all share.
void NameSurface(TErrorPlace& place, const TPassOptions& options, int32_t surface)
{
    const bool sceneField = place.Stage == TErrorStage::CameraSetup
                            || (place.Stage == TErrorStage::ReadingFields
                                && std::none_of(SurfaceMembers.begin(), SurfaceMembers.end(),
                                                [&](const TSurfaceMember& member) {
                                                    return place.Field != NoField
                                                           && PanelFields[static_cast<size_t>(place.Field)].Member
                                                                  == member.Panel;
                                                }));
    if (options.Further.empty() || sceneField)
        return;
    place.Surface = surface;
    place.SurfaceTitle = surface == 0 ? options.SurfaceTitle : options.Further[static_cast<size_t>(surface) - 1].Title;
}

// The parameters of the view a further surface's walk changes: kept from the
// panel's surface and put back after the others, so that the view ends a pass
// as a pass of one surface leaves it.
struct TWalkState {
    double RMin, RMax, SMin, SMax, RStep, SStep, VarR, VarS;
};

TWalkState WalkStateOf(const TDraw3D& view)
{
    return {view.RMin, view.RMax, view.SMin, view.SMax, view.RStep, view.SStep, view.VarR, view.VarS};
}

void PutWalkState(const TWalkState& state, TDraw3D& view)
{
    view.RMin = state.RMin, view.RMax = state.RMax, view.SMin = state.SMin, view.SMax = state.SMax;
    view.RStep = state.RStep, view.SStep = state.SStep, view.VarR = state.VarR, view.VarS = state.VarS;
}

// Samples the further surfaces after the panel's, each with its own corners,
// into store after the quadCount quads already there; pass.Place and
// pass.Surface follow the walks. looks gets each surface's colouring.
TOutcome<TSampling> SampleFurther(TDraw3D& view, const TPanelTexts& panel, const TPassOptions& options,
                                  std::span<TQuad> store, int32_t quadCount, TPassHost& host,
                                  TPassWorkspace& workspace, TPassLocals& pass, TLeftOut* leftOut,
                                  std::vector<TSurfaceLook>& looks)
{
    const TWalkState first = WalkStateOf(view);
    workspace.FurtherCorners.resize(options.Further.size());
    for (size_t k = 0; k < options.Further.size(); ++k) {
        const TSurface& surface = options.Further[k];
        pass.PointBase += static_cast<int32_t>(pass.Corners->PointCount());
        pass.Corners = &workspace.FurtherCorners[k];
        pass.Surface = static_cast<int32_t>(k) + 1;
        TPanelTexts texts = panel;
        PutSurface(surface, texts);
        ReadParameters(texts, view, pass);
        SetSteps(view, options);
        pass.Place = {TErrorStage::Compiling};
        if (const TOutcome<> compiled = CompileAll(pass); !compiled.Ok())
            return TOutcome<TSampling>::Failure(compiled.Message());
        const int32_t leftBefore = leftOut != nullptr ? leftOut->Count : 0;
        const TOutcome<TSampling> sampled =
            Sample(view, pass, options, store.subspan(static_cast<size_t>(quadCount)), host, leftOut);
        if (!sampled.Ok() || sampled.Value().Stopped)
            return sampled;
        if (leftBefore == 0 && leftOut != nullptr && leftOut->Count > 0)
            NameSurface(leftOut->FirstPlace, options, pass.Surface);
        quadCount += sampled.Value().QuadCount;
        looks.push_back({{surface.Colour}, surface.Sides, view.RStep, view.SStep});
    }
    PutWalkState(first, view);
    return TSampling{quadCount, false};
}

// Step 1 to the end of the painting; pass.Place follows it.
int32_t RunPass(TDraw3D& view, const TPanelTexts& panel, TPassHost& host,
                const TPassOptions& options, TPassWorkspace& workspace, TPassLocals& pass)
{
    const std::span<TQuad> store = QuadStoreFor(options.GridR, options.GridS, options.Further.size() + 1);
    TLeftOut leftOut;
    TLeftOut* const leaveOut = options.SkipUndefined ? &leftOut : nullptr;
    const auto failed = [&](const std::string& message) {
        NameSurface(pass.Place, options, pass.Surface);
        host.ShowErrorPlace(pass.Place);
        host.ShowError(message);
        return 0;
    };
    TOutcome<TSampling> sampled = ReadAndSample(view, panel, options, store, host, pass, leaveOut);
    if (!sampled.Ok())
        return failed(sampled.Message());
    if (sampled.Value().Stopped)
        return 0;
    if (leftOut.Count > 0)
        NameSurface(leftOut.FirstPlace, options, 0);
    // The quads of every surface are sorted and painted together, so that
    // where surfaces cross, each hides what is behind it.
    std::vector<TSurfaceLook> looks = {{{options.Colour}, options.Sides, view.RStep, view.SStep}};
    if (!options.Further.empty()) {
        sampled = SampleFurther(view, panel, options, store, sampled.Value().QuadCount, host, workspace, pass,
                                leaveOut, looks);
        if (!sampled.Ok())
            return failed(sampled.Message());
        if (sampled.Value().Stopped)
            return 0;
    }
    const int32_t quadCount = sampled.Value().QuadCount;
    pass.Place = {TErrorStage::Painting};
    SortQuads(store.data(), 0, quadCount - 1);
    // The palette spans the quads painted, known whole before the first is.
    const std::span<const TQuad> painted = store.first(static_cast<size_t>(quadCount));
    SpanPalettes(painted, looks);
    workspace.Looks = looks;
    // A frame's colour bar keys the first surface coloured by a palette.
    const auto keyed = std::find_if(looks.begin(), looks.end(),
                                    [](const TSurfaceLook& look) { return look.Palette.By != TColouring::Sides; });
    host.Sampled(view, painted, keyed != looks.end() ? keyed->Palette : looks.front().Palette);
    const bool exact = options.Hidden == THiddenSurfaces::Exact;
    if (exact)
        workspace.Depth.Reset(view.BitmapWidth(), view.BitmapHeight());
    workspace.Images.Begin(static_cast<size_t>(pass.PointBase) + pass.Corners->PointCount());
    if (!Paint(view, store.data(), quadCount - 1, host, workspace.Images, exact ? &workspace.Depth : nullptr, looks,
               pass))
        return 0;
    if (leftOut.Count > 0)
        host.ShowNote(LeftOutNote(leftOut.Count, quadCount + leftOut.Count, leftOut.FirstMessage,
                                  leftOut.FirstPlace));
    return quadCount;
}

// The largest factor up to the one asked for whose large picture stays within
// MaxSmoothSide a side.
int32_t SmoothFactor(const TDraw3D& view, int32_t asked)
{
    const int32_t side = std::max({view.BitmapWidth(), view.BitmapHeight(), 1});
    int32_t n = std::clamp(asked, 1, MaxAntialias);
    while (n > 1 && side * n > MaxSmoothSide)
        --n;
    return n;
}

// The pass drawn n times larger and averaged back into view. The large
// picture starts as view's own pixels spread to blocks, so whatever the pass
// leaves unpainted (it ended before clearing, or was stopped) averages back to
// what was there. The window fields keep their texts, so the large picture's
// window is the small one's, each unit n times the pixels. view's own scene
// state is left as it was: only its pixels take the picture.
int32_t PlochaSmooth(TDraw3D& view, const TPanelTexts& panel, TPassHost& host, const TPassOptions& options,
                     TPassWorkspace& workspace, int32_t n)
{
    TDraw3D large = view;
    large.Painted = nullptr;
    SpreadBlocks(view, n, large);
    TPassOptions plain = options;
    plain.Antialias = 1;
    int32_t quads = 0;
    try {
        quads = parasurf::Plocha(large, panel, host, plain, workspace);
    } catch (const FloatFault&) {
        // What was painted stays in the surface, as in a plain pass.
        AverageBlocks(large, n, view);
        throw;
    }
    AverageBlocks(large, n, view);
    return quads;
}

} // namespace

namespace parasurf {

int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host, const TPassOptions& options,
               TPassWorkspace& workspace)
{
    if (const int32_t n = SmoothFactor(view, options.Antialias); n > 1)
        return PlochaSmooth(view, panel, host, options, workspace, n);
    TPassLocals pass;
    // A picture pass keeps its corners for the next one, which needs no
    // evaluation at all when only the view has changed.
    pass.Corners = &workspace.Corners;
    try {
        return RunPass(view, panel, host, options, workspace, pass);
    } catch (const FloatFault&) {
        // The host learns where; the fault itself leaves as it came.
        NameSurface(pass.Place, options, pass.Surface);
        host.ShowErrorPlace(pass.Place);
        throw;
    }
}

int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host, const TPassOptions& options)
{
    TPassWorkspace workspace;
    return Plocha(view, panel, host, options, workspace);
}

TOutcome<TSurfaceGrid> SampleGrid(TDraw3D& view, const TPanelTexts& panel, const TPassOptions& options,
                                  TErrorPlace& place, TPassHost* progress)
{
    // The mesh does not need the camera, but a scene whose camera cannot be
    // set up is refused for a mesh as for a picture.
    TPassLocals pass;
    try {
        ReadParameters(panel, view, pass);
        SetUpCamera(view, pass);
        pass.Place = {TErrorStage::Compiling};
        const TOutcome<> compiled = CompileAll(pass);
        TOutcome<TSurfaceGrid> grid = compiled.Ok() ? SampleGridPoints(view, pass, options, progress)
                                                    : TOutcome<TSurfaceGrid>::Failure(compiled.Message());
        place = pass.Place;
        return grid;
    } catch (const FloatFault&) {
        place = pass.Place;
        throw;
    }
}

TOutcome<std::vector<TSurfaceGrid>> SampleGrids(TDraw3D& view, const TPanelTexts& panel,
                                                const TPassOptions& options, TErrorPlace& place,
                                                TPassHost* progress)
{
    std::vector<TSurfaceGrid> grids;
    for (size_t k = 0; k <= options.Further.size(); ++k) {
        TPanelTexts texts = panel;
        if (k > 0)
            PutSurface(options.Further[k - 1], texts);
        const int32_t surface = static_cast<int32_t>(k);
        try {
            TOutcome<TSurfaceGrid> grid = SampleGrid(view, texts, options, place, progress);
            if (!grid.Ok()) {
                NameSurface(place, options, surface);
                return TOutcome<std::vector<TSurfaceGrid>>::Failure(grid.Message());
            }
            grids.push_back(std::move(grid.Value()));
        } catch (const FloatFault&) {
            NameSurface(place, options, surface);
            throw;
        }
    }
    return grids;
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
