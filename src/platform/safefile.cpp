#include "platform/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <vector>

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

// Writes the content into the open temporary file, gives it the target's
// permissions, syncs and closes it. Returns the first error as a sentence.
std::string FillTemporary(int fd, const TContentWriter& write, const struct stat* existing)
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
    if (::fsync(fd) != 0)
        return std::strerror(errno);
    return {};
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

} // namespace

TOutcome<> WriteFileSafely(const std::string& path, const TContentWriter& write)
{
    std::string target = path;
    if (const int error = FollowLinks(target); error != 0)
        return Failure(path, std::strerror(error));
    struct stat info;
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT)
        return Failure(path, std::strerror(errno));
    if (exists && S_ISDIR(info.st_mode))
        return Failure(path, std::strerror(EISDIR));
    if (exists && !S_ISREG(info.st_mode))
        return Failure(path, "not a regular file");

    const std::string directory = DirectoryOf(target);
    std::string temporary = directory + "/.parasurf-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Failure(path, std::strerror(errno));
    std::string error;
    try {
        error = FillTemporary(fd, write, exists ? &info : nullptr);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0 && error.empty())
        error = std::strerror(errno);
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = std::strerror(errno);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return Failure(path, error);
    }
    SyncDirectory(directory);
    return {};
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
