#include "cli/commandline.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>

#include "cli/commands.h"
#include "front/outofmemory.h"

namespace {

int Dispatch(const std::vector<std::string>& args, const TConsole& console)
{
    std::ostream& out = console.Out;
    std::ostream& err = console.Err;
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << UsageText();
        return ExitOk;
    }
    // `parasurf-cli render --help`: that command's usage alone.
    if (args.size() >= 3 && (args[2] == "--help" || args[2] == "-h") && !CommandUsageText(args[1]).empty()) {
        out << CommandUsageText(args[1]);
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "eval")
        return Eval(args, out, err);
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

// Whatever the command printed must have arrived: a full disk or a closed
// terminal behind standard output is a failure of the command, reported on
// standard error while that still works.
int CheckOutput(int code, std::ostream& out, std::ostream& err)
{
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
    return CheckOutput(DispatchWithinMemory(args, console), console.Out, console.Err);
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::istringstream nothing;
    return RunCommandLine(args, TConsole{nothing, out, err, false, {}});
}
