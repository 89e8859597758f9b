/*
 * Tests WriteFileSafely, WriteFilesSafely and CheckWritable against real files in a fresh
 * temporary folder for each test. Each test sets up old content, links, modes or special files,
 * calls the writer, and then checks content, modes, file types and the folder's listing; the
 * listing catches temporary files left behind. Failures that need a file-size limit or a change of
 * user run in a forked child through WriteInChild, which passes the error text back over a pipe.
 * That way the limit and the dropped privileges never reach the test process.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>

#include "platform/safefile.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Starting content of a target; finding it unchanged afterwards shows that a failed write replaced
// nothing.
const std::string OldContent = "P6\n2 1\n255\n\x01\x02\x03\x04\x05\x06";

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Collects the entry names in dir as a set, so comparing listings ignores order and still catches
// any extra entry, such as a left-over temporary.
std::set<std::string> Names(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t Permissions(const fs::path& path)
{
    struct stat info;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type; a failed stat yields 0.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class SafeFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name goes into the folder name, so each test works in a folder of its
        // own.
        Dir = MakeTempFolder("parasurf-safefile-" +
                             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-");
        fs::permissions(Dir, fs::perms(0755));
    }
    void TearDown() override
    {
        // A case may leave the folder at 0555; restoring 0755 first lets remove_all delete its
        // entries when not running as root.
        fs::permissions(Dir, fs::perms(0755));
        fs::remove_all(Dir);
    }
    fs::path Dir;
};

// Root writes wherever it likes, so every write below runs as an ordinary
// user: a read-only directory then shows as one, and a writer that wrongly
// replaced a device could not touch the system's own.
const passwd* OrdinaryUser()
{
    // Null when not running as root; the callers then leave ownership and the user as they are.
    return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
}

void BecomeOrdinaryUser()
{
    if (::geteuid() != 0)
        return;
    const passwd* nobody = OrdinaryUser();
    // The group is set first, while still root, because once setuid has given up root, setgid is
    // no longer allowed. Any failure ends the child with status 3, which WriteInChild reports as a
    // child that did not finish.
    if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
        ::_exit(3);
}

// Runs the write in a child process, so that a file-size limit or a change
// of user stays there, and returns the error the child saw.
std::string WriteInChild(const std::string& path, const std::string& content,
                         const std::function<void()>& prepare)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // prepare runs before the user changes, so it acts with the rights of the test process.
        prepare();
        BecomeOrdinaryUser();
        // On success the message is empty, so the parent reads nothing. Ending with _exit skips
        // the exit handlers and stream flushing the child inherited from the test process.
        const std::string error =
            WriteFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size())).Message();
        (void)!::write(pipeEnds[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent closed its own write end above, so this loop reaches end of file once the child
    // has exited and its end is closed as well.
    std::string error;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal, or one that exited with 3 after a failed change of user, is
    // reported in place of any partial message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child did not finish";
    return error;
}

void LimitFileSize()
{
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // child; the 100000-byte content is far past the 4096-byte limit.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(SafeFile, FailedWritesLeaveTheOldFileAndNoTemporary)
{
    // A user-mode emulator does not carry the file-size limit's failure
    // through to the program: the write past the limit spins instead.
    if (std::getenv("PARASURF_EMULATED"))
        GTEST_SKIP() << "file-size limits are not emulated";
    // One failure setup: setUp prepares the folder and returns the path to write, inChild runs in
    // the child before the write, and reason is the error text expected after the path.
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> setUp;  // returns the target
        std::function<void()> inChild;
        const char* reason;
    } const cases[] = {
        {"file-size limit",
         [](const fs::path& dir) { return dir / "good.ppm"; }, LimitFileSize, "File too large"},
        {"read-only directory",
         [](const fs::path& dir) {
             fs::permissions(dir, fs::perms(0555));
             return dir / "good.ppm";
         },
         [] {}, "Permission denied"},
        {"directory as the target",
         [](const fs::path& dir) {
             fs::create_directory(dir / "pictures");
             return dir / "pictures";
         },
         [] {}, "Is a directory"},
        // A device is written as it is, so its own error is the one seen.
        {"/dev/full behind a symlink",
         [](const fs::path& dir) {
             fs::create_symlink("/dev/full", dir / "full.ppm");
             return dir / "full.ppm";
         },
         [] {}, "No space left on device"},
        {"/dev/full as the target", [](const fs::path&) { return fs::path("/dev/full"); }, [] {},
         "No space left on device"},
        // Nobody reads this pipe: refused, not waited on.
        {"a pipe as the target",
         [](const fs::path& dir) {
             ::mkfifo((dir / "pipe.ppm").c_str(), 0644);
             // The mode given to mkfifo passes through the umask, so it is set again here to let
             // the child's user open the pipe for writing.
             fs::permissions(dir / "pipe.ppm", fs::perms(0666));
             return dir / "pipe.ppm";
         },
         [] {}, "No such device or address"},
        {"a write-protected file",
         [](const fs::path& dir) {
             fs::permissions(dir / "good.ppm", fs::perms(0444));
             return dir / "good.ppm";
         },
         [] {}, "Permission denied"},
    };
    const std::string content(100000, 'n');
    for (const Case& c : cases) {
        // Each case starts from a fresh folder, since earlier cases change its mode or leave a
        // directory, link or pipe in it.
        fs::permissions(Dir, fs::perms(0755));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        if (const passwd* user = OrdinaryUser()) {
            // Under root, the folder goes to the user the child becomes, so only the case's own
            // change, such as mode 0555, can stop the write.
            ASSERT_EQ(::chown(Dir.c_str(), user->pw_uid, user->pw_gid), 0);
        }
        WriteFile(Dir / "good.ppm", OldContent);
        // The user's own file: only its mode may keep them from writing it.
        if (const passwd* user = OrdinaryUser()) {
            ASSERT_EQ(::chown((Dir / "good.ppm").c_str(), user->pw_uid, user->pw_gid), 0);
        }
        const fs::path target = c.setUp(Dir);
        // The listing and the target's type, taken without following links, are recorded before
        // the write and must match after it. So the write may neither leave a temporary nor
        // replace a link, device, directory or pipe.
        const std::set<std::string> before = Names(Dir);
        const fs::file_type kind = fs::symlink_status(target).type();
        const std::string error = WriteInChild(target.string(), content, c.inChild);
        EXPECT_EQ(error, "cannot write " + target.string() + ": " + c.reason) << c.name;
        // good.ppm is checked in every case, including those whose target lies elsewhere, such as
        // /dev/full.
        EXPECT_EQ(ReadFile(Dir / "good.ppm"), OldContent) << c.name;
        EXPECT_EQ(Names(Dir), before) << c.name << ": a temporary file was left";
        EXPECT_EQ(fs::symlink_status(target).type(), kind) << c.name;
    }
}

TEST_F(SafeFile, ReplacesContentKeepingPermissionsAndLinks)
{
    struct Case {
        const char* name;
        const char* path;     // what the caller names
        const char* written;  // the regular file that receives the content
        mode_t mode;          // of the written file afterwards
    } const cases[] = {
        {"existing file keeps its mode", "kept.ppm", "kept.ppm", 0640},
        {"symlink replaces its target", "link.ppm", "real.ppm", 0604},
        {"dangling symlink creates its target", "dangling.ppm", "later.ppm", 0666 & ~0022},
        {"new file", "new.ppm", "new.ppm", 0666 & ~0022},
    };
    // A fixed umask of 0022 makes a new file's mode predictable: 0666 & ~0022 is 0644.
    const mode_t oldMask = ::umask(0022);
    WriteFile(Dir / "kept.ppm", OldContent);
    fs::permissions(Dir / "kept.ppm", fs::perms(0640));
    WriteFile(Dir / "real.ppm", OldContent);
    fs::permissions(Dir / "real.ppm", fs::perms(0604));
    // link.ppm points at its target relative to its own folder; dangling.ppm points by full path
    // to a file that does not exist yet.
    fs::create_symlink("real.ppm", Dir / "link.ppm");
    fs::create_symlink(Dir / "later.ppm", Dir / "dangling.ppm");
    // The cases run in order on one folder. The content and mode are checked on the file that
    // receives the content; a named link stays a link.
    for (const Case& c : cases) {
        const std::string content = std::string("new content of ") + c.name;
        const TOutcome<> result = WriteFileSafely(
            (Dir / c.path).string(), std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
        EXPECT_TRUE(result.Ok()) << c.name << ": " << result.Message();
        EXPECT_EQ(ReadFile(Dir / c.written), content) << c.name;
        EXPECT_EQ(Permissions(Dir / c.written), c.mode) << c.name;
    }
    ::umask(oldMask);
    EXPECT_TRUE(fs::is_symlink(Dir / "link.ppm"));
    EXPECT_TRUE(fs::is_symlink(Dir / "dangling.ppm"));
    // The listing shows that later.ppm was created through the dangling link and that no
    // temporaries remain.
    EXPECT_EQ(Names(Dir), (std::set<std::string>{"kept.ppm", "real.ppm", "link.ppm", "dangling.ppm",
                                                 "later.ppm", "new.ppm"}));
}

TEST_F(SafeFile, AWriterThatFailsReplacesNothing)
{
    struct Case {
        const char* name;
        TContentWriter write;
        bool throws;
    } const cases[] = {
        {"stream marked bad", [](std::ostream& out) { out << "half"; out.setstate(std::ios::badbit); }, false},
        {"exception", [](std::ostream& out) { out << "half"; throw std::runtime_error("stop"); }, true},
    };
    const fs::path target = Dir / "good.ppm";
    for (const Case& c : cases) {
        WriteFile(target, OldContent);
        bool thrown = false;
        // In the throwing case the exception leaves WriteFileSafely, so the expectation inside is
        // never reached; the old content and the listing are still checked below.
        try {
            EXPECT_FALSE(WriteFileSafely(target.string(), c.write).Ok()) << c.name;
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.throws) << c.name;
        EXPECT_EQ(ReadFile(target), OldContent) << c.name;
        EXPECT_EQ(Names(Dir), std::set<std::string>{"good.ppm"}) << c.name;
    }
}

TEST_F(SafeFile, FailureReasonIsTheMessageWithoutThePath)
{
    struct Case {
        const char* name;
        const char* folder;  // made inside the test's directory; the target
        const char* reason;
    } const cases[] = {
        {"plain name", "pictures", "Is a directory"},
        {"name holding the separator", "a: b", "Is a directory"},
    };
    for (const Case& c : cases) {
        const fs::path target = Dir / c.folder;
        fs::create_directory(target);
        const TOutcome<> written = WriteFileSafely(target.string(), std::span<const uint8_t>());
        EXPECT_EQ(written.Message(), "cannot write " + target.string() + ": " + c.reason) << c.name;
        // For the folder "a: b" the message is "cannot write <dir>/a: b: Is a directory", so
        // taking the text after the first ": " would give "b: Is a directory". FailureReason is
        // given the path and has to return only the reason.
        EXPECT_EQ(FailureReason(written, target.string()), c.reason) << c.name;
    }
    // A successful write has no reason, which shows as the empty string.
    EXPECT_EQ(FailureReason(WriteFileSafely((Dir / "fine.ppm").string(), std::span<const uint8_t>()),
                            (Dir / "fine.ppm").string()),
              "");
}

// A set of files is one file: the third failing leaves the first two as
// they were, and no temporary file.
TEST_F(SafeFile, ASetIsWrittenWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        size_t failing;  // the file whose content cannot be made; 3: none
    } const cases[] = {{"the first fails", 0}, {"the third fails", 2}, {"all are written", 3}};
    for (const Case& c : cases) {
        std::vector<std::string> paths;
        for (const char* name : {"0.png", "1.png", "2.png"})
            paths.push_back((Dir / name).string());
        WriteFile(Dir / "0.png", OldContent);
        WriteFile(Dir / "1.png", "one");
        // 2.png is absent before each case, so a failed set must not create it and a whole set
        // must.
        fs::remove(Dir / "2.png");
        const TOutcome<> written = WriteFilesSafely(paths, [&](size_t index, std::ostream& out) {
            out << "new " << index;
            // Setting badbit on one stream marks the content of that file as failed.
            if (index == c.failing)
                out.setstate(std::ios::badbit);
        });
        const bool whole = c.failing == 3;
        EXPECT_EQ(written.Ok(), whole) << c.name;
        EXPECT_EQ(ReadFile(Dir / "0.png"), whole ? "new 0" : OldContent) << c.name;
        EXPECT_EQ(ReadFile(Dir / "1.png"), whole ? "new 1" : "one") << c.name;
        EXPECT_EQ(fs::exists(Dir / "2.png"), whole) << c.name;
        // A failed set leaves only 0.png and 1.png, and a whole one adds 2.png, so any other count
        // means a left-over temporary.
        EXPECT_EQ(Names(Dir).size(), whole ? 3u : 2u) << c.name << ": a temporary file was left";
    }
}

// What a long job checks before it starts is what the write would refuse.
TEST_F(SafeFile, CheckWritableTellsBeforeTheWork)
{
    WriteFile(Dir / "plain", OldContent);
    fs::create_directory(Dir / "folder");
    struct Case {
        const char* name;
        std::string path;
        const char* reason;  // empty: writable
    } const cases[] = {
        {"a new file", (Dir / "new.png").string(), ""},
        {"an existing file", (Dir / "plain").string(), ""},
        {"a device", "/dev/null", ""},
        {"a missing folder", (Dir / "missing" / "x.png").string(), "No such file or directory"},
        {"a file as the folder", (Dir / "plain" / "x.png").string(), "Not a directory"},
        {"a folder as the file", (Dir / "folder").string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        const TOutcome<> ready = CheckWritable(c.path);
        // An empty reason expects an empty message; otherwise the same "cannot write <path>:
        // <reason>" text that the write itself gives.
        const std::string expected = *c.reason ? "cannot write " + c.path + ": " + c.reason : "";
        EXPECT_EQ(ready.Message(), expected) << c.name;
    }
    // Checking creates nothing: new.png must not appear.
    EXPECT_EQ(Names(Dir), (std::set<std::string>{"plain", "folder"}));
}

// A pipe with a reader gets the content as it is; the pipe stays a pipe.
TEST_F(SafeFile, WritesIntoAPipeDirectly)
{
    const fs::path pipe = Dir / "pipe.ppm";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The reader is opened first and without blocking, so the open returns at once and the later
    // write finds a reader.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TOutcome<> written = WriteFileSafely(
        pipe.string(), std::span(reinterpret_cast<const uint8_t*>(OldContent.data()), OldContent.size()));
    EXPECT_TRUE(written.Ok()) << written.Message();
    // The buffer has room for 16 bytes more than expected, so any extra content would show in the
    // comparison.
    std::string got(OldContent.size() + 16, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    ::close(reader);
    // A failed read returns -1, which is clamped to 0 so that an empty string is compared and the
    // expectation fails, rather than substr throwing.
    EXPECT_EQ(got.substr(0, static_cast<size_t>(std::max<ssize_t>(n, 0))), OldContent);
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(Names(Dir), (std::set<std::string>{"pipe.ppm"}));
}

} // namespace
