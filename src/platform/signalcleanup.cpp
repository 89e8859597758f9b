#include "platform/signalcleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalCount = 3;

// Room for every frame of the longest animation and then some. The handler
// reads these; they change only while the signals are blocked.
constexpr int Capacity = 4096;
char* Registered[Capacity];
volatile sig_atomic_t RegisteredCount = 0;
struct sigaction Previous[SignalCount];
// While a set is renamed into place: a signal that another thread takes
// meanwhile is held here, and the renaming thread raises it again once the
// last rename is done. Lock-free atomics are safe in a handler.
std::atomic<bool> Committing = false;
std::atomic<int> HeldSignal = 0;

extern "C" void RemoveAndRaise(int signal)
{
    // Held first, then the set looked at: the renaming thread clears
    // Committing before it looks for a held signal, so either it finds
    // this one or this handler finds the set done.
    HeldSignal = signal;
    if (Committing)
        return;
    HeldSignal = 0;
    for (sig_atomic_t i = 0; i < RegisteredCount; ++i)
        ::unlink(Registered[i]);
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
    Registered[RegisteredCount] = copy;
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
    for (sig_atomic_t i = kept; i < count; ++i)
        std::free(Registered[i]);
    if (count > 0 && kept == 0)
        RestoreHandlers();
}

void Forget(const std::string& path)
{
    bool found = false;
    ForgetWhere([&](const char* entry) { return !found && (found = path == entry); });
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
    try {
        for (size_t i = 0; i < renames.size(); ++i)
            index.emplace(renames[i].first, i);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return 0;
    }
    Committing = true;
    size_t done = 0;
    while (done < renames.size() && ::rename(renames[done].first.c_str(), renames[done].second.c_str()) == 0)
        ++done;
    const int error = errno;
    ForgetWhere([&](const char* entry) {
        const auto found = index.find(entry);
        return found != index.end() && found->second < done;
    });
    Committing = false;
    // A signal held meanwhile comes again to this thread, which takes it
    // once the signals are let through: by the handler while temporaries
    // are left, else by what the signal did before.
    if (const int held = HeldSignal.exchange(0); held != 0)
        ::raise(held);
    errno = error;
    return done;
}
