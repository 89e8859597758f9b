#include "app/pass.h"

#include "app/quadstore.h"
#include "formula/formula.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"
#include "platform/real48.h"
#include "platform/rounding.h"
#include "view/vector3d.h"

namespace {

constexpr uint8_t BackgroundColor[3] = {255, 255, 230};
constexpr uint8_t FrontColor[3] = {143, 235, 255};
constexpr uint8_t BackColor[3] = {255, 188, 112};
constexpr Extended RStepFactor = 0.0125L;  // one eightieth
constexpr Extended SStepFactor = 0.05L;    // one twentieth
constexpr int32_t RepaintPeriod = 100;
// How often the sampling reports its progress: seldom enough to cost nothing
// beside twelve evaluations a quad, often enough that heavy formulas can be
// stopped within a fraction of a second.
constexpr int32_t ProgressPeriod = 8;
constexpr int32_t SampleStopped = -2;

// What the pass keeps for itself rather than in the scene.
struct TPassLocals {
    std::string FormulaX, FormulaY, FormulaZ;
    double ViewAlfa = 0, ViewBeta = 0;
    TFormulaProgram ProgramX, ProgramY, ProgramZ;
    std::string ErrorText;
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

bool CompileAll(TPassLocals& pass)
{
    CompileFormula(pass.FormulaX, pass.ErrorText, pass.ProgramX);
    if (pass.ErrorText.empty())
        CompileFormula(pass.FormulaY, pass.ErrorText, pass.ProgramY);
    if (pass.ErrorText.empty())
        CompileFormula(pass.FormulaZ, pass.ErrorText, pass.ProgramZ);
    return pass.ErrorText.empty();
}

// P(VarR, VarS) into point; false when a formula reported a message.
bool EvaluatePoint(const TDraw3D& view, TPassLocals& pass, TPoint3D& point)
{
    point.X = EvaluateFormula(view, pass.ProgramX, pass.ErrorText);
    if (!pass.ErrorText.empty())
        return false;
    point.Y = EvaluateFormula(view, pass.ProgramY, pass.ErrorText);
    if (!pass.ErrorText.empty())
        return false;
    point.Z = EvaluateFormula(view, pass.ProgramZ, pass.ErrorText);
    return pass.ErrorText.empty();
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

// Samples the surface into QuadStore. Both loops test after their body and the
// parameters only ever move by adding and subtracting the steps, so the grid
// is exactly the one the stepping reaches, rounding included. Returns the
// number of quads stored, or -1 when the sampling ended with a message in
// ErrorText, or SampleStopped when the host asked to stop.
//
// A step of zero, or one too small to move a large parameter, would sample for
// ever. Sampling is a function of (VarR, VarS) alone, so a quad or a row that
// ends where it started would repeat for ever: that is refused at once, and the
// end of the store refuses whatever else cannot end.
int32_t Sample(TDraw3D& view, TPassLocals& pass, TPassHost& host)
{
    // An ordinary range gives at most 81 rows of 21 quads; reversed limits
    // give one row, or one quad a row.
    const int32_t expected = (view.RMin < view.RMax ? 81 : 1) * (view.SMin < view.SMax ? 21 : 1);
    int32_t quadCount = 0;
    view.VarR = view.RMin;
    do {
        const double rowStart = view.VarR;
        view.VarS = view.SMin;
        do {
            if (quadCount == QuadStoreSize) {
                pass.ErrorText = BadLimitsMessage;
                return -1;
            }
            const double quadStartR = view.VarR, quadStartS = view.VarS;
            TQuad& quad = QuadStore[quadCount];
            if (!EvaluatePoint(view, pass, quad.A))
                return -1;
            quad.Depth = SquaredDistance(view.Eye, quad.A);
            view.VarS = Step(view.VarS, view.SStep);
            if (!EvaluatePoint(view, pass, quad.B))
                return -1;
            view.VarR = Step(view.VarR, view.RStep);
            if (!EvaluatePoint(view, pass, quad.C))
                return -1;
            view.VarS = StepBack(view.VarS, view.SStep);
            if (!EvaluatePoint(view, pass, quad.D))
                return -1;
            ++quadCount;
            if (quadCount % ProgressPeriod == 0
                && !host.Progress(TPassStage::Sampling, quadCount, expected))
                return SampleStopped;
            view.VarR = StepBack(view.VarR, view.RStep);
            view.VarS = Step(view.VarS, view.SStep);
            if (view.VarS <= view.SMax && view.VarR == quadStartR && view.VarS == quadStartS) {
                pass.ErrorText = BadLimitsMessage;
                return -1;
            }
        } while (view.VarS <= view.SMax);
        view.VarR = Step(view.VarR, view.RStep);
        if (view.VarR <= view.RMax && view.VarR == rowStart) {
            pass.ErrorText = BadLimitsMessage;
            return -1;
        }
    } while (view.VarR <= view.RMax);
    return quadCount;
}

uint8_t Shade(uint8_t value, double cosine)
{
    return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<Extended>(cosine)) * value));
}

// The face colour: front or back by the side that faces the eye, scaled by
// the light when that side is lit, black otherwise.
void ChooseFaceColor(TDraw3D& view, const TQuad& quad)
{
    TPoint3D u, v, normal, toEye;
    VecSub(quad.B, quad.C, u);
    VecSub(quad.B, quad.A, v);
    VecCross(u, v, normal);
    VecSub(quad.B, view.Eye, toEye);
    const bool front = VecCos(toEye, normal) > 0;
    const uint8_t* base = front ? FrontColor : BackColor;
    const double lightCos = VecCos(view.LightDir, normal);
    if ((lightCos > 0 && front) || (lightCos < 0 && !front)) {
        view.FaceRed = Shade(base[0], lightCos);
        view.FaceGreen = Shade(base[1], lightCos);
        view.FaceBlue = Shade(base[2], lightCos);
    } else {
        view.FaceRed = view.FaceGreen = view.FaceBlue = 0;
    }
}

// Far to near, so nearer quads overwrite farther ones. False when the host
// asked to stop.
bool Paint(TDraw3D& view, int32_t lastIndex, TPassHost& host)
{
    for (int32_t i = lastIndex; i >= 0; --i) {
        const TQuad& quad = QuadStore[i];
        ChooseFaceColor(view, quad);
        view.DrawTriangle3D(quad.A, quad.B, quad.C, view.FaceRed, view.FaceGreen, view.FaceBlue);
        view.DrawTriangle3D(quad.C, quad.D, quad.A, view.FaceRed, view.FaceGreen, view.FaceBlue);
        if (i % RepaintPeriod == 0) {
            host.RepaintNow();
            if (i > 0 && !host.Progress(TPassStage::Painting, lastIndex + 1 - i, lastIndex + 1))
                return false;
        }
    }
    return true;
}

} // namespace

int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host)
{
    TPassLocals pass;
    ReadParameters(panel, view, pass);
    host.ShowView();
    view.ClearBitmap(BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]);
    view.SetWindow(view.WinX1, view.WinX2, view.WinY1, view.WinY2);
    view.SetupCentralProjection(view.Eye, pass.ViewAlfa, pass.ViewBeta, view.CenterDist);
    DirectionFromAngles(view.LightDir, view.LightAlfa, view.LightBeta);
    view.RStep = StoreDouble((static_cast<Extended>(view.RMax) - view.RMin) * RStepFactor);
    view.SStep = StoreDouble((static_cast<Extended>(view.SMax) - view.SMin) * SStepFactor);

    if (!CompileAll(pass)) {
        host.ShowError(pass.ErrorText);
        return 0;
    }
    const int32_t quadCount = Sample(view, pass, host);
    if (quadCount == SampleStopped)
        return 0;
    if (quadCount < 0) {
        host.ShowError(pass.ErrorText);
        return 0;
    }
    SortQuads(0, quadCount - 1);
    return Paint(view, quadCount - 1, host) ? quadCount : 0;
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
