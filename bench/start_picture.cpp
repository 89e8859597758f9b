// The time from a click on Start to the painted picture in the desktop
// program on the default scene, under whatever platform Qt runs on
// (QT_QPA_PLATFORM=offscreen for a machine without a display): the pass with
// its growing picture, and the view window painting the last frame.
#include <algorithm>
#include <chrono>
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

constexpr int Clicks = 40;

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TControl_Panel panel;
    panel.show();
    if (!QTest::qWaitForWindowExposed(Draw3D))
        return 1;
    // The first pass also lays out and exposes the window; it is not counted.
    panel.Start_Button->click();
    QApplication::processEvents();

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
            return 2;  // a click without its pass: the figures would be meaningless
    }
    std::printf("Start to painted picture, ms  median %.2f  quartiles %.2f-%.2f  max %.2f (%d clicks)\n",
                Percentile(times, 0.5), Percentile(times, 0.25), Percentile(times, 0.75),
                Percentile(times, 1.0), Clicks);
    return 0;
}
