#pragma once
// The commands of parasurf-cli, one file each, and the usage message they
// share. Internal to the command line: RunCommandLine dispatches to them.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/commandline.h"

// Prints the problem and the usage; gives ExitUsage.
int Usage(std::ostream& err, const std::string& problem);

// parasurf-cli eval (eval.cpp).
int Eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// parasurf-cli render (render.cpp).
int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// parasurf-cli animate (animate.cpp).
int Animate(const std::vector<std::string>& args, std::ostream& err);

// parasurf-cli scene (scene.cpp).
int Scene(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// parasurf-cli examples (examples.cpp).
int ListExamples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
