#include "cli/commandline.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "front/outofmemory.h"
#include "front/words.h"

namespace {

bool IsHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h";
}

// Whether the command's arguments ask for its help: a --help or -h where an
// option may stand, not as the value of the option before it, nor after "--".
bool AsksForHelp(const std::vector<std::string>& args)
{
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--")
            return false;
        if (IsHelp(arg))
            return true;
        const std::vector<std::string>& flags = FlagKeys();
        const bool flag = arg == "--quiet" || (arg.rfind("--", 0) == 0 &&
                                               std::find(flags.begin(), flags.end(), arg.substr(2)) != flags.end());
        if ((arg == "-o" || arg.rfind("--", 0) == 0) && !flag && arg.find('=') == std::string::npos)
            ++i;  // its value, whatever it reads
    }
    return false;
}

int Dispatch(const std::vector<std::string>& args, const TConsole& console)
{
    std::ostream& out = console.Out;
    std::ostream& err = console.Err;
    if (args.size() >= 2 && IsHelp(args[1])) {
        out << UsageText();
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "--version") {
        out << "parasurf-cli " << PARASURF_VERSION << "\n";
        return ExitOk;
    }
    // `parasurf-cli render --help`, or `render -o x.png --help`: that
    // command's usage alone.
    if (args.size() >= 3 && !CommandUsageText(args[1]).empty() && AsksForHelp(args)) {
        out << CommandUsageText(args[1]);
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "eval")
        return Eval(args, console);
    if (args.size() >= 2 && args[1] == "render")
        return Render(args, console);
    if (args.size() >= 2 && args[1] == "animate")
        return Animate(args, console);
    if (args.size() >= 2 && args[1] == "scene")
        return Scene(args, console);
    if (args.size() >= 2 && args[1] == "examples")
        return ListExamples(args, out, err);
    return Usage(err, args.size() < 2 ? "" : "unknown command " + args[1]);
}

// Where --lang NAME (or --lang=NAME) stands: before the command or anywhere
// after it; args.size() when it is not given.
size_t LanguageOptionAt(const std::vector<std::string>& args)
{
    for (size_t at = 1; at < args.size(); ++at)
        if (args[at] == "--lang" || args[at].rfind("--lang=", 0) == 0)
            return at;
    return args.size();
}

// The language chosen by --lang, else by the environment, else Czech; args
// loses the option. A name that is no language is a usage problem; an empty
// variable chooses nothing.
TOutcome<TLanguage> ChooseLanguage(std::vector<std::string>& args)
{
    const size_t at = LanguageOptionAt(args);
    std::string name, from = "--lang";
    if (at < args.size()) {
        const bool joined = args[at] != "--lang";
        if (!joined && at + 1 >= args.size())
            return TOutcome<TLanguage>::Failure("--lang takes en or cs");
        name = joined ? args[at].substr(7) : args[at + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(at),
                   args.begin() + static_cast<std::ptrdiff_t>(at + (joined ? 1 : 2)));
    } else {
        const char* variable = std::getenv(LanguageVariable);
        if (variable == nullptr || *variable == '\0')
            return TLanguage::Czech;
        name = variable;
        from = LanguageVariable;
    }
    if (const std::optional<TLanguage> language = LanguageNamed(name))
        return *language;
    return TOutcome<TLanguage>::Failure(from + " takes en or cs, not " + name);
}

// Whatever the command printed must have arrived: a full disk or a closed
// terminal behind standard output is a failure of the command, reported on
// standard error while that still works.
int CheckOutput(int code, std::ostream& out, std::ostream& err)
{
    // A long text fails while it is written, before the flush: the reason
    // is then the one that write left.
    if (out)
        errno = 0;
    out.flush();
    if (!out) {
        const int error = errno;
        err << "parasurf-cli: cannot write standard output"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
        code = ExitIoError;
    }
    err.flush();
    return err ? code : ExitIoError;
}

// A command whose memory runs out is given up whole: the unwinding has
// removed any temporary file and closed the progress line, so the old file
// stands and the message starts on a line of its own.
int DispatchWithinMemory(const std::vector<std::string>& args, const TConsole& console)
{
    try {
        return Dispatch(args, console);
    } catch (const std::bad_alloc&) {
        console.Err << "parasurf-cli: " << OutOfMemoryText
                    << "; nothing was written and every file is as it was (a smaller --size, --grid or "
                       "--antialias needs less)\n";
        return ExitNoMemory;
    }
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, const TConsole& console)
{
    std::vector<std::string> rest = args;
    const TOutcome<TLanguage> language = ChooseLanguage(rest);
    if (!language.Ok())
        return CheckOutput(Usage(console.Err, language.Message()), console.Out, console.Err);
    TConsole chosen = console;
    chosen.Language = language.Value();
    return CheckOutput(DispatchWithinMemory(rest, chosen), console.Out, console.Err);
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::istringstream nothing;
    return RunCommandLine(args, TConsole{nothing, out, err, false, {}, {}});
}
