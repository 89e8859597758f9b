#pragma once
// The command line run in-process with a console of the test's making: what
// standard input holds, whether standard error counts as a terminal, and a
// clock that moves one second each time it is read, so a progress line is
// due at every report without a test waiting on a real clock; and why
// standard input could not be read, if it could not.
#include <sstream>
#include <string>
#include <vector>

#include "cli/commandline.h"

struct TCliResult {
    int Code;
    std::string Out, Err;
};

struct TCliConsole {
    std::string Input;
    bool Terminal = false;
    std::string InError = "";  // why standard input could not be read; empty: it ends
};

// The last line of a bad command line's standard error, which points to the
// usage instead of printing it.
inline constexpr const char* UsagePointer = "Try 'parasurf-cli --help' for more information.\n";

// Whether standard error is a bad command line's: its problem on one line,
// then the pointer to the usage, and no usage.
inline bool IsUsageProblem(const std::string& err)
{
    const std::string pointer = UsagePointer;
    return err.size() > pointer.size() && err.compare(err.size() - pointer.size(), pointer.size(), pointer) == 0 &&
           err.rfind("parasurf-cli: ", 0) == 0 && err.find("usage:") == std::string::npos;
}

inline TCliResult RunCliWith(std::vector<std::string> args, const TCliConsole& given = {})
{
    args.insert(args.begin(), "parasurf-cli");
    std::istringstream in(given.Input);
    std::ostringstream out, err;
    double clock = 0;
    const TConsole console{in, out, err, given.Terminal, [&clock] { return clock += 1; },
                           [&given] { return given.InError; }};
    const int code = RunCommandLine(args, console);
    return {code, out.str(), err.str()};
}
