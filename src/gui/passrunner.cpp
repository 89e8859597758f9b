#include "gui/passrunner.h"

#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QToolTip>

#include "gui/drawaround.h"
#include "gui/errorbox.h"
#include "gui/imagecontrol.h"
#include "gui/passhost.h"
#include "gui/viewwindow.h"

TPassRunner::TPassRunner(TViewWindow& view, std::function<TPanelTexts()> texts,
                         std::function<TErrorBoxPlace(const TErrorPlace&)> locate)
    : View(view), Texts(std::move(texts)), Locate(std::move(locate)), Progress(view)
{
    // Esc stops what waits as well as what runs, from whichever window.
    Progress.EscPressed = [this] { Stop(); };
}

TPassRunner::~TPassRunner()
{
    Halt();
}

void TPassRunner::Run(TPassMode mode)
{
    if (!Waiting || *Waiting < mode)
        Waiting = mode;
    // A drag's frame that is still being drawn is out of date: the newer
    // position is what the hand wants to see.
    if (Busy && Worker.joinable() && mode == TPassMode::Live && Mode == TPassMode::Live && Dragging) {
        Superseded = true;
        Progress.Stop();
    }
    RunWaiting();
    if (AfterRequest)
        AfterRequest(*this);
}

void TPassRunner::EndDrag()
{
    Dragging = false;
    RunWaiting();
    if (AfterRequest)
        AfterRequest(*this);
}

void TPassRunner::Stop()
{
    Progress.Stop();
    Superseded = false;
    Waiting.reset();
    FrameFailed = false;
    QToolTip::hideText();
}

void TPassRunner::Halt()
{
    Stop();
    if (!Worker.joinable())
        return;
    Worker.join();
    ++Serial;
    Conclude(false);
    NoteIdle();
}

void TPassRunner::Hold(bool held)
{
    Held = held;
    if (!Held)
        RunWaiting();
}

bool TPassRunner::Idle() const
{
    return !Busy && !Waiting && !(FrameFailed && !Dragging);
}

void TPassRunner::RunWaiting()
{
    if (Busy || Held)
        return;  // the running pass's end, or the end of the hold, takes the request
    if (Waiting) {
        const TPassMode mode = *Waiting;
        Waiting.reset();
        Launch(mode);
    } else if (FrameFailed && !Dragging) {
        // The drag ended on a frame that failed: run it once more as
        // Start would, which reports it and leaves its picture.
        Launch(TPassMode::Step);
    } else {
        NoteIdle();
    }
}

void TPassRunner::Launch(TPassMode mode)
{
    Busy = true;
    ++Serial;
    Mode = mode;
    Superseded = false;
    // The pass starts from the scene as it is: a pass that fails before it
    // clears the surface leaves the picture as it was.
    Surface = View.Scene;
    Ended = TPassEnd{};
    // The hint to press Start has been taken.
    View.Image->SetHint(QString());
    // A note belongs to the pass that made it.
    ShowDrawAroundNote(View.DrawAround, QString());
    Progress.Begin();
    Worker = std::thread([this, texts = Texts(), options = View.PassOptions()] { Work(texts, options); });
}

void TPassRunner::Work(TPanelTexts texts, TPassOptions options)
{
    const int32_t serial = Serial;
    TWindowHost host(Mailbox, View, Surface, Mode == TPassMode::Start, Progress, Serial, serial);
    try {
        Ended.Outcome = Pass(Surface, texts, host, options, Workspace);
    } catch (...) {
        Ended.Unexpected = std::current_exception();
    }
    QMetaObject::invokeMethod(&Mailbox, [this, serial] { Finish(serial); }, Qt::QueuedConnection);
}

void TPassRunner::Finish(int32_t serial)
{
    if (serial != Serial || !Worker.joinable())
        return;  // Halt has concluded the pass already
    Worker.join();
    Conclude(true);
    // Whatever queued up meanwhile, above all the rest of a drag's motion,
    // is handled first, so that the next pass starts from the latest
    // position instead of working through the old ones.
    QMetaObject::invokeMethod(&Mailbox, [this] { RunWaiting(); }, Qt::QueuedConnection);
}

void TPassRunner::Conclude(bool report)
{
    Progress.End();
    ++PassCount;
    struct TIdleAgain {
        bool& Busy;
        ~TIdleAgain() { Busy = false; }
    } idleAgain{Busy};
    if (Ended.Unexpected) {
        View.Image->Thaw();
        std::rethrow_exception(Ended.Unexpected);
    }
    const TPassOutcome& outcome = Ended.Outcome;
    if (Superseded && outcome.Kind == TPassEnding::Stopped) {
        // Stopped for a newer frame: the screen keeps the last complete one.
        View.Image->Thaw();
        return;
    }
    if (outcome.Failed() && report) {
        ShowFailure(outcome);
        return;
    }
    FrameFailed = false;
    QToolTip::hideText();
    Adopt();
    // A complete Start pass has just repainted after its last quad; any
    // other pass, or one that was stopped, shows the surface as it is now.
    if (Mode != TPassMode::Start || outcome.Quads == 0 || !report)
        View.Image->repaint();
}

void TPassRunner::Adopt()
{
    std::swap(View.Scene, Surface);
    // The window may have changed its size while the pass ran.
    View.FitPicture();
    View.Image->Thaw();
}

void TPassRunner::ShowFailure(const TPassOutcome& failed)
{
    const QString message = QString::fromStdString(failed.Message);
    const std::optional<TErrorPlace>& place = failed.Place;
    const TErrorBoxPlace boxPlace = place ? Locate(*place) : TErrorBoxPlace{};
    if (Mode == TPassMode::Live && (Dragging || Waiting)) {
        // The view's scene keeps the last good frame, so that what would be
        // saved is what is seen.
        View.Image->Thaw();
        FrameFailed = true;
        QToolTip::showText(QCursor::pos(),
                           boxPlace.Text.isEmpty() ? message : message + '\n' + boxPlace.Text, &View);
        return;
    }
    FrameFailed = false;
    QToolTip::hideText();
    Adopt();
    View.Image->repaint();
    if (place)
        ShowErrorAt(message, boxPlace);
    else
        ErrorBox(message);
}

void TPassRunner::NoteIdle()
{
    if (IdleWaiter != nullptr && Idle())
        IdleWaiter->quit();
}

bool TPassRunner::WaitForIdle(int timeoutMs)
{
    // A request made while a test already waits is waited for by that wait.
    if (IdleWaiter != nullptr || Idle())
        return Idle();
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    IdleWaiter = &loop;
    loop.exec();
    IdleWaiter = nullptr;
    return Idle();
}
