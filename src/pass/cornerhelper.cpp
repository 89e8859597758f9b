#include "pass/cornerhelper.h"

// The web page's build may have no threads at all; there every batch runs on
// the one thread there is.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

bool ShareWithHelper(size_t, const std::function<void(size_t, size_t)>&)
{
    return false;
}

#else

#include <pthread.h>

#include <algorithm>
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

// A batch handed out piece by piece: a piece is a thirty-second of it, so
// the side that ends first waits at most that long for the other.
class TPieces {
public:
    TPieces(size_t count, const std::function<void(size_t, size_t)>& part)
        : Count(count), Size(std::max<size_t>(1, count / 32)), Part(part)
    {
    }

    void Work()
    {
        try {
            for (size_t first = Next.fetch_add(Size); first < Count; first = Next.fetch_add(Size))
                Part(first, std::min(first + Size, Count));
        } catch (...) {
            Next = Count;
            throw;
        }
    }

private:
    const size_t Count, Size;
    const std::function<void(size_t, size_t)>& Part;
    std::atomic<size_t> Next = 0;
};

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

    void Share(TPieces& pieces)
    {
        {
            const std::lock_guard lock(Mutex);
            // The extended precision and the rounding of long double
            // arithmetic are settings of each thread's arithmetic unit: the
            // helper takes the asking thread's for each batch, so that its
            // results are the very ones this thread would get.
            std::fegetenv(&Arithmetic);
            Job = &pieces;
            Begun = false;
            Failure = nullptr;
        }
        Wake.notify_one();
        std::exception_ptr myFailure;
        try {
            pieces.Work();
        } catch (...) {
            myFailure = std::current_exception();
        }
        std::unique_lock lock(Mutex);
        if (Begun)
            Done.wait(lock, [this] { return Job == nullptr; });
        else
            Job = nullptr;  // every piece is done; the helper never came for one
        // Only a lack of memory gets here; this thread's leaves first.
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
            Wake.wait(lock, [this] { return Job != nullptr && !Begun; });
            TPieces* job = Job;
            Begun = true;
            std::fesetenv(&Arithmetic);
            lock.unlock();
            std::exception_ptr failure;
            try {
                job->Work();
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
    TPieces* Job = nullptr;  // the batch being shared, null when there is none
    bool Begun = false;      // whether the helper has taken up Job
    std::exception_ptr Failure;
    std::fenv_t Arithmetic{};
    std::thread Thread;
};

} // namespace

bool ShareWithHelper(size_t count, const std::function<void(size_t, size_t)>& part)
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
    TPieces pieces(count, part);
    helper.Share(pieces);
    return true;
}

#endif
