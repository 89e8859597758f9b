#pragma once
// The busy display of a long pass. For the first quarter of a second a pass
// runs undisturbed; from then on the pointer shows a busy cursor and a line at
// the foot of the view window tells how far the pass has got and that Esc
// (the view menu's Stop) stops it. The pass runs on a worker thread and only
// reports; the display is shown on the windows' own thread, which stays free.
#include <atomic>
#include <cstdint>

#include <QElapsedTimer>
#include <QObject>

#include "pass/pass.h"

class QLabel;
class QWidget;

class TPassProgress : public QObject {
public:
    explicit TPassProgress(QWidget& view);
    ~TPassProgress() override;

    void Begin();  // a pass is about to start, before its thread does
    void End();    // it has ended, however: the cursor and the line go
    // The pass's progress report, on the pass's thread; false when the pass
    // should stop.
    bool Report(TPassStage stage, int32_t done, int32_t total);
    // Passes shorter than this never show that they were busy. A test that
    // counts a pass's own paints raises it, so that a slow machine never
    // shows the line over the picture halfway.
    static inline qint64 QuietMilliseconds = 250;

    // Asks the running pass to stop at its next report; from any thread.
    void Stop() { StopWanted = true; }
    bool StopRequested() const { return StopWanted; }

private:
    void ShowLatest();
    void ShowBusy();

    QWidget& View;
    QLabel* Line;
    QElapsedTimer Clock;
    std::atomic<bool> StopWanted{false};
    // The latest report, written by the pass and read by the windows.
    std::atomic<int32_t> LatestStage{0}, LatestDone{0}, LatestTotal{0};
    // The pass's own: when it last handed a report over.
    qint64 LastReport = 0;
    bool Reported = false;
    // The windows' own.
    bool Active = false;
    bool Busy = false;
};
