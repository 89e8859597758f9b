// The corners a pass keeps for the next: a pass that reuses them gives what a
// pass that evaluates everything afresh gives, pixel for pixel and message for
// message, and only a change of the view lets it reuse them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <span>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "pass/sampledcorners.h"
#include "platform/floatfault.h"

namespace {

// A recording host that also records the progress calls and can stop the
// pass at one of them.
class TProbeHost : public TRecordingHost {
public:
    bool Progress(TPassStage stage, int32_t done, int32_t total) override
    {
        Calls.push_back(std::to_string(static_cast<int>(stage)) + ":" + std::to_string(done) + "/" +
                        std::to_string(total));
        return static_cast<int32_t>(Calls.size()) != StopAt;
    }
    std::vector<std::string> Calls;
    int32_t StopAt = -1;
};

struct TScene {
    TPanelTexts Panel;
    TPassOptions Options;
    int32_t Width = 120, Height = 90;
    int32_t StopAt = -1;
};

// Everything a pass leaves: the pixels, what it told its host, what it
// returned or the fault it left with.
struct TFrame {
    std::vector<uint8_t> Pixels;
    std::string Told;
};

std::string Describe(const TErrorPlace& place)
{
    char text[160];
    std::snprintf(text, sizeof text, "place %d %d %d %016llx %016llx %d", static_cast<int>(place.Stage),
                  place.Field, place.HasPoint ? 1 : 0,
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(place.R)),
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(place.S)), place.Character);
    return text;
}

TFrame RunFrame(TDraw3D& view, const TScene& scene, TPassWorkspace& workspace)
{
    view.SetBitmapSize(scene.Width, scene.Height);
    view.ClearBitmap(1, 2, 3);
    TProbeHost host;
    host.StopAt = scene.StopAt;
    TFrame frame;
    try {
        frame.Told = "returned " + std::to_string(parasurf::Plocha(view, scene.Panel, host, scene.Options, workspace));
    } catch (const FloatFault& fault) {
        frame.Told = "fault " + FaultReport(fault);
    }
    frame.Told += "\nviews " + std::to_string(host.ShowViewCalls) + " repaints " +
                  std::to_string(host.Repaints);
    for (const std::string& error : host.Errors)
        frame.Told += "\nerror " + error;
    for (const TErrorPlace& place : host.Places)
        frame.Told += "\n" + Describe(place);
    for (const std::string& note : host.Notes)
        frame.Told += "\nnote " + note;
    for (const std::string& call : host.Calls)
        frame.Told += "\n" + call;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y)
        frame.Pixels.insert(frame.Pixels.end(), view.ScanLine(y), view.ScanLine(y) + view.BitmapWidth() * 3);
    return frame;
}

// Surfaces with formulas that fail at some points, overflow, or give corners
// so far out that the depth or the projection faults for some views; limits
// that end in a message or a fault.
struct TSurfaceCase {
    const char *x, *y, *z, *r1, *r2, *s1, *s2;
};
const TSurfaceCase Surfaces[] = {
    {"cos(r)+s*cos(r/2)*cos(r)", "sin(r)+s*cos(r/2)*sin(r)", "s*sin(r/2)", "0", "6.28", "-0.3", "0.3"},
    {"r", "s", "sqrt(1-r*r-s*s)", "-1", "1", "-1", "1"},
    {"r", "s", "ln(r*s)+1/(r-0.5)", "-1", "1", "-1", "1"},
    {"r*s", "exp(40*r)/10^300", "s", "-1", "20", "-1", "1"},
    {"r*10^150", "s", "r^3", "-2", "2", "-1", "1"},
    {"r*10^7", "s*10^7", "sin(r)", "-2", "2", "-1", "1"},
    {"fa(r)", "s", "r", "0", "6", "0", "1"},
    {"sin(r)*s", "cos(r)*s", "s^2-r", "-3", "3", "0.1", "2"},
};
// Scenes that end before or during the sampling, whatever the view.
const TSurfaceCase Refused[] = {
    {"r", "s", "r*s", "1", "1", "0", "1"},
    {"r", "s", "r", "0", "1", "5", "5"},
    {"r", "s", "r", "-1e308", "1e308", "0", "1"},
    {"r+", "s", "r", "0", "1", "0", "1"},
};

struct TGridCase {
    int32_t r, s;
};
const TGridCase Grids[] = {{80, 20}, {13, 7}, {40, 10}, {120, 30}, {1, 1}};

// A turn of the view: new angles, distance, light, picture window and size,
// and hidden-surface mode, now and then with one value the camera or the
// depth of a quad cannot take.
void TurnView(TScene& scene, std::mt19937& random)
{
    const auto pick = [&](auto& texts) { return texts[random() % std::size(texts)]; };
    static const char* const Alfas[] = {"30", "45", "-60", "123.5", "200", "-15"};
    static const char* const Betas[] = {"20", "35", "-45", "80", "5"};
    static const char* const Distances[] = {"10", "25", "3", "7"};
    static const char* const Lights[] = {"0", "45", "-30", "120"};
    static const char* const Windows[][4] = {{"-2", "2", "-1.7", "1.7"}, {"-5", "5", "-3", "3"},
                                             {"-0.5", "0.7", "-0.2", "0.4"}, {"-9", "1", "-4", "4"}};
    static const TGridCase Sizes[] = {{120, 90}, {64, 48}, {200, 150}, {90, 160}};
    TPanelTexts& panel = scene.Panel;
    panel.EditAlfa = pick(Alfas);
    panel.EditBeta = pick(Betas);
    panel.EditD = pick(Distances);
    panel.EditAlfaLight = pick(Lights);
    panel.EditBetaLight = pick(Lights);
    const auto& window = pick(Windows);
    panel.EditX1 = window[0], panel.EditX2 = window[1], panel.EditY1 = window[2], panel.EditY2 = window[3];
    if (random() % 3 == 0) {
        const TGridCase size = pick(Sizes);
        scene.Width = size.r, scene.Height = size.s;
    }
    if (random() % 3 == 0)
        scene.Options.Hidden = scene.Options.Hidden == THiddenSurfaces::Exact ? THiddenSurfaces::Painter
                                                                              : THiddenSurfaces::Exact;
    switch (random() % 12) {
    case 0: panel.EditAlfa = "0"; break;
    case 1: panel.EditD = "0"; break;
    case 2: panel.EditD = "1e160"; break;  // the depth of a quad overflows
    case 3: panel.EditX2 = panel.EditX1; break;
    default: break;
    }
}

// One change of what the sampling depends on: the surface, the grid or
// drawing around undefined points.
void ChangeSampling(TScene& scene, std::mt19937& random)
{
    switch (random() % 4) {
    case 0:
    case 1: {
        const TSurfaceCase& surface = random() % 6 == 0 ? Refused[random() % std::size(Refused)]
                                                        : Surfaces[random() % std::size(Surfaces)];
        TPanelTexts& panel = scene.Panel;
        panel.EditRovX = surface.x, panel.EditRovY = surface.y, panel.EditRovZ = surface.z;
        panel.EditR1 = surface.r1, panel.EditR2 = surface.r2;
        panel.EditS1 = surface.s1, panel.EditS2 = surface.s2;
        break;
    }
    case 2: {
        const TGridCase grid = Grids[random() % std::size(Grids)];
        scene.Options.GridR = grid.r, scene.Options.GridS = grid.s;
        break;
    }
    default: scene.Options.SkipUndefined = !scene.Options.SkipUndefined;
    }
}

// Random scenes through random turns and changes. Each frame runs twice: on
// the corners the frames before it left, and with none kept, as the first
// pass of a program would; the record the first left is put back for the
// next frame, so the reusing passes form a chain of their own.
TEST(SampledCorners, AReusingPassGivesWhatAFreshPassGives)
{
    std::mt19937 random(20250611);
    TDraw3D reusing, fresh;
    TScene scene;
    int32_t turns = 0;
    TPassWorkspace kept;
    for (int32_t frame = 0; frame < 500; ++frame) {
        if (frame % 5 == 0 || random() % 4 == 0) {
            ChangeSampling(scene, random);
        } else {
            TurnView(scene, random);
            ++turns;
        }
        // Now and then the host stops the pass partway, leaving a record
        // that the next pass has to complete.
        scene.StopAt = random() % 8 == 0 ? static_cast<int32_t>(random() % 200) + 1 : -1;
        const TFrame reused = RunFrame(reusing, scene, kept);
        TPassWorkspace none;
        const TFrame afresh = RunFrame(fresh, scene, none);
        ASSERT_EQ(reused.Told, afresh.Told) << "frame " << frame;
        ASSERT_TRUE(reused.Pixels == afresh.Pixels) << "frame " << frame << "\n" << afresh.Told;
    }
    EXPECT_GT(turns, 250);
}

// What lets the next pass reuse the corners, and what makes it evaluate
// again: only the formulas, the limits, the grid and drawing around do.
TEST(SampledCorners, OnlyAChangeOfTheSamplingEvaluatesAgain)
{
    struct Case {
        const char* name;
        std::function<void(TScene&)> change;
        bool evaluates;
    } const cases[] = {
        {"horizontal angle", [](TScene& s) { s.Panel.EditAlfa = "70"; }, false},
        {"vertical angle", [](TScene& s) { s.Panel.EditBeta = "10"; }, false},
        {"distance", [](TScene& s) { s.Panel.EditD = "40"; }, false},
        {"light", [](TScene& s) { s.Panel.EditAlfaLight = "10", s.Panel.EditBetaLight = "70"; }, false},
        {"window", [](TScene& s) { s.Panel.EditX1 = "-3", s.Panel.EditY2 = "2"; }, false},
        {"picture size", [](TScene& s) { s.Width = 300, s.Height = 77; }, false},
        {"exact hidden surfaces", [](TScene& s) { s.Options.Hidden = THiddenSurfaces::Exact; }, false},
        {"x formula", [](TScene& s) { s.Panel.EditRovX = "cos(r)"; }, true},
        {"y formula", [](TScene& s) { s.Panel.EditRovY = "sin(r)"; }, true},
        {"z formula", [](TScene& s) { s.Panel.EditRovZ = "s"; }, true},
        {"r from", [](TScene& s) { s.Panel.EditR1 = "0.5"; }, true},
        {"r to", [](TScene& s) { s.Panel.EditR2 = "6"; }, true},
        {"s from", [](TScene& s) { s.Panel.EditS1 = "-0.2"; }, true},
        {"s to", [](TScene& s) { s.Panel.EditS2 = "0.2"; }, true},
        {"grid", [](TScene& s) { s.Options.GridR = 81; }, true},
        {"drawing around", [](TScene& s) { s.Options.SkipUndefined = true; }, true},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        TScene scene;
        TPassWorkspace kept;
        RunFrame(view, scene, kept);
        const size_t before = kept.Corners.Evaluations();
        c.change(scene);
        const TFrame changed = RunFrame(view, scene, kept);
        EXPECT_EQ(kept.Corners.Evaluations() > before, c.evaluates) << c.name;
        TPassWorkspace none;
        const TFrame afresh = RunFrame(view, scene, none);
        EXPECT_EQ(changed.Told, afresh.Told) << c.name;
        EXPECT_TRUE(changed.Pixels == afresh.Pixels) << c.name;
    }
}

// Runs scene's pass and checks that every corner of the quads it painted
// names a distinct point, and is that very point.
void ExpectCornersAreThePointsTheyName(const TScene& scene, TPassWorkspace& workspace, const std::string& name)
{
    TDraw3D view;
    const TFrame frame = RunFrame(view, scene, workspace);
    if (frame.Told.rfind("returned ", 0) != 0)
        return;  // faulted: no count of quads to look at
    const auto count = static_cast<size_t>(std::stol(frame.Told.substr(9)));
    const std::span<TQuad> store = QuadStoreFor(scene.Options.GridR, scene.Options.GridS);
    std::vector<const TPoint3D*> pointOf(workspace.Corners.PointCount(), nullptr);
    size_t named = 0;
    for (size_t q = 0; q < count; ++q) {
        const TPoint3D* corners[] = {&store[q].A, &store[q].B, &store[q].C, &store[q].D};
        for (int k = 0; k < 4; ++k) {
            const int32_t point = store[q].Points[k];
            if (point < 0)
                continue;
            ASSERT_LT(static_cast<size_t>(point), pointOf.size()) << name;
            ++named;
            const TPoint3D*& first = pointOf[static_cast<size_t>(point)];
            if (first == nullptr) {
                first = corners[k];
            } else {
                ASSERT_EQ(std::memcmp(first, corners[k], sizeof(TPoint3D)), 0)
                    << name << ": quad " << q << " corner " << k;
            }
        }
    }
    EXPECT_EQ(named, 4 * count) << name;
}

// The painting takes each distinct point to pixels once, for every quad that
// names it, on a fresh sampling and on a reused one, whether quads were left
// out or not.
TEST(SampledCorners, EveryCornerNamingAPointIsThatPoint)
{
    for (const TSurfaceCase& surface : Surfaces) {
        for (const TGridCase& grid : Grids) {
            for (const bool skip : {false, true}) {
                TScene scene;
                scene.Panel.EditRovX = surface.x, scene.Panel.EditRovY = surface.y;
                scene.Panel.EditRovZ = surface.z;
                scene.Panel.EditR1 = surface.r1, scene.Panel.EditR2 = surface.r2;
                scene.Panel.EditS1 = surface.s1, scene.Panel.EditS2 = surface.s2;
                scene.Options.GridR = grid.r, scene.Options.GridS = grid.s;
                scene.Options.SkipUndefined = skip;
                const std::string name = std::string(surface.z) + " on " + std::to_string(grid.r) + "x" +
                                         std::to_string(grid.s) + (skip ? ", drawing around" : "");
                TPassWorkspace workspace;
                // Afresh, then reused; drawing around passes over the
                // corners of a quad left out and goes on with the kept ones.
                ExpectCornersAreThePointsTheyName(scene, workspace, name + ", afresh");
                const size_t afresh = workspace.Corners.Evaluations();
                scene.Panel.EditAlfa = "75";
                ExpectCornersAreThePointsTheyName(scene, workspace, name + ", turned");
                EXPECT_EQ(workspace.Corners.Evaluations(), afresh) << name << " evaluated again when turned";
                EXPECT_GT(afresh, 0U) << name;
            }
        }
    }
}

} // namespace
