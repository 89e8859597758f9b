// parasurf-cli as a process of its own: its meshes read by admesh, and its
// writes interrupted by a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "support/tempfolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

class CommandLineProcess : public TTempFolderTest {
protected:
    CommandLineProcess() : TTempFolderTest("parasurf-process-test-") {}
    void SetUp() override
    {
        TTempFolderTest::SetUp();
        const char* cli = std::getenv("PARASURF_CLI");
        if (!cli)
            GTEST_SKIP() << "PARASURF_CLI is not set";
        Cli = cli;
    }
    // Starts parasurf-cli with its output going to `log`.
    pid_t Start(std::vector<std::string> args, const fs::path& log)
    {
        args.insert(args.begin(), Cli);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        if (posix_spawn(&pid, Cli.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    std::string Cli;
};

// The program's hidden temporary files left in a folder.
size_t Temporaries(const fs::path& dir)
{
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        count += entry.path().filename().string().rfind(".parasurf-", 0) == 0 ? 1 : 0;
    return count;
}

// admesh's figures of an STL file, taken as it is: only exactly matching
// edges joined, and the facets' directions checked but nothing else mended.
struct TAdmesh {
    bool Ran = false;
    int Disconnected = -1;  // facets with an open edge, as read
    int Reversed = -1;      // facets admesh had to turn to agree with the rest
    double Volume = NAN;    // signed: negative when wound inward
};

TAdmesh RunAdmesh(const fs::path& stl)
{
    TAdmesh figures;
    std::FILE* pipe = popen(("admesh --exact --normal-directions '" + stl.string() + "' 2>&1").c_str(), "r");
    if (!pipe)
        return figures;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    figures.Ran = pclose(pipe) == 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Total disconnected facets", 0) == 0)
            std::sscanf(line.c_str() + line.find(':') + 1, "%d", &figures.Disconnected);
        if (line.rfind("Facets reversed", 0) == 0)
            std::sscanf(line.c_str() + line.find(':') + 1, "%d", &figures.Reversed);
        if (const size_t at = line.find("Volume   :"); at != std::string::npos)
            figures.Volume = std::atof(line.c_str() + at + 10);
    }
    return figures;
}

// The area of a binary STL, from the floats it holds.
double StlArea(const std::string& bytes)
{
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    double area = 0;
    for (uint32_t t = 0; t < count && 84 + 50 * (t + 1) <= bytes.size(); ++t) {
        float v[9];
        std::memcpy(v, bytes.data() + 84 + 50 * t + 12, sizeof v);
        const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
        const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
        area += std::hypot(uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx) / 2;
    }
    return area;
}

int Wait(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The gallery's closed surfaces come out closed and wound one way throughout,
// with the true area at the plain grid and the true volume, outward, at finer
// ones.
TEST_F(CommandLineProcess, ClosedExamplesPassAdmesh)
{
    if (std::system("command -v admesh >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "admesh is not installed";
    const double pi = 3.14159265358979323846;
    struct Case {
        const char* example;
        const char* grid;
        double area, volume;  // the true ones; 0 where there is none to check
        bool orientable = true;  // a Klein bottle is not: admesh turns facets
    } const cases[] = {
        {"torus", "80x20", 4 * pi * pi * 2, 0},
        {"torus", "160x40", 4 * pi * pi * 2, 2 * pi * pi * 2},
        {"sphere", "80x20", 4 * pi, 0},
        {"sphere", "160x80", 4 * pi, 4 * pi / 3},
        {"torus", "200x100", 0, 2 * pi * pi * 2},
        {"sphere", "200x100", 0, 4 * pi / 3},
        {"klein", "80x20", 0, 0, false},
        {"crosscap", "80x20", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.example) + " at " + c.grid;
        const fs::path stl = Dir / (std::string(c.example) + c.grid + ".stl");
        const pid_t pid = Start({"render", "--example", c.example, "--grid", c.grid, "-o", stl}, Dir / "log");
        ASSERT_GT(pid, 0);
        const int status = Wait(pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << ReadFile(Dir / "log");
        const TAdmesh figures = RunAdmesh(stl);
        EXPECT_TRUE(figures.Ran) << name;
        EXPECT_EQ(figures.Disconnected, 0) << name;
        if (c.orientable) {
            EXPECT_EQ(figures.Reversed, 0) << name;
        }
        if (c.area > 0) {
            EXPECT_NEAR(StlArea(ReadFile(stl)), c.area, 0.005 * c.area) << name;
        }
        if (c.volume > 0) {
            EXPECT_NEAR(figures.Volume, c.volume, 0.01 * c.volume) << name;
        }
    }
}

// SIGTERM in the middle of writing a large mesh: the program ends as the
// signal ends it, and its temporary file goes with it. A machine fast enough
// to finish first gets another try.
TEST_F(CommandLineProcess, ASignalDuringAWriteLeavesNoTemporary)
{
    const fs::path folder = Dir / "out";
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t pid = Start({"render", "--grid", "1000x1000", "-o", (folder / "x.stl").string()}, Dir / "log");
        ASSERT_GT(pid, 0);
        // Poll for the temporary file, for at most a minute.
        int status = 0;
        bool ended = false;
        for (int poll = 0; poll < 60000 && !ended && Temporaries(folder) == 0; ++poll) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (ended)
            continue;
        ::kill(pid, SIGTERM);
        status = Wait(pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            continue;  // it had finished already
        caught = true;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
        EXPECT_EQ(Temporaries(folder), 0u);
        EXPECT_FALSE(fs::exists(folder / "x.stl"));
    }
    EXPECT_TRUE(caught) << "the write always finished before the signal";
}

// A folder that is not there fails before any drawing: a formula that would
// end the drawing with its own message (exit 1) is never reached.
TEST_F(CommandLineProcess, AMissingFolderFailsBeforeTheDrawing)
{
    struct Case {
        std::vector<std::string> args;
        std::string file;
    } const cases[] = {
        {{"render", "--fz", "s/0", "-o"}, "missing/x.png"},
        {{"render", "--fz", "s/0", "-o"}, "missing/x.stl"},
        {{"animate", "--fz", "s/0", "--frames", "3", "-o"}, "missing/%d.png"},
        {{"animate", "--fz", "s/0", "--frames", "3", "-o"}, "missing/a.webp"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back((Dir / c.file).string());
        const pid_t pid = Start(args, Dir / "log");
        ASSERT_GT(pid, 0);
        const int status = Wait(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 73) << c.file;
        EXPECT_NE(ReadFile(Dir / "log").find("No such file or directory"), std::string::npos) << c.file;
        EXPECT_FALSE(fs::exists(Dir / "missing")) << c.file;
    }
}

} // namespace
