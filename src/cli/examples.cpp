// parasurf-cli examples: the gallery's names and titles.
#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "scene/gallery.h"

int ListExamples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The first two entries are the program and the command, so a third one is an argument.
    if (args.size() > 2)
        return Usage(err, "examples takes no arguments");
    // The widest name fixes one column for the titles: "ab" beside a widest "abcd" gets 4 + 2 - 2
    // = 4 spaces.
    size_t width = 0;
    for (const TExample& example : Examples())
        width = std::max(width, example.Name.size());
    for (const TExample& example : Examples())
        out << example.Name << std::string(width + 2 - example.Name.size(), ' ') << example.Scene.Title << "\n";
    return ExitOk;
}
