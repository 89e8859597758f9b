// parasurf-cli scene: the texts as a scene file, to a file or standard output.
#include <algorithm>
#include <array>
#include <ostream>

#include "cli/commands.h"
#include "cli/sceneargs.h"
#include "scene/scenefile.h"

namespace {

// Options that say how to draw, not what: a scene file holds none of them,
// so taking one would silently drop it.
constexpr std::array<const char*, 8> DrawingOptions = {"--format", "--size",  "--grid",      "--hidden",
                                                      "--skip-undefined", "--quiet", "--antialias", "--axes"};

const std::string StandardOutputName = "-";

} // namespace

int Scene(const std::vector<std::string>& args, const TConsole& console)
{
    std::ostream& err = console.Err;
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, console, read); code != ExitOk)
        return code;
    for (const std::string& name : read.Given)
        if (std::find(DrawingOptions.begin(), DrawingOptions.end(), name) != DrawingOptions.end())
            return Usage(err, name + " belongs to render: a scene file holds only the fields' texts and "
                              "the title");
    const TOutcome<std::string> outcome = SceneToJson(read.Scene);
    if (!outcome.Ok()) {
        // A scene file's own texts were checked as it was read, so the text
        // that cannot be stored was given as an option.
        return Usage(err, outcome.Message());
    }
    if (!read.Output.empty() && read.Output != StandardOutputName) {
        // The texts are known to store, so what remains is the file's own failure.
        if (const TOutcome<> written = WriteSceneFile(read.Output, read.Scene); !written.Ok()) {
            err << "parasurf-cli: " << written.Message() << "\n";
            return ExitCantCreate;
        }
        return ExitOk;
    }
    console.Out << outcome.Value();
    return ExitOk;
}
