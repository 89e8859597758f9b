#include "platform/signalcleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalCount = 3;

// Room for every frame of the longest animation and then some. The handler
// reads these; they change only while the signals are blocked.
constexpr int Capacity = 4096;
char* Registered[Capacity];
volatile sig_atomic_t RegisteredCount = 0;
struct sigaction Previous[SignalCount];

extern "C" void RemoveAndRaise(int signal)
{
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

void Forget(const std::string& path)
{
    for (sig_atomic_t i = 0; i < RegisteredCount; ++i)
        if (path == Registered[i]) {
            std::free(Registered[i]);
            Registered[i] = Registered[RegisteredCount - 1];
            RegisteredCount = RegisteredCount - 1;
            if (RegisteredCount == 0)
                RestoreHandlers();
            return;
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
