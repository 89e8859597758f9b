#pragma once
// What every command of parasurf-cli shares with the dispatch: the exit
// codes and the console it runs against.
#include <functional>
#include <iosfwd>
#include <string>

#include "front/messages.h"

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitMessage = 1;     // a formula or limit message
constexpr int ExitFault = 2;       // a floating-point fault
constexpr int ExitUsage = 64;      // bad command line
constexpr int ExitNoMemory = 71;   // memory ran out; nothing was written
constexpr int ExitDataErr = 65;    // a scene file that is not a valid scene
constexpr int ExitNoInput = 66;    // a scene file that could not be read
constexpr int ExitCantCreate = 73; // the picture file could not be written
constexpr int ExitIoError = 74;    // standard output or standard error could not be written

// What a command runs against: the three standard streams, whether standard
// error is a terminal (only there is a progress line shown, since a line
// redrawn in place is noise in a file), the clock that paces the line, and
// why standard input could not be read.
struct TConsole {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsTerminal = false;
    std::function<double()> Seconds;  // a steady clock; empty: the real one
    // After In has ended: the reason it could not be read (a folder, a closed
    // descriptor), or empty when it simply ended. A stream's end alone
    // cannot tell the two apart.
    std::function<std::string()> InError;
    // The language of the messages of a formula, the limits and a fault.
    TLanguage Language = TLanguage::Czech;
};
