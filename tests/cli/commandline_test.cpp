// parasurf-cli as a whole: what it printed must have arrived, and a
// file-size limit fails a write instead of killing the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>

#include <sys/wait.h>

#include "cli/commandline.h"
#include "clifiles.h"

namespace {

// A stream buffer that takes nothing, like a full disk.
class TFullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenExits74)
{
    const std::vector<std::string> cases[] = {
        {"parasurf-cli", "eval", "r+1"},
        {"parasurf-cli", "--help"},
        {"parasurf-cli", "render", "--size", "8x8", "-o", "-"},
    };
    for (const auto& args : cases) {
        TFullBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(args, out, err), ExitIoError) << args[1];
        EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos) << args[1];
        std::ostringstream okOut;
        std::ostream failingErr(&full);
        EXPECT_EQ(RunCommandLine({"parasurf-cli", "eval"}, okOut, failingErr), ExitIoError) << args[1];
    }
}

// The program itself, through a shell: what a user types.
int RunShell(const std::string& command, std::string& output)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineProgram, ReportsAFullStandardOutput)
{
    const char* cli = std::getenv("PARASURF_CLI");
    if (!cli)
        GTEST_SKIP() << "PARASURF_CLI is not set";
    struct Case {
        const char* args;
        int code;
        const char* err;
    } const cases[] = {
        {"eval 'r+1' >/dev/full", ExitIoError, "cannot write standard output: No space left on device"},
        {"--help >/dev/full", ExitIoError, "cannot write standard output: No space left on device"},
        {"render --size 64x64 -o - >/dev/full", ExitIoError, "cannot write standard output"},
        {"render --size 64x64 -o - | head -c 8 | od -c | head -n 1", ExitOk, "211   P   N   G  \\r  \\n 032  \\n"},
    };
    for (const Case& c : cases) {
        std::string output;
        // Standard error into the pipe first, then standard output where the case says.
        const int code = RunShell(std::string("'") + cli + "' 2>&1 " + c.args, output);
        EXPECT_EQ(code, c.code) << c.args;
        EXPECT_NE(output.find(c.err), std::string::npos) << c.args << ": " << output;
    }
}

// A file-size limit kills a program that writes past it unless SIGXFSZ is
// ignored; parasurf-cli ignores it, so the write fails, is reported, and the
// old picture stays.
TEST_F(CommandLineFiles, FileSizeLimitKeepsTheOldPicture)
{
    const char* cli = std::getenv("PARASURF_CLI");
    if (!cli)
        GTEST_SKIP() << "PARASURF_CLI is not set";
    const std::string old = "P6\n1 1\n255\n\x01\x02\x03";
    std::ofstream(File("good.ppm"), std::ios::binary) << old;
    std::string output;
    const int code = RunShell("ulimit -f 1; '" + std::string(cli) + "' render -o '" + File("good.ppm") + "' 2>&1",
                              output);
    EXPECT_EQ(code, ExitCantCreate) << output;
    EXPECT_EQ(output, "parasurf-cli: cannot write " + File("good.ppm") + ": File too large\n");
    EXPECT_EQ(ReadFile(File("good.ppm")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);
}

} // namespace
