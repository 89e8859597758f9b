#pragma once
// The second thread of the corners' evaluations. It is started once, at the
// first batch worth sharing, and then waits for batch after batch: starting a
// thread per batch cost more than the batch gained where starting threads is
// slow (about 1.5 ms each under an emulator, where a batch of four
// milliseconds is only a few dozen points). Internal to the pass.
#include <functional>

// Runs mine on this thread and theirs on the helper, under this thread's
// arithmetic settings, and returns when both are done; an exception of theirs
// leaves here as it would have from this thread. Gives false, having run
// neither, when there is no helper to share with: a machine of one core, a
// build without threads (the web page's), a thread that could not be
// started, or the helper busy with another pass's batch.
bool ShareWithHelper(const std::function<void()>& mine, const std::function<void()>& theirs);
