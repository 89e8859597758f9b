#include "gui/passrunner.h"

#include <cstring>

#include <QCoreApplication>
#include <QCursor>
#include <QToolTip>

#include "gui/drawaround.h"
#include "gui/errorbox.h"
#include "gui/imagecontrol.h"
#include "gui/passhost.h"
#include "gui/viewwindow.h"
#include "platform/floatfault.h"

TPassRunner::TPassRunner(TViewWindow& view, std::function<TPanelTexts()> texts,
                         std::function<TErrorBoxPlace(const TErrorPlace&)> locate)
    : View(view), Texts(std::move(texts)), Locate(std::move(locate)), Progress(view)
{
    // Esc stops what waits as well as what runs, from whichever window.
    Progress.EscPressed = [this] { Stop(); };
}

void TPassRunner::Run(TPassMode mode)
{
    if (!Waiting || *Waiting < mode)
        Waiting = mode;
    RunWaiting();
}

void TPassRunner::EndDrag()
{
    Dragging = false;
    RunWaiting();
}

void TPassRunner::Stop()
{
    Progress.Stop();
    Waiting.reset();
    FrameFailed = false;
    QToolTip::hideText();
}

void TPassRunner::RunWaiting()
{
    if (Busy)
        return;  // the running pass's loop below takes the request
    Busy = true;
    struct TIdleAgain {
        bool& Busy;
        ~TIdleAgain() { Busy = false; }
    } idleAgain{Busy};
    for (;;) {
        if (Waiting) {
            const TPassMode mode = *Waiting;
            Waiting.reset();
            RunOne(mode);
            // Take in whatever queued up meanwhile, above all the rest of a
            // drag's motion, so that the next pass starts from the latest
            // position instead of working through the old ones.
            if (mode != TPassMode::Start)
                QCoreApplication::processEvents();
        } else if (FrameFailed && !Dragging) {
            // The drag ended on a frame that failed: run it once more as
            // Start would, which reports it and leaves its picture.
            RunOne(TPassMode::Step);
        } else {
            return;
        }
    }
}

void TPassRunner::RunOne(TPassMode mode)
{
    TWindowHost host(View, mode == TPassMode::Start, Progress);
    QString failure;
    int32_t quads = 0;
    // A note belongs to the pass that made it.
    ShowDrawAroundNote(View.DrawAround, QString());
    Progress.Begin();
    try {
        quads = parasurf::Plocha(View.Scene, Texts(), host, View.PassOptions());
        failure = QString::fromStdString(host.Message);
    } catch (const FloatFault& fault) {
        failure = QString::fromStdString(FaultReport(fault));
    } catch (...) {
        Progress.End();
        View.Image->Thaw();
        throw;
    }
    Progress.End();
    ++PassCount;
    if (!failure.isEmpty()) {
        ShowFailure(mode, failure, host.Place);
        return;
    }
    FrameFailed = false;
    QToolTip::hideText();
    // A complete Start pass has just repainted after its last quad; any
    // other pass, or one that was stopped, shows the surface as it is now.
    View.Image->Thaw();
    if (mode != TPassMode::Start || quads == 0)
        View.Image->repaint();
}

void TPassRunner::ShowFailure(TPassMode mode, const QString& message,
                              const std::optional<TErrorPlace>& place)
{
    const TErrorBoxPlace boxPlace = place ? Locate(*place) : TErrorBoxPlace{};
    if (mode == TPassMode::Live && (Dragging || Waiting)) {
        // The surface gets the last good frame back (a pass that failed
        // before it cleared the surface left it as it was), so that what
        // would be saved is what is seen.
        const QImage& lastFrame = View.Image->FrozenFrame();
        const size_t rowBytes = static_cast<size_t>(lastFrame.width()) * 3;
        for (int y = 0; y < lastFrame.height(); ++y)
            std::memcpy(View.Scene.ScanLine(y), lastFrame.constScanLine(y), rowBytes);
        View.Image->Thaw();
        FrameFailed = true;
        QToolTip::showText(QCursor::pos(),
                           boxPlace.Text.isEmpty() ? message : message + '\n' + boxPlace.Text, &View);
        return;
    }
    FrameFailed = false;
    QToolTip::hideText();
    View.Image->Thaw();
    View.Image->repaint();
    if (place)
        ShowErrorAt(message, boxPlace);
    else
        ErrorBox(message);
}
