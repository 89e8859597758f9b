#pragma once
// The second thread of the corners' evaluations. It is started once, at the
// first batch worth sharing, and then waits for batch after batch: starting a
// thread per batch cost more than the batch gained where starting threads is
// slow (about 1.5 ms each under an emulator, where a batch of four
// milliseconds is only a few dozen points). Internal to the pass.
#include <cstddef>
#include <functional>

// Runs part over [0, count) in pieces, each piece once, on this thread and on
// the helper, under this thread's arithmetic settings, and returns when all
// are done. The two take pieces as they come free, so a helper that waits for
// a core on a busy machine leaves its share to this thread instead of
// holding it; one that has not begun when the pieces run out is not waited
// for. An exception leaves here once the other side's piece is done, this
// thread's first; no piece is begun after one. Gives false, having run
// nothing, when there is no helper to share with: a machine of one core, a
// build without threads (the web page's), a thread that could not be
// started, or the helper busy with another pass's batch.
bool ShareWithHelper(size_t count, const std::function<void(size_t first, size_t last)>& part);
