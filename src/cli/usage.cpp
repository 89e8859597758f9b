// The usage message: every command's synopsis and what it does, whole for
// --help, one command's for `COMMAND --help`; a bad command line gets its
// problem and where to read more.
#include <array>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "scene/fields.h"

namespace {

// The options that say what to draw, one "[--fx TEXT]" a field of the table,
// wrapped to the usage's width.
std::string FieldOptionsUsage(const std::string& indent)
{
    // Two fixed lines come first: the scene source with the title, then the repeatable
    // --and-surface. After them the field options are packed greedily onto lines that begin with
    // the indent.
    std::string usage = indent + "[--scene FILE | --example NAME] [--title TEXT]\n" + indent
                        + "[--and-surface FILE|NAME]...\n";
    // While line holds only the indent it has no option yet. The checks below compare its size
    // with indent.size() to tell that case apart.
    std::string line = indent;
    for (const TPanelField& field : PanelFields) {
        // A field for which IsTypedField is false gets no option in the usage.
        if (!IsTypedField(field))
            continue;
        const std::string option = "[--" + std::string(field.Option) + " TEXT]";
        // A line is broken only when it already holds an option and one space plus this option
        // would pass 78 characters. So an option wider than the line still goes on a line of its
        // own and never loops. Example: a 70-character line and an 11-character option give
        // 70+1+11=82, so the line is flushed first.
        if (line.size() > indent.size() && line.size() + 1 + option.size() > 78) {
            usage += line + "\n";
            line = indent;
        }
        // The first option after the indent gets no leading space; each later one is separated by
        // one space.
        line += (line.size() > indent.size() ? " " : "") + option;
    }
    // The last line is always added, even when it holds only the indent because no field is typed.
    return usage + line + "\n";
}

// One row of the command table. UsageText joins every row into the whole --help, and
// CommandUsageText picks one row by name for `COMMAND --help`.
struct TCommandUsage {
    const char* Name;
    const char* Synopsis;     // after "parasurf-cli ", continued lines indented
    const char* Description;  // what it does, wrapped
    // A null ExitStatus (render and animate) makes the command's own help end with the shared
    // ExitStatus text instead.
    const char* ExitStatus;   // the exit codes it can give, for its own --help
    // eval, render and animate keep the default and so get LanguageNotes in their own help. scene
    // and examples set it to false and get none.
    bool Messages = true;     // whether it can end with a formula's message
};

// The table's order is the order of the synopses and descriptions in --help, and of the names
// listed by NoCommandProblem.
const std::array<TCommandUsage, 5> Commands = {{
    {"eval", "eval FORMULA [--r TEXT] [--s TEXT]\n",
     "eval prints the formula's value at r and s, each read as the panel reads\n"
     "a limit (with a warning when only in part).\n",
     "Exit status: 0 done, 1 formula message, 2 arithmetic fault, 64 bad\n"
     "command line, 74 standard output or standard error could not be written.\n"},
    {"render",
     "render -o FILE|--output FILE\n"
     "                    [--format png|ppm|bmp|svg|pdf]\n"
     "                    [--size WxH] [--hidden painter|exact] [--grid RxS]\n"
     "                    [--antialias N] [--colour sides|height|r|s]\n"
     "                    [--skip-undefined] [--axes] [--stl ascii|binary]\n"
     "                    [--quiet] [SCENE]\n",
     "render draws the surface into FILE (.png, .ppm or .bmp, or the format\n"
     "given by --format; - is standard output, as PNG unless --format says\n"
     "otherwise); each TEXT is what the control panel's field would hold, and a\n"
     "field not given comes from the scene file or example, else its default.\n"
     "--hidden exact paints a pixel only where its quad is nearer than what is\n"
     "there; painter (the default) paints the quads far to near, each over the\n"
     "last. --grid (default 80x20, each side from 1 to 1000) is the sampling\n"
     "grid. --skip-undefined leaves out the quads that cannot be computed and\n"
     "paints the rest. A message or fault goes to standard error, with the\n"
     "place on the next line. A FILE ending in .obj, .stl or .ply gets the\n"
     "sampled surface as a mesh instead of a picture; one ending in .svg or\n"
     ".pdf (or --format svg|pdf) gets the painted quads as polygons, which\n"
     "--hidden exact cannot give. On a terminal, a grid above 200x200 shows its\n"
     "progress on standard error; --quiet hides it. --antialias N (2 to 8; 1,\n"
     "the default, is off) smooths the edges of a pixel picture: the surface is\n"
     "drawn N times larger and each N x N block averaged into one pixel.\n"
     "--colour height colours each quad by the mean z of its four corners (r or\n"
     "s: by that parameter at its centre) from the viridis palette, lit as the\n"
     "side colours are; sides, the default, is the front and back colours. A\n"
     "scene file keeps --colour. --axes frames the surface: its bounding box,\n"
     "ticks at round numbers with their labels, the axes' names, the scene's\n"
     "title and, with a palette, a colour bar of its range (as text in SVG and\n"
     "PDF). A mesh takes none of --size, --hidden, --colour, --axes,\n"
     "--antialias and --skip-undefined. A mesh of several surfaces holds one\n"
     "object (OBJ), solid (STL) or face number (PLY) a surface; --stl ascii\n"
     "writes STL as text, one named solid a surface (binary STL, the default,\n"
     "has no groups: its surfaces are one solid).\n",
     nullptr},
    {"animate",
     "animate -o FILE --frames N [--turn alpha|beta|light]\n"
     "                    [--size WxH] [--hidden painter|exact] [--grid RxS]\n"
     "                    [--antialias N] [--colour sides|height|r|s]\n"
     "                    [--skip-undefined] [--axes] [--quiet] [SCENE]\n",
     "animate writes N frames turning one angle (alpha, the default; beta; the\n"
     "light's alpha) through 360 degrees, as an animated .webp or as numbered\n"
     "PNG files (FILE a pattern such as frames/%03d.png); --axes frames each\n"
     "frame as render frames its picture. A failed frame's message is followed\n"
     "by its place, its number and its angle. On a terminal, the frame being\n"
     "drawn shows on standard error; --quiet hides it.\n",
     nullptr},
    {"scene", "scene [-o FILE] [SCENE]\n",
     "scene writes the texts as a scene file (JSON) to FILE or, without -o or\n"
     "with -o -, to standard output; with --colour (as render takes it) the\n"
     "scene keeps that colouring. It takes no other option of render's drawing.\n",
     "Exit status: 0 done, 64 bad command line, 65 not a valid scene file, 66\n"
     "the scene file could not be read, 73 the file could not be written, 74\n"
     "standard output or standard error could not be written.\n",
     false},
    {"examples", "examples\n", "examples lists the gallery's names and titles.\n",
     "Exit status: 0 done, 64 bad command line, 74 standard output or standard\n"
     "error could not be written.\n",
     false},
}};

// These notes go after the descriptions in the whole usage. A single command's help gets them only
// when TakesScene holds for it.
const char* const SceneNotes =
    "SCENE: --scene - reads the scene file from standard input. A limit, angle\n"
    "or distance whose text is a number only in part is read as that number,\n"
    "with a warning (--r2 '2*pi' is 2). --and-surface adds the first surface of\n"
    "a scene file or example to the scene's, drawn together in its view.\n";

// These notes go into the whole usage, and into a command's own help only when its Messages is
// true.
const char* const LanguageNotes =
    "LANGUAGE: --lang en|cs, before or after the command, else the environment\n"
    "variable PARASURF_LANG=en|cs, chooses the language of the messages: cs (the\n"
    "default) the program's own Czech texts, en English; the place lines are\n"
    "the same in both. The manual page explains every message.\n";

// Every command's exit codes, and render's and animate's own.
const char* const ExitStatus =
    "Exit status: 0 done, 1 formula or limit message, 2 arithmetic fault,\n"
    "64 bad command line, 65 not a valid scene file, 66 the scene file could\n"
    "not be read, 71 out of memory (nothing written), 73 the file could not be\n"
    "written, 74 standard output or standard error could not be written.\n";

// "give a command: eval, render, animate, scene or examples".
std::string NoCommandProblem()
{
    // The first name gets no separator, the last " or ", every other ", ". With the five rows this
    // gives "eval, render, animate, scene or examples".
    std::string names;
    for (size_t i = 0; i < Commands.size(); ++i)
        names += (i == 0 ? "" : i + 1 == Commands.size() ? " or " : ", ") + std::string(Commands[i].Name);
    return "give a command: " + names;
}

bool TakesScene(const TCommandUsage& command)
{
    // Whether a command reads a scene is decided by its synopsis text alone. Render, animate and
    // scene contain "[SCENE]"; eval and examples do not.
    return std::string(command.Synopsis).find("[SCENE]") != std::string::npos;
}

} // namespace

const std::string& UsageText()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const std::string text = [] {
        std::string usage;
        for (const TCommandUsage& command : Commands)
            usage += (usage.empty() ? "usage: parasurf-cli " : "       parasurf-cli ") +
                     std::string(command.Synopsis);
        // The field options are built with a seven-space indent. substr(7) drops the first line's
        // indent, so that line follows "SCENE: " (also seven characters) while the continued lines
        // stay aligned under it. The extra "\n" leaves a blank line before the descriptions.
        usage += "SCENE: " + FieldOptionsUsage("       ").substr(7) + "\n";
        for (const TCommandUsage& command : Commands)
            usage += command.Description;
        // The shared notes always follow the descriptions in the same order: scene, language, then
        // exit status.
        return usage + SceneNotes + LanguageNotes + ExitStatus;
    }();
    return text;
}

std::string CommandUsageText(const std::string& name)
{
    // The name must match a row exactly; there is no prefix or case-insensitive match.
    for (const TCommandUsage& command : Commands) {
        if (name != command.Name)
            continue;
        std::string usage = "usage: parasurf-cli " + std::string(command.Synopsis);
        // No blank line is added here; the "\n" put before the description separates the synopsis
        // block from it.
        if (TakesScene(command))
            usage += "SCENE: " + FieldOptionsUsage("       ").substr(7);
        usage += "\n" + std::string(command.Description);
        if (TakesScene(command))
            usage += SceneNotes;
        if (command.Messages)
            usage += LanguageNotes;
        // The command's own exit codes are used when it has them, else the list shared by render
        // and animate.
        return usage + (command.ExitStatus ? command.ExitStatus : ExitStatus);
    }
    // An empty string tells the caller that no command has this name.
    return {};
}

int Usage(std::ostream& err, const std::string& problem)
{
    // The one thing that is wrong, and where to read the rest: the whole
    // usage would scroll the reason off a small terminal.
    err << "parasurf-cli: " << (problem.empty() ? NoCommandProblem() : problem) << "\n"
        << "Try 'parasurf-cli --help' for more information.\n";
    // Usage returns ExitUsage, so a caller can end with `return Usage(err, ...)`. An empty problem
    // is replaced by the list of commands to choose from.
    return ExitUsage;
}
