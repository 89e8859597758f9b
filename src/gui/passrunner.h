#pragma once
// Runs the surface pass for the desktop program: Start's pass with its
// growing picture, and the frames of turning the view by mouse and keys, which
// show only when complete. Each pass runs on a worker thread of its own on a
// surface of its own, so menus, dialogs and repaints go on meanwhile; the
// view's scene takes the pass's surface when it ends. One pass at a time: a
// request that comes while a pass runs waits, and all requests that waited
// become one pass, on the panel's texts of that moment.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include <QObject>

#include "front/passstart.h"
#include "pass/pass.h"
#include "gui/errorbox.h"
#include "gui/passprogress.h"

class QEventLoop;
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
    ~TPassRunner();

    // Runs a pass on the panel's texts now, or after the running one.
    void Run(TPassMode mode);
    // While a drag lasts, failed frames wait for its end; the drag that ends
    // on one shows its message in the error box then, once.
    void BeginDrag() { Dragging = true; }
    void EndDrag();
    // Stops the running pass (the last complete picture stays) and forgets
    // waiting ones.
    void Stop();
    // Stops as Stop does and waits for the pass's thread to end: the program
    // is about to end or the view to go.
    void Halt();
    // While held, requests only wait: work on the windows' thread that draws
    // passes of its own (an animation) shares the pass's quad store.
    void Hold(bool held);

    bool Running() const { return Busy; }
    // Neither running nor waiting to run.
    bool Idle() const;
    // Passes run so far.
    int32_t Passes() const { return PassCount; }

    // Handles events until the runner is idle or timeoutMs have passed;
    // false on the timeout. For tests that look at a pass's picture.
    bool WaitForIdle(int timeoutMs = 60000);
    // Called after every request; tests that look at the picture right after
    // a click set it to wait for the pass.
    static inline std::function<void(TPassRunner&)> AfterRequest;

    // The pass, called on the worker thread with the runner's own workspace:
    // RunPass, or a test's stand-in that ends when the test lets it.
    std::function<TPassOutcome(TDraw3D&, const TPanelTexts&, TPassHost&, const TPassOptions&,
                               TPassWorkspace&)>
        Pass = RunPass;

private:
    // What a pass leaves for the windows' thread.
    struct TPassEnd {
        TPassOutcome Outcome;
        std::exception_ptr Unexpected;
    };

    void RunWaiting();
    void Launch(TPassMode mode);
    // frameTitle: the frame's title when the picture is framed, none when not.
    void Work(TPanelTexts texts, TPassOptions options, std::optional<std::string> frameTitle);
    void Finish(int32_t serial);
    void Conclude(bool report);
    void ShowFailure(const TPassOutcome& failed);
    void Adopt();
    void KeepLastPicture();
    void NoteIdle();

    TViewWindow& View;
    std::function<TPanelTexts()> Texts;
    std::function<TErrorBoxPlace(const TErrorPlace&)> Locate;
    TPassProgress Progress;
    QObject Mailbox;  // where the worker's calls land, on the windows' thread
    std::thread Worker;
    TDraw3D Surface;  // the running pass's own; the worker's until it ends
    // What the passes keep for the next, the worker's while a pass runs.
    TPassWorkspace Workspace;
    TPassEnd Ended;   // written by the worker, read once it has ended
    TPassMode Mode = TPassMode::Start;
    std::optional<TPassMode> Waiting;
    bool Busy = false;
    bool Held = false;
    bool Dragging = false;
    bool FrameFailed = false;  // a drag's last frame failed; not reported yet
    bool Smoothed = false;     // the running pass draws large and averages at its end
    int32_t PassCount = 0;
    // Which pass the worker's calls belong to: a call that arrives after
    // Halt concluded its pass belongs to none.
    int32_t Serial = 0;
    QEventLoop* IdleWaiter = nullptr;
};
