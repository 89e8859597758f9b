#pragma once
// The command line's options as given: each known option with its value, the
// flags, and the arguments that are neither.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/outcome.h"

// The options in the order given, so that the last of a repeated option (or
// of two names for one option) wins.
struct TParsedArgs {
    std::vector<std::pair<std::string, std::string>> Options;
    std::vector<std::string> Positional;
};

// Options take their value as the next argument or after '=': "--x1 -2" and
// "--x1=-2" alike, so a value may begin with '-' and may be empty. Flags take
// none and are kept with an empty value. Anything that is not a known option
// is positional; "--" ends the options. An unknown "--name" is the failure.
TOutcome<TParsedArgs> ParseArgs(const std::vector<std::string>& args, size_t first,
                                const std::vector<std::string>& known,
                                const std::vector<std::string>& flags = {});

// The value of the last of an option's occurrences; none when it is not given.
std::optional<std::string> LastValue(const TParsedArgs& parsed, const std::string& name);
