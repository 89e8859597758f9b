#pragma once
// Replacing a file so that a failure never costs the file that was there:
// the new content goes into a temporary file beside the target, is written
// completely, synced and closed, and only then renamed over the target.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "platform/outcome.h"

// Writes the whole content into the stream it is given. A writer that finds
// it cannot go on sets the stream's badbit (or throws); the file is not
// replaced then.
using TContentWriter = std::function<void(std::ostream&)>;

// Replaces `path` by what `write` produces. A symlink is followed, so the file
// it points to is replaced and the link stays. A character device or a pipe
// (/dev/stdout, a named pipe) is written directly, as there is no file to
// keep; a pipe without a reader is refused. A directory, anything else that is
// not a regular file, and a file the user has no write permission for are
// refused before anything is written. An existing file keeps its permission
// bits; a new one gets the usual 0666 less the umask. On any failure only the
// temporary file is removed, and the error reported is the first one met, not
// one from the cleanup; SIGINT, SIGTERM or SIGHUP during the write remove it
// too (signalcleanup.h). A failure's message is the sentence "cannot write
// PATH: REASON".
TOutcome<> WriteFileSafely(const std::string& path, const TContentWriter& write);
TOutcome<> WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes);

// Writes into the stream the content of the index-th file.
using TIndexedWriter = std::function<void(size_t index, std::ostream&)>;

// Replaces several files as if they were one: each content goes into a
// temporary file first, and only when every one is complete are they renamed
// into place, in order, and their folders synced once. On a failure before
// that every temporary file is removed and every old file stays as it was.
// SIGINT, SIGTERM or SIGHUP during the renames let them all finish first
// (RenameTemporaries), so the files are all old or all new. Only a rename
// failing half-way (the folder changed meanwhile) leaves the earlier files
// replaced.
TOutcome<> WriteFilesSafely(const std::vector<std::string>& paths, const TIndexedWriter& write);

// Whether `path` can be written now, checked as WriteFileSafely would before
// writing, and the folder's permission to take a new file: for work that
// takes long before its file is written, so a missing folder fails at once.
// The message is WriteFileSafely's.
TOutcome<> CheckWritable(const std::string& path);

// The REASON alone of a failure WriteFileSafely gave for `path`, for a caller
// that puts it into a sentence of its own; empty for success.
std::string FailureReason(const TOutcome<>& written, const std::string& path);
