#pragma once
// What render and animate share: their options, read into one request, and
// the usage message. Internal to the command line.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/pass.h"

struct TRenderRequest {
    TPanelTexts Panel;
    int32_t Width = ViewSide, Height = ViewSide;
    TPassOptions Options;
    std::string FileName;
    // The command's own options beyond render's, by name.
    std::map<std::string, std::string> Extra;
};

// Reads render's options and the command's own (extra); the message of a
// failure is for Usage. EditY2 is not derived yet.
TOutcome<TRenderRequest> ParseRenderArgs(const std::vector<std::string>& args,
                                         const std::vector<std::string>& extra);

// Prints the problem and the usage; gives ExitUsage.
int Usage(std::ostream& err, const std::string& problem);

// parasurf-cli animate (animate.cpp).
int Animate(const std::vector<std::string>& args, std::ostream& err);
