// The cleanup on a signal, seen from a child process that the signal ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/safefile.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

class SignalCleanup : public TTempFolderTest {
protected:
    SignalCleanup() : TTempFolderTest("parasurf-signalcleanup-test-") {}
};

// SIGTERM taken by another thread while a set of files is renamed into place
// (a desktop program has many threads; the renaming one holds the signals
// back): the handler there holds it until the renames are done, and then it
// ends the program, so every file is new and no temporary is left.
TEST_F(SignalCleanup, ASignalOnAnotherThreadFinishesTheRenames)
{
    constexpr size_t Files = 1000;
    std::vector<std::string> paths;
    for (size_t i = 0; i < Files; ++i) {
        paths.push_back((Dir / (std::to_string(i) + ".png")).string());
        std::ofstream(paths.back()) << "old";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The moment: the first file renamed into place.
        std::thread watcher([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (ReadFile(paths[0]) != "new" && std::chrono::steady_clock::now() < until) {
            }
            ::kill(::getpid(), SIGTERM);
        });
        const bool written = WriteFilesSafely(paths, [](size_t, std::ostream& out) { out << "new"; }).Ok();
        watcher.join();
        ::_exit(written ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    size_t fresh = 0, entries = 0;
    for (const std::string& path : paths)
        fresh += ReadFile(path) == "new" ? 1 : 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir))
        ++entries;
    EXPECT_EQ(fresh, Files);
    EXPECT_EQ(entries, Files) << "temporary files were left";
}

} // namespace
