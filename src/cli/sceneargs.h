#pragma once
// What the commands that draw share: their options, read into one set of
// scene arguments, and the usage message. Internal to the command line.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "pass/pass.h"
#include "scene/scenefile.h"

struct TPictureSize {
    int32_t Width = ViewSide, Height = ViewSide;
};

// What render, animate and scene read from their options: the scene to draw
// or write, the output file, the picture's size and format, how the pass runs
// (hidden surfaces, grid), and the last value of each of the command's own
// options.
struct TSceneArgs {
    TScene Scene;
    std::string Output;
    std::string FormatName;
    TPictureSize Size;
    TPassOptions Options;
    std::map<std::string, std::string> Extra;
};

// Reads the options the drawing commands share, and the command's own
// (extra); each field option given overrides the scene, and of a repeated
// option only the last counts. Returns ExitOk, or the exit code after a
// message.
int ReadSceneArgs(const std::vector<std::string>& args, std::ostream& err, TSceneArgs& read,
                  const std::vector<std::string>& extra = {});

// Prints the problem and the usage; gives ExitUsage.
int Usage(std::ostream& err, const std::string& problem);

// parasurf-cli eval (eval.cpp).
int Eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// parasurf-cli animate (animate.cpp).
int Animate(const std::vector<std::string>& args, std::ostream& err);
