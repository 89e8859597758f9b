#include "platform/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <ostream>
#include <streambuf>
#include <vector>

#include "platform/signalcleanup.h"

namespace {

// A stream buffer over a file descriptor that keeps the first errno of a
// failed write; once one write has failed nothing more is written.
class TDescriptorBuffer : public std::streambuf {
public:
    explicit TDescriptorBuffer(int fd) : Fd(fd), Buffer(1 << 16)
    {
        setp(Buffer.data(), Buffer.data() + Buffer.size());
    }
    int FirstErrno = 0;

protected:
    int_type overflow(int_type c) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain()
    {
        const char* next = pbase();
        while (FirstErrno == 0 && next < pptr()) {
            const ssize_t written = ::write(Fd, next, static_cast<size_t>(pptr() - next));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                FirstErrno = written < 0 ? errno : EIO;
            else
                next += written;
        }
        setp(Buffer.data(), Buffer.data() + Buffer.size());
        return FirstErrno == 0;
    }

    int Fd;
    std::vector<char> Buffer;
};

std::string FailurePrefix(const std::string& path)
{
    return "cannot write " + path + ": ";
}

TOutcome<> Failure(const std::string& path, const std::string& reason)
{
    return TOutcome<>::Failure(FailurePrefix(path) + reason);
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once every symlink on its last component is
// followed. A link whose target does not exist yet names that target, which
// is then created. Returns 0 or the errno that stopped the search.
int FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (static_cast<size_t>(length) >= target.size())
            return ENAMETOOLONG;
        const std::string link(target.data(), static_cast<size_t>(length));
        path = link[0] == '/' ? link : DirectoryOf(path) + "/" + link;
    }
    return ELOOP;
}

mode_t NewFileMode()
{
    // umask can only be read by setting it; the program sets it nowhere else.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether a staged file is synced on its own, or with its set at once.
enum class TStageSync {
    Now,      // a single file: synced before it is closed
    WithSet,  // one file of a set: SyncFileSystems syncs them all together
};

// Writes the content into the open temporary file, gives it the target's
// permissions, syncs and closes it. Returns the first error as a sentence,
// nothing when all went well.
std::optional<std::string> FillTemporary(int fd, const TContentWriter& write, const struct stat* existing,
                                         TStageSync sync)
{
    TDescriptorBuffer buffer(fd);
    std::ostream stream(&buffer);
    write(stream);
    stream.flush();
    if (buffer.FirstErrno != 0)
        return std::strerror(buffer.FirstErrno);
    if (!stream)
        return "the content could not be produced";
    if (existing) {
        // Keeping the owner is only possible for root; anyone else keeps theirs.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())
            (void)::fchown(fd, existing->st_uid, existing->st_gid);
        if (::fchmod(fd, existing->st_mode & 07777) != 0)
            return std::strerror(errno);
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        return std::strerror(errno);
    }
    if (sync == TStageSync::Now && ::fsync(fd) != 0)
        return std::strerror(errno);
    return std::nullopt;
}

// Syncs the file systems that hold these folders, once for each run of the
// same folder: a set of thousands of frames then waits for the disk once,
// not once a frame. Returns the first error as a sentence, nothing when all
// synced.
std::optional<std::string> SyncFileSystems(const std::vector<std::string>& folders)
{
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i > 0 && folders[i] == folders[i - 1])
            continue;
        const int fd = ::open(folders[i].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return std::strerror(errno);
#ifdef __linux__
        const int synced = ::syncfs(fd);
#else
        ::sync();
        const int synced = 0;
#endif
        const int error = errno;
        ::close(fd);
        if (synced != 0)
            return std::strerror(error);
    }
    return std::nullopt;
}

void SyncDirectory(const std::string& directory)
{
    // The rename is done; a directory that cannot be synced does not undo it.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// What a path names, found before anything is written.
struct TTarget {
    std::string Given;      // as the caller named it, for messages
    std::string File;       // with the symlinks of its last component followed
    std::string Directory;  // where the temporary file goes
    bool Exists = false;
    bool Direct = false;    // a device or a pipe: written as it is
    struct stat Info = {};
};

// The target, or why it cannot be written: a folder, something that is not a
// file, or a file the user may not write (refused as cp refuses it, though
// replacing it would only need the folder's permission).
TOutcome<TTarget> Resolve(const std::string& path)
{
    TTarget target;
    target.Given = target.File = path;
    // stat itself, not FollowLinks: /dev/stdout is a link the kernel resolves
    // to a pipe or a terminal that has no name to follow.
    if (::stat(path.c_str(), &target.Info) == 0 && (S_ISCHR(target.Info.st_mode) || S_ISFIFO(target.Info.st_mode))) {
        target.Exists = target.Direct = true;
        return target;
    }
    if (const int error = FollowLinks(target.File); error != 0)
        return TOutcome<TTarget>::Failure(FailurePrefix(path) + std::strerror(error));
    target.Exists = ::stat(target.File.c_str(), &target.Info) == 0;
    std::optional<std::string> reason;
    if (!target.Exists && errno != ENOENT)
        reason = std::strerror(errno);
    else if (target.Exists && S_ISDIR(target.Info.st_mode))
        reason = std::strerror(EISDIR);
    else if (target.Exists && !S_ISREG(target.Info.st_mode))
        reason = "not a regular file";
    else if (target.Exists && ::faccessat(AT_FDCWD, target.File.c_str(), W_OK, AT_EACCESS) != 0)
        reason = std::strerror(errno);
    if (reason)
        return TOutcome<TTarget>::Failure(FailurePrefix(path) + *reason);
    target.Directory = DirectoryOf(target.File);
    return target;
}

// A device or a pipe gets the content as it is made; there is no file to
// keep. A pipe nobody reads is refused rather than waited on for ever.
TOutcome<> WriteDirect(const TTarget& target, const TContentWriter& write)
{
    const int fd = ::open(target.Given.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failure(target.Given, std::strerror(errno));
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    TDescriptorBuffer buffer(fd);
    std::ostream stream(&buffer);
    std::optional<std::string> error;
    try {
        write(stream);
        stream.flush();
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (buffer.FirstErrno != 0)
        error = std::strerror(buffer.FirstErrno);
    else if (!stream)
        error = "the content could not be produced";
    if (::close(fd) != 0 && !error)
        error = std::strerror(errno);
    return error ? Failure(target.Given, *error) : TOutcome<>();
}

// The whole content in a temporary file beside the target, synced and
// closed: its name, or the failure (and then no temporary file).
TOutcome<std::string> Stage(const TTarget& target, const TContentWriter& write,
                            TStageSync sync = TStageSync::Now)
{
    std::string temporary = target.Directory + "/.parasurf-XXXXXX";
    const int fd = MakeTemporary(temporary);
    if (fd < 0)
        return TOutcome<std::string>::Failure(FailurePrefix(target.Given) + std::strerror(errno));
    std::optional<std::string> error;
    try {
        error = FillTemporary(fd, write, target.Exists ? &target.Info : nullptr, sync);
    } catch (...) {
        ::close(fd);
        RemoveTemporary(temporary);
        throw;
    }
    if (::close(fd) != 0 && !error)
        error = std::strerror(errno);
    if (error) {
        RemoveTemporary(temporary);
        return TOutcome<std::string>::Failure(FailurePrefix(target.Given) + *error);
    }
    return temporary;
}

// Renames a staged file into place; the first error wins, the temporary
// file goes either way.
TOutcome<> Commit(const TTarget& target, const std::string& temporary)
{
    if (!RenameTemporary(temporary, target.File)) {
        const int error = errno;
        RemoveTemporary(temporary);
        return Failure(target.Given, std::strerror(error));
    }
    SyncDirectory(target.Directory);
    return {};
}

} // namespace

TOutcome<> CheckWritable(const std::string& path)
{
    const TOutcome<TTarget> target = Resolve(path);
    if (!target.Ok())
        return TOutcome<>::Failure(target.Message());
    const TTarget& found = target.Value();
    const std::string& where = found.Direct ? found.Given : found.Directory;
    struct stat info;
    if (::stat(where.c_str(), &info) != 0)
        return Failure(path, std::strerror(errno));
    if (!found.Direct && !S_ISDIR(info.st_mode))
        return Failure(path, std::strerror(ENOTDIR));
    const int wanted = found.Direct ? W_OK : W_OK | X_OK;
    if (::faccessat(AT_FDCWD, where.c_str(), wanted, AT_EACCESS) != 0)
        return Failure(path, std::strerror(errno));
    return {};
}

TOutcome<> WriteFileSafely(const std::string& path, const TContentWriter& write)
{
    const TOutcome<TTarget> target = Resolve(path);
    if (!target.Ok())
        return TOutcome<>::Failure(target.Message());
    if (target.Value().Direct)
        return WriteDirect(target.Value(), write);
    const TOutcome<std::string> staged = Stage(target.Value(), write);
    if (!staged.Ok())
        return TOutcome<>::Failure(staged.Message());
    return Commit(target.Value(), staged.Value());
}

TOutcome<> WriteFilesSafely(const std::vector<std::string>& paths, const TIndexedWriter& write)
{
    std::vector<std::pair<TTarget, std::string>> staged;
    std::vector<TRename> renames;
    const auto discard = [&staged] {
        for (const auto& [target, temporary] : staged)
            RemoveTemporary(temporary);
    };
    try {
        for (size_t i = 0; i < paths.size(); ++i) {
            const TOutcome<TTarget> target = Resolve(paths[i]);
            if (!target.Ok()) {
                discard();
                return TOutcome<>::Failure(target.Message());
            }
            const TContentWriter one = [&write, i](std::ostream& out) { write(i, out); };
            const TOutcome<> direct = target.Value().Direct ? WriteDirect(target.Value(), one) : TOutcome<>();
            const TOutcome<std::string> temporary =
                target.Value().Direct ? TOutcome<std::string>() : Stage(target.Value(), one, TStageSync::WithSet);
            if (!direct.Ok() || !temporary.Ok()) {
                discard();
                return TOutcome<>::Failure(!direct.Ok() ? direct.Message() : temporary.Message());
            }
            if (!target.Value().Direct)
                staged.emplace_back(target.Value(), temporary.Value());
        }
        std::vector<std::string> folders;
        for (const auto& [target, temporary] : staged) {
            renames.emplace_back(temporary, target.File);
            folders.push_back(target.Directory);
        }
        if (const std::optional<std::string> error = SyncFileSystems(folders)) {
            discard();
            return Failure(paths.front(), *error);
        }
    } catch (...) {
        discard();
        throw;
    }
    // Every file is complete: only now does any old one give way, all of
    // them in one step that a signal does not cut in two.
    const size_t renamed = RenameTemporaries(renames);
    const int error = errno;
    // Each folder once, however many files went into it; a signal
    // that waited for the renames may end the program first, which leaves
    // the set whole all the same.
    for (size_t j = 0; j < renamed; ++j)
        if (j == 0 || staged[j].first.Directory != staged[j - 1].first.Directory)
            SyncDirectory(staged[j].first.Directory);
    if (renamed == renames.size())
        return {};
    for (size_t j = renamed; j < staged.size(); ++j)
        RemoveTemporary(staged[j].second);
    if (renamed == 0 && error == ENOMEM)
        throw std::bad_alloc();
    return Failure(staged[renamed].first.Given, std::strerror(error));
}

TOutcome<> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes)
{
    return WriteFileSafely(path, [bytes](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    });
}

std::string FailureReason(const TOutcome<>& written, const std::string& path)
{
    const std::string& message = written.Message();
    const std::string prefix = FailurePrefix(path);
    if (message.compare(0, prefix.size(), prefix) == 0)
        return message.substr(prefix.size());
    return message;
}
