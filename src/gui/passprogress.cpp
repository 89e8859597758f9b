#include "gui/passprogress.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

// How often a long pass lets the windows handle their events.
constexpr qint64 EventMilliseconds = 40;

}  // namespace

TPassProgress::TPassProgress(QWidget& view) : View(view), Line(new QLabel(&view))
{
    Line->setObjectName(QStringLiteral("PassProgressLine"));
    Line->setAutoFillBackground(true);
    Line->setMargin(3);
    Line->hide();
}

TPassProgress::~TPassProgress()
{
    End();
}

void TPassProgress::Begin()
{
    StopWanted = false;
    Clock.start();
}

void TPassProgress::End()
{
    if (!Busy)
        return;
    Busy = false;
    qApp->removeEventFilter(this);
    Line->hide();
    // What lay under the line shows again before anyone looks at the screen.
    View.repaint(Line->geometry());
    QApplication::restoreOverrideCursor();
}

bool TPassProgress::Report(TPassStage stage, int32_t done, int32_t total)
{
    if (StopWanted)
        return false;
    const qint64 now = Clock.elapsed();
    if (now < QuietMilliseconds || (Busy && now - LastEvents < EventMilliseconds))
        return true;
    if (!Busy)
        ShowBusy();
    ShowLine(stage, done, total);
    LastEvents = now;
    // Whatever the user did meanwhile happens now: the pass itself is safe,
    // since a request for another pass only waits for this one to end.
    QCoreApplication::processEvents();
    return !StopWanted;
}

void TPassProgress::ShowBusy()
{
    Busy = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
}

void TPassProgress::ShowLine(TPassStage stage, int32_t done, int32_t total)
{
    // The totals are estimates, so a stage never claims to be complete.
    const int percent = total > 0 ? static_cast<int>(std::min<int64_t>(99, int64_t{done} * 100 / total)) : 0;
    const QString what = stage == TPassStage::Sampling ? QStringLiteral("Sampling") : QStringLiteral("Painting");
    Line->setText(QStringLiteral("%1 %2 %  \u2013  Esc stops").arg(what).arg(percent));
    Line->adjustSize();
    Line->move(4, View.height() - Line->height() - 4);
    Line->raise();
    Line->show();
}

bool TPassProgress::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in any window of the program, while a long pass runs.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        StopWanted = true;
        if (EscPressed)
            EscPressed();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
