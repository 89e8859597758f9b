#include "pass/cornerhelper.h"

// The web page's build may have no threads at all; there every batch runs on
// the one thread there is.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

bool ShareWithHelper(const std::function<void()>&, const std::function<void()>&)
{
    return false;
}

#else

#include <pthread.h>

#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// A child forked after the helper started has no helper (fork copies only the
// forking thread), only the memory of one: it runs every batch alone.
std::atomic<bool> Forked = false;

class THelper {
public:
    THelper()
    {
        pthread_atfork(nullptr, nullptr, [] { Forked = true; });
        try {
            Thread = std::thread([this] { Serve(); });
        } catch (const std::system_error&) {
            // No thread to be had: every batch stays on the asking thread.
        }
    }

    bool Running() const { return Thread.joinable() && !Forked; }

    void Share(const std::function<void()>& mine, const std::function<void()>& theirs)
    {
        {
            const std::lock_guard lock(Mutex);
            // The extended precision and the rounding of long double
            // arithmetic are settings of each thread's arithmetic unit: the
            // helper takes the asking thread's for each batch, so that its
            // results are the very ones this thread would get.
            std::fegetenv(&Arithmetic);
            Job = &theirs;
            Failure = nullptr;
        }
        Wake.notify_one();
        std::exception_ptr myFailure;
        try {
            mine();
        } catch (...) {
            myFailure = std::current_exception();
        }
        std::unique_lock lock(Mutex);
        Done.wait(lock, [this] { return Job == nullptr; });
        // Only a lack of memory gets here; it leaves as it would have here,
        // this thread's first as this thread's part comes first.
        if (myFailure)
            std::rethrow_exception(myFailure);
        if (Failure)
            std::rethrow_exception(Failure);
    }

    // One batch at a time: a second pass asking at once runs on its own.
    std::mutex InUse;

private:
    void Serve()
    {
        std::unique_lock lock(Mutex);
        for (;;) {
            Wake.wait(lock, [this] { return Job != nullptr; });
            const std::function<void()>* job = Job;
            std::fesetenv(&Arithmetic);
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*job)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            Failure = failure;
            Job = nullptr;
            Done.notify_one();
        }
    }

    std::mutex Mutex;
    std::condition_variable Wake, Done;
    const std::function<void()>* Job = nullptr;  // the batch the helper runs, null when idle
    std::exception_ptr Failure;
    std::fenv_t Arithmetic{};
    std::thread Thread;
};

} // namespace

bool ShareWithHelper(const std::function<void()>& mine, const std::function<void()>& theirs)
{
    // Asked once: the answer may cost a file read each time.
    static const unsigned Cores = std::thread::hardware_concurrency();
    if (Cores <= 1)
        return false;
    // Never destroyed: the helper waits for work until the process ends, so
    // that leaving the program never waits for it (nor, in a forked child,
    // for a thread that is not there).
    static THelper& helper = *new THelper;
    if (!helper.Running())
        return false;
    const std::unique_lock inUse(helper.InUse, std::try_to_lock);
    if (!inUse.owns_lock())
        return false;
    helper.Share(mine, theirs);
    return true;
}

#endif
