#pragma once
// The busy display of a long pass. For the first quarter of a second a pass
// runs undisturbed; from then on the pointer shows a busy cursor, a line at
// the foot of the view window tells how far the pass has got, and the events
// that came meanwhile are handled every few hundredths of a second, so the
// windows stay alive and Esc in either of them stops the pass.
#include <cstdint>
#include <functional>

#include <QElapsedTimer>
#include <QObject>

#include "pass/pass.h"

class QLabel;
class QWidget;

class TPassProgress : public QObject {
public:
    explicit TPassProgress(QWidget& view);
    ~TPassProgress() override;

    void Begin();  // a pass starts
    void End();    // it has ended, however: the cursor and the line go
    // The pass's progress report; false when the pass should stop.
    bool Report(TPassStage stage, int32_t done, int32_t total);
    // Passes shorter than this never show that they were busy. A test that
    // counts a pass's own paints raises it, so that a slow machine never
    // lets other events in halfway.
    static inline qint64 QuietMilliseconds = 250;

    // Asks the running pass to stop at its next report.
    void Stop() { StopWanted = true; }
    // Called when Esc stops a long pass, so that whoever runs the passes
    // can forget the ones waiting behind it too.
    std::function<void()> EscPressed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowBusy();
    void ShowLine(TPassStage stage, int32_t done, int32_t total);

    QWidget& View;
    QLabel* Line;
    QElapsedTimer Clock;
    qint64 LastEvents = 0;
    bool Busy = false;
    bool StopWanted = false;
};
