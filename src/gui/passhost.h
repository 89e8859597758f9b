#pragma once
// What the surface pass sees of the desktop program: the view window, the
// busy display and the message the pass ends with.
#include <string>

#include "app/pass.h"

class TPassProgress;
class TViewWindow;

class TWindowHost final : public TPassHost {
public:
    // Growing: the picture repaints after every hundredth quad, as Start
    // shows it. Otherwise the screen holds the last frame until whoever ran
    // the pass shows the finished one.
    TWindowHost(TViewWindow& view, bool growing, TPassProgress& progress)
        : View(view), Growing(growing), Busy(progress) {}
    void ShowView() override;
    void RepaintNow() override;
    // Keeps the message for whoever ran the pass to show once the screen is
    // up to date.
    void ShowError(const std::string& message) override { Message = message; }
    bool Progress(TPassStage stage, int32_t done, int32_t total) override;

    std::string Message;

private:
    TViewWindow& View;
    bool Growing;
    TPassProgress& Busy;
};
