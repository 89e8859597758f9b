// The desktop program on the default scene, under whatever platform Qt runs
// on (QT_QPA_PLATFORM=offscreen for a machine without a display): first the
// time from a click on Start to the painted picture (the pass with its growing
// picture, and the view window painting the last frame), then for each grid
// asked for the live frames of a drag: 300 motion steps over the view window,
// each turning the view. Reports the Start times, the frame rate and the time
// from a motion event to its painted frame, and ends with one line per grid
// that a script can read:
//   drag RxS: F frames/s wall, C frames/s CPU, p95 P ms, full pass Q ms
// Q is the pass alone (no window) on a scene it has to sample afresh, and the
// "pass on a turn" line the pass alone on a turned view: what is left of a
// frame beside it is the window's share.
// Usage: parasurf_drag_bench [--grid RxS[,RxS...]]...  (grids of the view
// window's Grid menu; 80x20 when none is given)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/exportmenu.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"
#include "pass/recordinghost.h"

namespace {

constexpr int Steps = 300;
constexpr int Clicks = 40;
constexpr int CorePasses = 15;

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TGrid {
    int R = 0, S = 0;
};

struct TDragResult {
    TGrid Grid;
    double Wall = 0, Cpu = 0, P95 = 0, FullPass = 0, TurnPass = 0;
};

// Every --grid RxS, also as --grid=RxS and as lists joined by commas. False
// on anything else.
bool ReadGrids(int argc, char** argv, std::vector<TGrid>& grids)
{
    for (int i = 1; i < argc; ++i) {
        std::string list;
        if (std::strcmp(argv[i], "--grid") == 0 && i + 1 < argc)
            list = argv[++i];
        else if (std::strncmp(argv[i], "--grid=", 7) == 0)
            list = argv[i] + 7;
        else
            return false;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(',', start), list.size());
            TGrid grid;
            char tail = 0;
            if (std::sscanf(list.substr(start, end - start).c_str(), "%dx%d%c", &grid.R, &grid.S, &tail) != 2)
                return false;
            grids.push_back(grid);
            start = end + 1;
        }
    }
    if (grids.empty())
        grids.push_back({PlainGridR, PlainGridS});
    return true;
}

// Checks the grid in the view window's Grid menu; false when it has none such.
bool ChooseGrid(TGrid grid)
{
    for (QAction* action : Draw3D->Export->Grid->actions())
        if (action->data().toPoint() == QPoint(grid.R, grid.S)) {
            action->setChecked(true);
            return true;
        }
    return false;
}

// The pass alone, median of CorePasses, on the window's scene and options:
// either turning the view a little each time, or changing the text of a
// formula (not its value) each time, which a pass must sample afresh.
double CorePass(const TPanelTexts& texts, bool resample)
{
    TDraw3D scene;
    scene.SetBitmapSize(Draw3D->Scene.BitmapWidth(), Draw3D->Scene.BitmapHeight());
    TPanelTexts panel = texts;
    const std::string formula = panel.EditRovZ;
    std::vector<double> times;
    TPassWorkspace workspace;  // the runner's, as the window keeps it
    for (int i = 0; i <= CorePasses; ++i) {
        if (resample)
            panel.EditRovZ = i % 2 == 0 ? formula : "(" + formula + ")";
        else
            panel.EditAlfa = std::to_string(30 + i);
        TRecordingHost host;
        const Clock::time_point start = Clock::now();
        parasurf::Plocha(scene, panel, host, Draw3D->PassOptions(), workspace);
        if (i > 0)  // the first only sets the stage
            times.push_back(MillisecondsSince(start));
    }
    return Percentile(times, 0.5);
}

// Clicks Start again and again after the first pass; false when a click did
// not run its pass, which would make the figures meaningless.
bool MeasureStart(TControl_Panel& panel)
{
    std::vector<double> times;
    for (int i = 0; i < Clicks; ++i) {
        const int passesBefore = panel.Runner->Passes();
        const Clock::time_point clicked = Clock::now();
        panel.Start_Button->click();
        QApplication::processEvents();
        Draw3D->Image->repaint();  // the last frame on the screen
        times.push_back(MillisecondsSince(clicked));
        if (panel.Runner->Passes() != passesBefore + 1)
            return false;
    }
    std::printf("Start to picture, ms median %.2f  quartiles %.2f-%.2f  max %.2f (%d clicks)\n",
                Percentile(times, 0.5), Percentile(times, 0.25), Percentile(times, 0.75),
                Percentile(times, 1.0), Clicks);
    return true;
}

// A drag of Steps motion events on the grid; false when a step did not get
// its frame, which would make the figures meaningless.
bool MeasureDrag(TControl_Panel& panel, TDragResult& result)
{
    panel.Start_Button->click();
    QApplication::processEvents();
    const int passesBefore = panel.Runner->Passes();
    std::vector<double> latencies;
    latencies.reserve(Steps);
    // Right across the picture and a little up and down, so every step
    // changes the horizontal angle and many the vertical one.
    QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {100, 250});
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 1; i <= Steps; ++i) {
        const QPoint at(100 + i, 250 + (i % 40 < 20 ? i % 20 : 20 - i % 20));
        const Clock::time_point moved = Clock::now();
        QTest::mouseMove(Draw3D->Image, at);
        latencies.push_back(MillisecondsSince(moved));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const int frames = panel.Runner->Passes() - passesBefore;
    QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {100 + Steps, 250});

    result.Wall = frames / seconds;
    result.Cpu = frames / cpuSeconds;
    result.P95 = Percentile(latencies, 0.95);
    result.FullPass = CorePass(panel.Texts(), true);
    result.TurnPass = CorePass(panel.Texts(), false);
    std::printf("grid %dx%d: %d steps, %d frames, %.0f frames/s wall, %.0f CPU; motion to frame, ms "
                "median %.2f 95th %.2f max %.2f; pass alone on a turn %.2f ms, afresh %.2f ms\n",
                result.Grid.R, result.Grid.S, Steps, frames, result.Wall, result.Cpu,
                Percentile(latencies, 0.5), result.P95, Percentile(latencies, 1.0), result.TurnPass,
                result.FullPass);
    // Every pass of a drag ends by painting its frame.
    return frames == Steps;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<TGrid> grids;
    if (!ReadGrids(argc, argv, grids)) {
        std::fprintf(stderr, "usage: %s [--grid RxS[,RxS...]]...\n", argv[0]);
        return 64;
    }
    TApplication application(argc, argv);
    // A pass runs beside the event loop; each click and motion here waits
    // for its pass, so that every step is measured up to its painted frame.
    TPassRunner::AfterRequest = [](TPassRunner& runner) { runner.WaitForIdle(); };
    TControl_Panel panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(Draw3D))
        return 1;
    // The first pass also lays out the window; it is not counted.
    panel.Start_Button->click();
    QApplication::processEvents();
    if (!MeasureStart(panel))
        return 2;

    std::vector<TDragResult> results;
    for (const TGrid grid : grids) {
        if (!ChooseGrid(grid)) {
            std::fprintf(stderr, "the view window's Grid menu has no %d x %d\n", grid.R, grid.S);
            return 64;
        }
        results.push_back({grid});
        if (!MeasureDrag(panel, results.back()))
            return 2;
    }
    for (const TDragResult& r : results)
        std::printf("drag %dx%d: %.0f frames/s wall, %.0f frames/s CPU, p95 %.2f ms, full pass %.2f ms\n",
                    r.Grid.R, r.Grid.S, r.Wall, r.Cpu, r.P95, r.FullPass);
    return 0;
}
