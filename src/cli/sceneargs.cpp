// The options the drawing commands share (render, animate, scene): the scene
// they start from, the field texts over it, the output and how the pass runs.
#include "cli/sceneargs.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/parseargs.h"
#include "scene/gallery.h"

namespace {

const char* const QuietFlag = "--quiet";
const char* const AndSurfaceOption = "--and-surface";
const std::string StandardInputName = "-";

// The scene file's bytes: of the named file, or of standard input for "-",
// read no further than one byte past the limit, as a file is.
TOutcome<std::string> SceneBytes(const std::string& file, const TConsole& console)
{
    if (file != StandardInputName)
        return ReadSceneBytes(file);
    std::string bytes(MaxSceneBytes + 1, '\0');
    std::istream& in = console.In;
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string error = console.InError ? console.InError() : std::string();
    if (in.bad() || !error.empty())
        return TOutcome<std::string>::Failure("cannot read standard input" + (error.empty() ? "" : ": " + error));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Starts the scene from --scene's file or --example's example, else from the
// defaults. Returns ExitOk, or the exit code after a message.
int ReadSceneSource(const TParsedArgs& parsed, const TConsole& console, TScene& scene)
{
    std::ostream& err = console.Err;
    const std::optional<std::string> example = LastValue(parsed, "--example");
    const std::optional<std::string> file = LastValue(parsed, "--scene");
    if (example && file)
        return Usage(err, "give --scene or --example, not both");
    if (example) {
        const TExample* found = FindExample(*example);
        if (!found)
            return Usage(err, "no example is named '" + *example + "' (parasurf-cli examples lists them)");
        scene = found->Scene;
    }
    if (file) {
        const TOutcome<std::string> bytes = SceneBytes(*file, console);
        if (!bytes.Ok()) {
            err << "parasurf-cli: " << bytes.Message() << "\n";
            return ExitNoInput;
        }
        const TOutcome<TScene> read =
            ParseScene(bytes.Value(), *file == StandardInputName ? "standard input" : *file);
        if (!read.Ok()) {
            err << "parasurf-cli: " << read.Message() << "\n";
            return ExitDataErr;
        }
        scene = read.Value();
    }
    return ExitOk;
}

// Adds the first surface of each --and-surface's example or scene file to
// the scene's, in the order given. Returns ExitOk, or the exit code after a
// message.
int AddSurfaces(const TParsedArgs& parsed, TScene& scene, std::ostream& err)
{
    for (const auto& [name, value] : parsed.Options) {
        if (name != AndSurfaceOption)
            continue;
        TScene source;
        if (const TExample* example = FindExample(value)) {
            source = example->Scene;
        } else {
            const TOutcome<TScene> read = ReadSceneFile(value);
            if (!read.Ok()) {
                err << "parasurf-cli: " << AndSurfaceOption << ": " << read.Message() << "\n";
                return ReadSceneBytes(value).Ok() ? ExitDataErr : ExitNoInput;
            }
            source = read.Value();
        }
        if (scene.Further.size() + 1 >= MaxSurfaces)
            return Usage(err, "a scene holds at most " + std::to_string(MaxSurfaces) + " surfaces");
        scene.Further.push_back(FirstSurface(source));
    }
    return ExitOk;
}

} // namespace

int ReadSceneArgs(const std::vector<std::string>& args, const TConsole& console, TSceneArgs& read,
                  const std::vector<std::string>& extra)
{
    std::ostream& err = console.Err;
    // The command line's own options, then every word's as an option.
    std::vector<std::string> known = {"-o", "--output", "--format", "--scene", "--example", AndSurfaceOption};
    for (const std::string& key : TextKeys())
        known.push_back("--" + key);
    known.insert(known.end(), extra.begin(), extra.end());
    std::vector<std::string> flags = {QuietFlag};
    for (const std::string& key : FlagKeys())
        flags.push_back("--" + key);
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, known, flags);
    if (!outcome.Ok())
        return Usage(err, outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (!parsed.Positional.empty())
        return Usage(err, "unexpected argument " + parsed.Positional[0]);
    TWordsRead words;
    if (const int code = ReadSceneSource(parsed, console, words.Scene); code != ExitOk)
        return code;
    if (const int code = AddSurfaces(parsed, words.Scene, err); code != ExitOk)
        return code;
    std::vector<TWord> given;
    for (const auto& [name, value] : parsed.Options) {
        if (std::find(read.Given.begin(), read.Given.end(), name) == read.Given.end())
            read.Given.push_back(name);
        if (name == QuietFlag)
            read.Quiet = true;
        else if (name == "-o" || name == "--output")
            read.Output = value;
        else if (std::find(extra.begin(), extra.end(), name) != extra.end())
            read.Extra[name] = value;
        else if (name.size() > 2 && IsWordKey(name.substr(2)))
            given.push_back({name.substr(2), value});
    }
    // A scene file's number read only in part is named as its key, unless
    // an option gives that field anew.
    if (LastValue(parsed, "--scene"))
        for (const TPartRead& part : PartReads(words.Scene.Texts))
            if (!LastValue(parsed, "--" + part.Key))
                err << "parasurf-cli: " << PartReadText(part, part.Key) << "\n";
    const TOutcome<> taken = ReadWords(given, words, "--");
    for (const TPartRead& part : words.PartReads)
        err << "parasurf-cli: " << PartReadText(part, "--" + part.Key) << "\n";
    if (!taken.Ok())
        return Usage(err, taken.Message());
    read.Scene = words.Scene;
    read.Options = words.Options;
    read.Size = words.Size;
    read.Axes = words.Axes;
    read.FormatName = LastValue(parsed, "--format").value_or("");
    return ExitOk;
}
