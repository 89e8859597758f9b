#pragma once
// Replacing a file so that a failure never costs the file that was there:
// the new content goes into a temporary file beside the target, is written
// completely, synced and closed, and only then renamed over the target.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>

#include "platform/outcome.h"

// Writes the whole content into the stream it is given. A writer that finds
// it cannot go on sets the stream's badbit (or throws); the file is not
// replaced then.
using TContentWriter = std::function<void(std::ostream&)>;

// Replaces `path` by what `write` produces. A symlink is followed, so the file
// it points to is replaced and the link stays; a target that exists but is not
// a regular file (a directory, a device, a pipe) is refused before anything is
// written. An existing file keeps its permission bits; a new one gets the
// usual 0666 less the umask. On any failure only the temporary file is
// removed, and the error reported is the first one met, not one from the
// cleanup. A failure's message is the sentence "cannot write PATH: REASON".
TOutcome<> WriteFileSafely(const std::string& path, const TContentWriter& write);
TOutcome<> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes);

// The REASON alone of a failure WriteFileSafely gave for `path`, for a caller
// that puts it into a sentence of its own; empty for success.
std::string FailureReason(const TOutcome<>& written, const std::string& path);
