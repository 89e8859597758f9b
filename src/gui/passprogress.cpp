#include "gui/passprogress.h"

#include <QApplication>
#include <QLabel>

#include "front/passpercent.h"

namespace {

// How often a long pass hands its progress to the windows.
constexpr qint64 ReportMilliseconds = 40;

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
    Reported = false;
    LastReport = 0;
    Active = true;
    Clock.start();
}

void TPassProgress::End()
{
    Active = false;
    if (!Busy)
        return;
    Busy = false;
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
    if (now < QuietMilliseconds || (Reported && now - LastReport < ReportMilliseconds))
        return true;
    Reported = true;
    LastReport = now;
    LatestStage = static_cast<int32_t>(stage);
    LatestDone = done;
    LatestTotal = total;
    // The windows show it when they next look at their events; the pass
    // does not wait for them.
    QMetaObject::invokeMethod(this, [this] { ShowLatest(); }, Qt::QueuedConnection);
    return !StopWanted;
}

void TPassProgress::ShowLatest()
{
    if (!Active)
        return;  // the pass ended before its report arrived
    if (!Busy)
        ShowBusy();
    const int32_t percent = StagePercent(LatestDone, LatestTotal);
    const QString what = static_cast<TPassStage>(LatestStage.load()) == TPassStage::Sampling
                             ? QStringLiteral("Sampling") : QStringLiteral("Painting");
    Line->setText(QStringLiteral("%1 %2 %  \u2013  Esc stops").arg(what).arg(percent));
    Line->adjustSize();
    Line->move(4, View.height() - Line->height() - 4);
    Line->raise();
    Line->show();
}

void TPassProgress::ShowBusy()
{
    Busy = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
}
