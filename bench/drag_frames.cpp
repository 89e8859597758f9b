// The desktop program on the default scene, under whatever platform Qt runs
// on (QT_QPA_PLATFORM=offscreen for a machine without a display): first the
// time from a click on Start to the painted picture (the pass with its growing
// picture, and the view window painting the last frame), then the live frames
// of a drag: 300 motion steps over the view window, each turning the view.
// Reports the Start times, the frame rate and the time from a motion event to
// its painted frame.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <vector>

#include <QPushButton>
#include <QtTest>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/imagecontrol.h"
#include "gui/passrunner.h"
#include "gui/viewwindow.h"

namespace {

constexpr int Steps = 300;
constexpr int Clicks = 40;

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Clicks Start again and again after the first pass; false when a click did
// not run its pass, which would make the figures meaningless.
bool MeasureStart(TControl_Panel& panel)
{
    std::vector<double> times;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < Clicks; ++i) {
        const int passesBefore = panel.Runner->Passes();
        const Clock::time_point clicked = Clock::now();
        panel.Start_Button->click();
        QApplication::processEvents();
        Draw3D->Image->repaint();  // the last frame on the screen
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - clicked).count());
        if (panel.Runner->Passes() != passesBefore + 1)
            return false;
    }
    std::printf("Start to picture, ms median %.2f  quartiles %.2f-%.2f  max %.2f (%d clicks)\n",
                Percentile(times, 0.5), Percentile(times, 0.25), Percentile(times, 0.75),
                Percentile(times, 1.0), Clicks);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TControl_Panel panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(Draw3D))
        return 1;
    // The first pass also lays out the window; it is not counted.
    panel.Start_Button->click();
    QApplication::processEvents();
    if (!MeasureStart(panel))
        return 2;

    const int passesBefore = panel.Runner->Passes();
    std::vector<double> latencies;
    latencies.reserve(Steps);
    // Right across the picture and a little up and down, so every step
    // changes the horizontal angle and many the vertical one.
    QTest::mousePress(Draw3D->Image, Qt::LeftButton, {}, {100, 250});
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 1; i <= Steps; ++i) {
        const QPoint at(100 + i, 250 + (i % 40 < 20 ? i % 20 : 20 - i % 20));
        const Clock::time_point moved = Clock::now();
        QTest::mouseMove(Draw3D->Image, at);
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - moved).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const int frames = panel.Runner->Passes() - passesBefore;
    QTest::mouseRelease(Draw3D->Image, Qt::LeftButton, {}, {100 + Steps, 250});

    std::printf("drag steps           %d\n", Steps);
    std::printf("frames               %d\n", frames);
    std::printf("frames per second    %.0f (wall), %.0f (CPU)\n", frames / seconds, frames / cpuSeconds);
    std::printf("motion to frame, ms  median %.2f  95th %.2f  max %.2f\n",
                Percentile(latencies, 0.5), Percentile(latencies, 0.95),
                Percentile(latencies, 1.0));
    // Every pass of a drag ends by painting its frame; a step without its
    // pass would make the figures meaningless.
    return frames == Steps ? 0 : 2;
}
