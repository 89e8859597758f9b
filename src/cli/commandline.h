#pragma once
// parasurf-cli: the formula calculator (eval), the headless renderer
// (render), the scene writer (scene) and the gallery's list (examples).
// Kept apart from main() so the tests can run it in-process.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/console.h"

// Runs one command; whatever it printed is flushed and checked before the
// exit code is returned.
int RunCommandLine(const std::vector<std::string>& args, const TConsole& console);

// The same with nothing on standard input and standard error no terminal.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
