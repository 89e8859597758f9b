// The options the drawing commands share (render, animate, scene): the scene
// they start from, the field texts over it, the output and how the pass runs.
#include "cli/sceneargs.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/numberwarning.h"
#include "cli/parseargs.h"
#include "scene/fields.h"
#include "scene/gallery.h"

namespace {

constexpr int MaxPictureSide = 8192;
const char* const SkipUndefinedFlag = "--skip-undefined";
const char* const QuietFlag = "--quiet";
const std::string StandardInputName = "-";

// The scene file's bytes: of the named file, or of standard input for "-",
// read no further than one byte past the limit, as a file is.
TOutcome<std::string> SceneBytes(const std::string& file, std::istream& in)
{
    if (file != StandardInputName)
        return ReadSceneBytes(file);
    std::string bytes(MaxSceneBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return TOutcome<std::string>::Failure("cannot read standard input");
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// "WxH" and nothing else, each from 1 to max. from_chars, unlike scanf's %d,
// reports a number too large for an int instead of wrapping it
// ("4294967297" is not 1).
TOutcome<TPictureSize> ParsePair(const std::string& text, const std::string& option,
                                 const std::string& form, int max)
{
    const auto bad = TOutcome<TPictureSize>::Failure(
        option + " takes " + form + ", each from 1 to " + std::to_string(max));
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X'))
        return bad;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    if (heightError != std::errc() || afterHeight != end)
        return bad;
    if (w < 1 || h < 1 || w > max || h > max)
        return bad;
    return TPictureSize{w, h};
}

// "painter" or "exact", as written; anything else is a usage error.
TOutcome<THiddenSurfaces> ParseHidden(const std::string& text)
{
    if (text == "painter")
        return THiddenSurfaces::Painter;
    if (text == "exact")
        return THiddenSurfaces::Exact;
    return TOutcome<THiddenSurfaces>::Failure("--hidden takes painter or exact");
}

// --antialias's factor: a whole number from 1 to MaxAntialias.
TOutcome<int32_t> ParseAntialias(const std::string& text)
{
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [after, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || after != end || n < 1 || n > MaxAntialias)
        return TOutcome<int32_t>::Failure("--antialias takes a whole number from 1 (off) to " +
                                          std::to_string(MaxAntialias));
    return n;
}

// --antialias and --colour, the last of each; the picture drawn large must
// fit MaxSmoothSide. The colouring is the scene's unless --colour is given,
// and --colour's goes into the scene too, for a scene file written from it.
int ReadLook(const TParsedArgs& parsed, std::ostream& err, TSceneArgs& read)
{
    if (const std::optional<std::string> text = LastValue(parsed, "--antialias")) {
        const TOutcome<int32_t> n = ParseAntialias(*text);
        if (!n.Ok())
            return Usage(err, n.Message());
        const int32_t side = std::max(read.Size.Width, read.Size.Height);
        if (static_cast<int64_t>(side) * n.Value() > MaxSmoothSide)
            return Usage(err, "--antialias " + *text + " draws the picture " + *text +
                              " times larger, and its larger side may be at most " +
                              std::to_string(MaxSmoothSide) + " pixels then");
        read.Options.Antialias = n.Value();
    }
    if (const std::optional<std::string> text = LastValue(parsed, "--colour")) {
        const std::optional<TColouring> colouring = ColouringFromName(*text);
        if (!colouring)
            return Usage(err, "--colour takes " + ColouringNames());
        read.Scene.Colour = *colouring;
    }
    read.Options.Colour = read.Scene.Colour;
    return ExitOk;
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
        const TOutcome<std::string> bytes = SceneBytes(*file, console.In);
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

// --size and --grid, the last of each.
int ReadPairs(const TParsedArgs& parsed, std::ostream& err, TSceneArgs& read)
{
    if (const std::optional<std::string> sizeText = LastValue(parsed, "--size")) {
        const TOutcome<TPictureSize> size = ParsePair(*sizeText, "--size", "WxH", MaxPictureSide);
        if (!size.Ok())
            return Usage(err, size.Message());
        read.Size = size.Value();
    }
    if (const std::optional<std::string> gridText = LastValue(parsed, "--grid")) {
        const TOutcome<TPictureSize> grid = ParsePair(*gridText, "--grid", "RxS", MaxGridSide);
        if (!grid.Ok())
            return Usage(err, grid.Message());
        read.Options.GridR = grid.Value().Width;
        read.Options.GridS = grid.Value().Height;
    }
    return ExitOk;
}

} // namespace

int ReadSceneArgs(const std::vector<std::string>& args, const TConsole& console, TSceneArgs& read,
                  const std::vector<std::string>& extra)
{
    std::ostream& err = console.Err;
    std::vector<std::string> known = {"-o",      "--output",  "--format", "--size",  "--grid",
                                      "--hidden", "--scene", "--example", "--title", "--antialias",
                                      "--colour"};
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            known.push_back("--" + std::string(field.Option));
    known.insert(known.end(), extra.begin(), extra.end());
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, known, {SkipUndefinedFlag, QuietFlag});
    if (!outcome.Ok())
        return Usage(err, outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (!parsed.Positional.empty())
        return Usage(err, "unexpected argument " + parsed.Positional[0]);
    if (const int code = ReadSceneSource(parsed, console, read.Scene); code != ExitOk)
        return code;
    for (const auto& [name, value] : parsed.Options) {
        if (std::find(read.Given.begin(), read.Given.end(), name) == read.Given.end())
            read.Given.push_back(name);
        if (name == SkipUndefinedFlag)
            read.Options.SkipUndefined = true;
        else if (name == QuietFlag)
            read.Quiet = true;
        else if (name == "-o" || name == "--output")
            read.Output = value;
        else if (name == "--title")
            read.Scene.Title = value;
        else if (std::find(extra.begin(), extra.end(), name) != extra.end())
            read.Extra[name] = value;
        else if (const TPanelField* field = FieldByOption(name.substr(2)))
            read.Scene.Texts.*field->Member = value;
    }
    for (const std::string& name : read.Given)
        if (IsNumberOption(name))
            if (const auto warning = PartlyReadWarning(name, *LastValue(parsed, name)))
                err << "parasurf-cli: " << *warning << "\n";
    read.FormatName = LastValue(parsed, "--format").value_or("");
    if (const int code = ReadPairs(parsed, err, read); code != ExitOk)
        return code;
    if (const std::optional<std::string> hiddenText = LastValue(parsed, "--hidden")) {
        const TOutcome<THiddenSurfaces> hidden = ParseHidden(*hiddenText);
        if (!hidden.Ok())
            return Usage(err, hidden.Message());
        read.Options.Hidden = hidden.Value();
    }
    return ReadLook(parsed, err, read);
}
