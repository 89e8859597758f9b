#pragma once
// Runs the surface pass for the desktop program: Start's pass with its
// growing picture, and the frames of turning the view by mouse and keys, which
// show only when complete. One pass at a time: a request that comes while a
// pass runs (the pass lets events through when it takes long) waits, and all
// requests that waited become one pass, on the panel's texts of that moment.
#include <cstdint>
#include <functional>
#include <optional>

#include "pass/pass.h"
#include "gui/errorbox.h"
#include "gui/passprogress.h"

class TViewWindow;

// How a pass shows itself. When requests wait together, the last of these
// that any of them asked for wins.
enum class TPassMode {
    Live,   // a frame of a drag: shown when complete; a failure keeps the last
            // good frame and shows its message beside the pointer
    Step,   // a wheel notch or a key: shown when complete; a failure is
            // reported in the error box
    Start,  // the Start button: the growing picture and the error box
};

class TPassRunner {
public:
    // locate turns the place where a pass failed into what the error box
    // shows of it and the field it focuses.
    TPassRunner(TViewWindow& view, std::function<TPanelTexts()> texts,
                std::function<TErrorBoxPlace(const TErrorPlace&)> locate);

    // Runs a pass on the panel's texts now, or after the running one.
    void Run(TPassMode mode);
    // While a drag lasts, failed frames wait for its end; the drag that ends
    // on one shows its message in the error box then, once.
    void BeginDrag() { Dragging = true; }
    void EndDrag();
    // Stops the running pass (its painting stays) and forgets waiting ones.
    void Stop();

    bool Running() const { return Busy; }
    // Passes run so far.
    int32_t Passes() const { return PassCount; }

private:
    void RunWaiting();
    void RunOne(TPassMode mode);
    void ShowFailure(TPassMode mode, const QString& message, const std::optional<TErrorPlace>& place);

    TViewWindow& View;
    std::function<TPanelTexts()> Texts;
    std::function<TErrorBoxPlace(const TErrorPlace&)> Locate;
    TPassProgress Progress;
    std::optional<TPassMode> Waiting;
    bool Busy = false;
    bool Dragging = false;
    bool FrameFailed = false;  // a drag's last frame failed; not reported yet
    int32_t PassCount = 0;
};
