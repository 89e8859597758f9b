#pragma once
// parasurf-cli: the formula calculator (eval), the headless renderer
// (render), the scene writer (scene) and the gallery's list (examples).
// Kept apart from main() so the tests can run it in-process.
#include <iosfwd>
#include <string>
#include <vector>

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitMessage = 1;     // a formula or limit message
constexpr int ExitFault = 2;       // a floating-point fault
constexpr int ExitUsage = 64;      // bad command line
constexpr int ExitDataErr = 65;    // a scene file that is not a valid scene
constexpr int ExitNoInput = 66;    // a scene file that could not be read
constexpr int ExitCantCreate = 73; // the picture file could not be written
constexpr int ExitIoError = 74;    // standard output or standard error could not be written

// Runs one command; whatever it printed is flushed and checked before the
// exit code is returned.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
