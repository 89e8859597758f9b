/*
 * Builds the texts of a progress line and draws it on standard error, redrawn in place by a
 * carriage return and an erase-line escape. TProgressLine uses the console's clock, or a steady
 * clock when none is set. Update records the first report of work, estimates the whole job once
 * JudgeFrom more of the share is done, and redraws at most every ProgressInterval unless told now.
 * Erase, also run by the destructor, clears the line only when it is drawn.
 */
#include "cli/progress.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Back to the start of the line and clear it: the line is redrawn in place.
const char* const ClearLine = "\r\033[K";

// How long judging waits before it names the time left: the first moments
// of a job (compiling, allocating) say little of its pace.
constexpr double TimeLeftAfter = 2;

} // namespace

bool ProgressDue(double now, double lastShown)
{
    return lastShown < 0 || now - lastShown >= ProgressInterval;
}

std::string DurationText(double seconds)
{
    const long long whole = std::llround(std::max(seconds, 0.0));
    // For example, 3725 seconds give "1 h 2 min": the seconds are dropped once hours show.
    const long long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    if (hours > 0)
        return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    if (minutes > 0)
        return std::to_string(minutes) + " min " + std::to_string(rest) + " s";
    return std::to_string(rest) + " s";
}

std::string ProgressLineText(const std::string& what, double share, double elapsed)
{
    if (share <= 0 || share >= 1 || elapsed < TimeLeftAfter)
        return what;
    // The time left scales the elapsed time by the share still to do: 10 s at share 0.25 gives 40
    // - 10 = 30 s.
    const double left = elapsed / share - elapsed;
    return left < 1 ? what : what + ", about " + DurationText(left) + " left";
}

std::string LongJobNote(double share, double elapsed)
{
    if (share <= 0)
        return {};
    // A share above 1 counts as the whole job, so the expected time is never less than the elapsed
    // time.
    const double expected = elapsed / std::min(share, 1.0);
    if (expected <= LongJobSeconds)
        return {};
    return "this will take about " + DurationText(expected);
}

TProgressLine::TProgressLine(const TConsole& console, bool shown, double judgeFrom)
    : Console(console), Shown(shown && console.ErrIsTerminal), JudgeFrom(judgeFrom)
{
    if (Shown)
        Start = Now();
}

TProgressLine::~TProgressLine()
{
    Erase();
}

double TProgressLine::Now() const
{
    if (Console.Seconds)
        return Console.Seconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TProgressLine::Update(const std::string& what, double share, bool now)
{
    if (!Shown)
        return;
    const double elapsed = Now() - Start;
    if (FirstShare < 0 && share > 0) {
        FirstShare = share;
        FirstElapsed = elapsed;
    } else if (!Judged && FirstShare >= 0 && share >= JudgeFrom + FirstShare) {
        Judged = true;
        // The pace is measured from the first report, so it leaves out the start of the job; 5 s
        // for 0.05 of the share gives 100 s for the whole job, which is over LongJobSeconds and
        // prints the note once.
        const double pace = (elapsed - FirstElapsed) / (share - FirstShare);
        if (const std::string note = LongJobNote(1, pace); !note.empty()) {
            Erase();
            Console.Err << "parasurf-cli: " << note << "\n";
        }
    }
    // The judging above runs on every call; only the redrawing is throttled.
    if (!now && !ProgressDue(elapsed, LastShown))
        return;
    LastShown = elapsed;
    Console.Err << ClearLine << "parasurf-cli: " << ProgressLineText(what, share, elapsed) << std::flush;
    OnScreen = true;
}

void TProgressLine::Erase()
{
    if (!OnScreen)
        return;
    Console.Err << ClearLine << std::flush;
    OnScreen = false;
}
