#include "gui/passrunner.h"

#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QToolTip>

#include "gui/drawaround.h"
#include "gui/errorbox.h"
#include "gui/imagecontrol.h"
#include "gui/languagemenu.h"
#include "gui/passhost.h"
#include "gui/viewwindow.h"

TPassRunner::TPassRunner(TViewWindow& view, std::function<TPanelTexts()> texts,
                         std::function<TErrorBoxPlace(const TErrorPlace&)> locate)
    : View(view), Texts(std::move(texts)), Locate(std::move(locate)), Progress(view)
{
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
    // The pass starts from the scene as it is: a pass that fails before it
    // clears the surface leaves the picture as it was.
    Surface = View.Scene;
    Ended = TPassEnd{};
    // The hint to press Start has been taken.
    View.Image->SetHint(QString());
    // A note belongs to the pass that made it.
    ShowDrawAroundNote(View.DrawAround, QString());
    Progress.Begin();
    const TPassOptions options = View.PassOptions();
    Smoothed = options.Antialias > 1;
    Worker = std::thread([this, texts = Texts(), options, title = View.FrameTitle()] { Work(texts, options, title); });
}

void TPassRunner::Work(TPanelTexts texts, TPassOptions options, std::optional<std::string> frameTitle)
{
    const int32_t serial = Serial;
    TWindowHost host(Mailbox, View, Surface, Mode == TPassMode::Start, Progress, Serial, serial);
    std::optional<TPictureFrame> frame;
    if (frameTitle) {
        frame.emplace(*frameTitle);
        host.Frame = &*frame;
    }
    try {
        Ended.Outcome = Pass(Surface, texts, host, options, Workspace);
        // The frame's front over the whole picture, once it is whole.
        if (frame && Ended.Outcome.Kind == TPassEnding::Drawn)
            frame->PaintFront(Surface);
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
    // A pass that was stopped before it painted (for a newer frame of a drag,
    // by Esc, or because the program ends) or that failed leaves the last
    // complete picture on the screen and in the scene, which is what would be
    // saved.
    const bool stopped = outcome.Kind == TPassEnding::Stopped && outcome.Quads == 0;
    if (stopped || (outcome.Failed() && !report)) {
        KeepLastPicture();
        return;
    }
    if (outcome.Failed()) {
        ShowFailure(outcome);
        return;
    }
    FrameFailed = false;
    QToolTip::hideText();
    Adopt();
    // A complete Start pass has just shown its last quad, unless it was
    // smoothed: its growing frames are of the picture it started from, and it
    // averages its own only at its end. Any other pass, and that one, shows
    // the finished picture now.
    if (Mode != TPassMode::Start || Smoothed || outcome.Quads == 0 || !report)
        View.Image->repaint();
}

void TPassRunner::KeepLastPicture()
{
    View.Image->Thaw();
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
    const QString message = View.Language->Said(failed.Message);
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
    KeepLastPicture();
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
