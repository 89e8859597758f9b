// parasurf-cli scene: the texts as a scene file, to a file or standard output.
#include <ostream>

#include "cli/commands.h"
#include "cli/sceneargs.h"
#include "scene/scenefile.h"

int Scene(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, err, read); code != ExitOk)
        return code;
    const TOutcome<std::string> outcome = SceneToJson(read.Scene);
    if (!outcome.Ok()) {
        err << "parasurf-cli: " << outcome.Message() << "\n";
        return ExitDataErr;
    }
    if (!read.Output.empty()) {
        // The texts are known to store, so what remains is the file's own failure.
        if (const TOutcome<> written = WriteSceneFile(read.Output, read.Scene); !written.Ok()) {
            err << "parasurf-cli: " << written.Message() << "\n";
            return ExitCantCreate;
        }
        return ExitOk;
    }
    out << outcome.Value();
    return ExitOk;
}
