#pragma once
// The commands of parasurf-cli, one file each, and the usage message they
// share. Internal to the command line: RunCommandLine dispatches to them.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/console.h"

// Prints the problem and where to read the usage; gives ExitUsage. An empty
// problem is a command line without a command.
int Usage(std::ostream& err, const std::string& problem);

// Every command's usage, and one command's (empty for a name that is none).
const std::string& UsageText();
std::string CommandUsageText(const std::string& name);

// parasurf-cli eval (eval.cpp).
int Eval(const std::vector<std::string>& args, const TConsole& console);

// parasurf-cli render (render.cpp).
int Render(const std::vector<std::string>& args, const TConsole& console);

// parasurf-cli animate (animate.cpp).
int Animate(const std::vector<std::string>& args, const TConsole& console);

// parasurf-cli scene (scene.cpp).
int Scene(const std::vector<std::string>& args, const TConsole& console);

// parasurf-cli examples (examples.cpp).
int ListExamples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
