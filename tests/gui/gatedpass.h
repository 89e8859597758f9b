#pragma once
// A pass the test holds at a gate, and a step that waits for a held pass:
// the pass runner's tests and those under a real X server share them, so no
// test races the machine's speed.
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>
#include <utility>

#include <QObject>
#include <QTimer>

#include "gui/passrunner.h"
#include "pass/pass.h"

class TDraw3D;

// Stands in for the runner's pass: a pass the test holds at a gate before it
// runs, as long as the test wants it to last, whatever the machine's speed.
// While held it reports its progress as a sampling does, so the busy display
// shows and a stop ends it; once the gate is open it is the real pass.
class TGatedPass {
public:
    explicit TGatedPass(TPassRunner& runner) : Runner(runner)
    {
        Runner.Pass = [this](TDraw3D& view, const TPanelTexts& texts, TPassHost& host,
                             const TPassOptions& options, TPassWorkspace& workspace) {
            return Run(view, texts, host, options, workspace);
        };
    }
    ~TGatedPass()
    {
        Open();
        Runner.Halt();
        Runner.Pass = RunPass;
    }
    void Open()
    {
        if (!Gate.try_wait())
            Gate.count_down();
    }
    // Whether the pass reached the gate, and how many held passes a stop ended.
    bool Arrived() const { return Arrivals > 0; }
    int Stops() const { return Stopped; }

    // Which passes wait at the gate: every one unless set.
    std::function<bool(const TPanelTexts&)> Holds;
    // Whether a held pass heeds a stop. A real pass that faults before its
    // first report does not: it ends with its fault however soon it is stopped.
    bool Stoppable = true;

private:
    TPassOutcome Run(TDraw3D& view, const TPanelTexts& texts, TPassHost& host, const TPassOptions& options,
                     TPassWorkspace& workspace)
    {
        if (!Holds || Holds(texts)) {
            ++Arrivals;
            // A minute at most: a test that never opens the gate fails on
            // what it sees then instead of hanging.
            for (int i = 0; !Gate.try_wait() && i < 6000; ++i) {
                if (Stoppable && !host.Progress(TPassStage::Sampling, 0, 1)) {
                    ++Stopped;
                    TPassOutcome stopped;
                    stopped.Kind = TPassEnding::Stopped;
                    return stopped;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return RunPass(view, texts, host, options, workspace);
    }

    TPassRunner& Runner;
    std::latch Gate{1};
    std::atomic<int> Arrivals{0}, Stopped{0};
};

// For its lifetime a click that asks for a pass returns at once, as it does
// for the user, instead of waiting for the pass as the tests' clicks do.
class TRequestsReturnAtOnce {
public:
    TRequestsReturnAtOnce() = default;
    TRequestsReturnAtOnce(const TRequestsReturnAtOnce&) = delete;
    TRequestsReturnAtOnce& operator=(const TRequestsReturnAtOnce&) = delete;
    ~TRequestsReturnAtOnce() { TPassRunner::AfterRequest = Wait; }

private:
    std::function<void(TPassRunner&)> Wait = std::exchange(TPassRunner::AfterRequest, nullptr);
};

// Calls then on the windows' thread once until holds, looking every few
// milliseconds: a test's step that must come while a pass is held.
inline void When(QObject* context, std::function<bool()> until, std::function<void()> then)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, until = std::move(until), then = std::move(then)] {
        if (!until())
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start(5);
}

