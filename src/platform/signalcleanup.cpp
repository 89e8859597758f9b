#include "platform/signalcleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <span>
#include <unordered_map>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalCount = 3;

// A registered temporary file, and while it is being renamed into place
// with its set, the target it replaces.
struct TRegistered {
    char* Temporary;
    char* Target;
};

// Room for every frame of the longest animation and then some. The handler
// reads these; they change only while the signals are blocked.
constexpr int Capacity = 4096;
TRegistered Registered[Capacity];
volatile sig_atomic_t RegisteredCount = 0;
struct sigaction Previous[SignalCount];

extern "C" void RemoveAndRaise(int signal)
{
    // A set being renamed into place is finished, not undone: the renames
    // left take moments, and its old files are gone in part already.
    for (sig_atomic_t i = 0; i < RegisteredCount; ++i) {
        if (Registered[i].Target)
            ::rename(Registered[i].Temporary, Registered[i].Target);
        else
            ::unlink(Registered[i].Temporary);
    }
    // The default action, not ours, is what the signal now meets: it stays
    // blocked until this handler returns and then ends the program with the
    // status a shell reports for it.
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(signal, &plain, nullptr);
    ::raise(signal);
}

void InstallHandlers()
{
    struct sigaction ours = {};
    ours.sa_handler = RemoveAndRaise;
    sigemptyset(&ours.sa_mask);
    for (int signal : Signals)
        sigaddset(&ours.sa_mask, signal);
    for (int i = 0; i < SignalCount; ++i) {
        ::sigaction(Signals[i], &ours, &Previous[i]);
        // A signal the user chose to ignore (nohup) stays ignored.
        if (Previous[i].sa_handler == SIG_IGN)
            ::sigaction(Signals[i], &Previous[i], nullptr);
    }
}

void RestoreHandlers()
{
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(Signals[i], &Previous[i], nullptr);
}

// Blocks the three signals for its lifetime, keeping errno as it was found
// when it ends.
class TSignalsBlocked {
public:
    TSignalsBlocked()
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : Signals)
            sigaddset(&blocked, signal);
        ::pthread_sigmask(SIG_BLOCK, &blocked, &Old);
    }
    ~TSignalsBlocked()
    {
        const int saved = errno;
        ::pthread_sigmask(SIG_SETMASK, &Old, nullptr);
        errno = saved;
    }

private:
    sigset_t Old;
};

void Register(const std::string& path)
{
    if (RegisteredCount == Capacity)
        return;  // left for the caller's own cleanup alone
    char* copy = ::strdup(path.c_str());
    if (!copy)
        return;
    if (RegisteredCount == 0)
        InstallHandlers();
    Registered[RegisteredCount] = {copy, nullptr};
    RegisteredCount = RegisteredCount + 1;
}

// Forgets every registered file that `drop` picks, in one pass. The dropped
// ones are moved past the count before they are freed: a handler running on
// another thread meanwhile meets only paths that are still whole.
template <typename TPick>
void ForgetWhere(const TPick& drop)
{
    const sig_atomic_t count = RegisteredCount;
    sig_atomic_t kept = 0;
    for (sig_atomic_t i = 0; i < count; ++i)
        if (!drop(Registered[i]))
            std::swap(Registered[kept++], Registered[i]);
    RegisteredCount = kept;
    for (sig_atomic_t i = kept; i < count; ++i) {
        std::free(Registered[i].Temporary);
        std::free(Registered[i].Target);
    }
    if (count > 0 && kept == 0)
        RestoreHandlers();
}

void Forget(const std::string& path)
{
    bool found = false;
    ForgetWhere([&](const TRegistered& entry) { return !found && (found = path == entry.Temporary); });
}

// Gives each registered temporary of the set its target; false (and no
// target given) when memory runs out.
bool MarkTargets(const std::vector<TRename>& renames)
{
    std::unordered_map<std::string, const std::string*> targets;
    for (const TRename& rename : renames)
        targets.emplace(rename.first, &rename.second);
    for (sig_atomic_t i = 0; i < RegisteredCount; ++i) {
        const auto found = targets.find(Registered[i].Temporary);
        if (found == targets.end())
            continue;
        char* target = ::strdup(found->second->c_str());
        if (!target) {
            for (sig_atomic_t j = 0; j < i; ++j) {
                std::free(Registered[j].Target);
                Registered[j].Target = nullptr;
            }
            return false;
        }
        Registered[i].Target = target;
    }
    return true;
}

// The renames are done: each folder they went into synced once, so that
// they last through a crash. A folder that cannot be synced, or memory too
// short to list the folders, does not undo them.
void SyncFolders(std::span<const TRename> renames)
{
    std::set<std::string> folders;
    try {
        for (const TRename& rename : renames) {
            const size_t slash = rename.second.rfind('/');
            folders.insert(slash == std::string::npos ? "." : slash == 0 ? "/" : rename.second.substr(0, slash));
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            (void)::fsync(fd);
            ::close(fd);
        }
    }
}

} // namespace

int MakeTemporary(std::string& pattern)
{
    TSignalsBlocked blocked;
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
        const int saved = errno;
        Register(pattern);
        errno = saved;
    }
    return fd;
}

void RemoveTemporary(const std::string& temporary)
{
    TSignalsBlocked blocked;
    ::unlink(temporary.c_str());
    Forget(temporary);
}

bool RenameTemporary(const std::string& temporary, const std::string& target)
{
    TSignalsBlocked blocked;
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    Forget(temporary);
    return true;
}

size_t RenameTemporaries(const std::vector<TRename>& renames)
{
    TSignalsBlocked blocked;
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < renames.size(); ++i)
        index.emplace(renames[i].first, i);
    if (!MarkTargets(renames)) {
        errno = ENOMEM;
        return 0;
    }
    size_t done = 0;
    while (done < renames.size() && ::rename(renames[done].first.c_str(), renames[done].second.c_str()) == 0)
        ++done;
    const int error = errno;
    if (done > 0)
        SyncFolders(std::span(renames).first(done));
    // The ones renamed are forgotten; the rest are plain temporaries again,
    // removed by a signal instead of renamed.
    ForgetWhere([&](TRegistered& entry) {
        const auto found = index.find(entry.Temporary);
        if (found == index.end())
            return false;
        if (found->second < done)
            return true;
        std::free(entry.Target);
        entry.Target = nullptr;
        return false;
    });
    errno = error;
    return done;
}
