#pragma once
// The progress line of long work on a terminal: "parasurf-cli: frame 3 of 36"
// or "parasurf-cli: painting, 80% of the quads", redrawn in place a few times
// a second and erased at the end; and, once the first frame or quads tell how
// fast the job goes, a note before a job that will take more than a minute.
#include <iosfwd>
#include <string>

#include "cli/console.h"

// At most this often is the line redrawn, in seconds.
constexpr double ProgressInterval = 0.25;
// A job expected to take longer than this says so before it goes on.
constexpr double LongJobSeconds = 60;

// Whether the line is due at `now`, last shown at `lastShown` (negative:
// never): the first at once, then one every ProgressInterval.
bool ProgressDue(double now, double lastShown);

// A duration as a person reads it: "45 s", "2 min 30 s", "6 h 5 min".
std::string DurationText(double seconds);

// The line's text for a job `share` (0 to 1) done after `elapsed` seconds:
// what is being done, then the time left once two seconds tell it.
std::string ProgressLineText(const std::string& what, double share, double elapsed);

// The note before a long job whose `share` of the work took `elapsed`
// seconds: "this will take about 6 h 0 min"; empty for a job expected within
// LongJobSeconds, or when nothing is done yet.
std::string LongJobNote(double share, double elapsed);

// The line itself, on standard error when that is a terminal and the user
// did not ask for quiet; otherwise it prints nothing at all.
class TProgressLine {
public:
    // The job's length is judged from the pace of `judgeFrom` of it after
    // the first work reported (one frame; a tenth of the sampling).
    TProgressLine(const TConsole& console, bool shown, double judgeFrom);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    // Told as the job goes on; the line is redrawn when due, or at once when
    // the job moves on to another kind of work (`now`).
    void Update(const std::string& what, double share, bool now = false);
    // Erases the line, so what is printed next starts on a clean line.
    void Erase();

private:
    double Now() const;

    const TConsole& Console;
    bool Shown;
    double JudgeFrom;
    double Start = 0;
    double LastShown = -1;
    // The first report of work done: the pace is measured from there, so the
    // start of the job (the quad store, the first compile) does not weigh.
    double FirstShare = -1, FirstElapsed = 0;
    bool Judged = false;
    bool OnScreen = false;
};
