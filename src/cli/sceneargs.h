#pragma once
// What the commands that draw share: their options, read into one set of
// scene arguments. Internal to the command line.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "cli/console.h"
#include "front/words.h"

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
    bool Quiet = false;              // --quiet: no progress line
    bool Axes = false;               // --axes: the surfaces framed
    std::vector<std::string> Given;  // the options given, each once, in order
};

// Reads the options the drawing commands share, and the command's own
// (extra); each field option given overrides the scene, and of a repeated
// option only the last counts. Returns ExitOk, or the exit code after a
// message.
// A limit, angle or distance read only in part is warned of on standard
// error; --scene - reads the scene from standard input.
int ReadSceneArgs(const std::vector<std::string>& args, const TConsole& console, TSceneArgs& read,
                  const std::vector<std::string>& extra = {});
