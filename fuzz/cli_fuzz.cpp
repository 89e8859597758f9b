// Any bytes as the arguments of parasurf-cli, one a line, through the real
// argument parser and render path, run in a temporary directory of its own.
// An exit code the program does not define, an output left half-written, a
// crash or a sanitizer report is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commandline.h"
#include "fuzzsupport.h"

namespace fs = std::filesystem;

namespace {

// Every file name stays in the working directory, and no picture is large
// enough to make one input slow: a path or a number of maxDigits digits is
// skipped.
bool IsHarmless(const std::string& arg, int maxDigits)
{
    if (arg.find('/') != std::string::npos)
        return false;
    int digits = 0;
    for (char c : arg) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits >= maxDigits)
            return false;
    }
    return true;
}

// An animation draws a picture a frame, and a finer grid multiplies the quads:
// with either, numbers stay below 100.
int MaxDigits(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
        if (arg == "animate" || arg.rfind("--grid", 0) == 0)
            return 3;
    return 4;
}

// Every exit code but 74, standard output or error unwritable.
bool IsExitCode(int code)
{
    for (int known : {ExitOk, ExitMessage, ExitFault, ExitUsage, ExitDataErr, ExitNoInput, ExitCantCreate})
        if (code == known)
            return true;
    return false;
}

const fs::path& WorkDirectory()
{
    static const fs::path dir = fs::temp_directory_path() / ("parasurf-cli-fuzz-" + std::to_string(::getpid()));
    return dir;
}

void RemoveWorkDirectory()
{
    std::error_code ignored;
    fs::remove_all(WorkDirectory(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fs::create_directories(WorkDirectory());
    std::atexit(RemoveWorkDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args = {"parasurf-cli"};
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty())
        args.push_back(arg);
    const int maxDigits = MaxDigits(args);
    for (const std::string& a : args)
        if (!IsHarmless(a, maxDigits))
            return 0;

    // The command runs in the work directory; between inputs the fuzzer
    // writes its corpus in its own.
    const fs::path home = fs::current_path();
    fs::current_path(WorkDirectory());
    std::ostringstream out, err;
    const int code = RunCommandLine(args, out, err);
    // Streams in memory never fail, so 74 would be a fault of the check.
    Require(IsExitCode(code));
    Require(code == ExitOk || !err.str().empty() || !out.str().empty());  // a failure says why
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        const std::string name = entry.path().filename().string();
        // No temporary left behind: one is ".parasurf-" and six letters, so a
        // name the arguments chose themselves is the command's own output.
        const bool named = std::any_of(args.begin(), args.end(),
                                       [&](const std::string& a) { return a.find(name) != std::string::npos; });
        Require(named || name.rfind(".parasurf-", 0) != 0);
        Require(code == ExitOk);  // a failed command writes no file
        fs::remove_all(entry.path());
    }
    fs::current_path(home);
    return 0;
}
