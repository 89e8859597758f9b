#include "gui/passhost.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <QImage>
#include <QMetaObject>

#include "gui/drawaround.h"
#include "gui/imagecontrol.h"
#include "gui/languagemenu.h"
#include "gui/passprogress.h"
#include "gui/viewwindow.h"

void TWindowHost::ShowView()
{
    TViewWindow* view = &View;
    QMetaObject::invokeMethod(&Mailbox, [view, current = &CurrentSerial, serial = Serial] {
        if (*current != serial)
            return;
        // A view the user closed or minimised comes back, in front.
        if (!view->isVisible() || view->isMinimized()) {
            view->setWindowState(view->windowState() & ~Qt::WindowMinimized);
            view->show();
            view->raise();
        }
    }, Qt::QueuedConnection);
}

void TWindowHost::RepaintNow()
{
    if (!Growing)
        return;
    // The windows get a copy, since the pass goes on painting its surface,
    // and the pass waits until they have shown it: every growing frame that
    // Start shows reaches the screen, and the pass never runs ahead of it.
    struct THandshake {
        std::mutex Lock;
        std::condition_variable Shown;
        bool Done = false;
    };
    auto handshake = std::make_shared<THandshake>();
    QImage frame = SurfaceImage(Surface).copy();
    TViewWindow* view = &View;
    QMetaObject::invokeMethod(&Mailbox, [view, handshake, frame = std::move(frame),
                                         current = &CurrentSerial, serial = Serial] {
        if (*current == serial) {
            view->Image->Hold(frame);
            view->Image->repaint();
        }
        const std::lock_guard<std::mutex> lock(handshake->Lock);
        handshake->Done = true;
        handshake->Shown.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(handshake->Lock);
    // A stop does not wait for windows that may be waiting for the pass.
    while (!handshake->Done && !Busy.StopRequested())
        handshake->Shown.wait_for(lock, std::chrono::milliseconds(20));
}

bool TWindowHost::Progress(TPassStage stage, int32_t done, int32_t total)
{
    return Busy.Report(stage, done, total);
}

void TWindowHost::ShowNote(const std::string& note)
{
    TViewWindow* view = &View;
    QMetaObject::invokeMethod(&Mailbox, [view, note, current = &CurrentSerial, serial = Serial] {
        if (*current == serial)
            ShowDrawAroundNote(view->DrawAround, view->Language->Said(note));
    }, Qt::QueuedConnection);
}
