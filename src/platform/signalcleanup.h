#pragma once
// Temporary files that must not outlive the program: while one exists, SIGINT,
// SIGTERM and SIGHUP first remove every such file and then end the program as
// the signal would have, so an interrupted write leaves no hidden half-file.
// A set of temporaries being renamed into place is finished first, so a set
// of files is all old or all new. The handlers are in place only
// while a temporary file exists; at any other time the signals do what they
// did before, and a signal ignored when they are put in place stays ignored.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// mkstemp on `pattern` (ending in XXXXXX), with the new file registered for
// removal before any signal can come in between. Returns the descriptor, or
// -1 with errno set.
int MakeTemporary(std::string& pattern);

// Removes the temporary file and forgets it.
void RemoveTemporary(const std::string& temporary);

// Renames the temporary file over `target` and forgets it; false with errno
// set when the rename fails (the file is still registered then).
bool RenameTemporary(const std::string& temporary, const std::string& target);

// A temporary file and the target it is to replace.
using TRename = std::pair<std::string, std::string>;

// Renames every temporary over its target as one step, as far as the three
// signals go: one that comes meanwhile, to this thread or another, waits
// until the last rename is done and then ends the program as it would have. Stops at the first rename that fails and
// returns its index with errno set (that temporary and the ones after it
// stay registered); returns 0 with errno ENOMEM, having renamed nothing,
// when memory runs out before the first.
size_t RenameTemporaries(const std::vector<TRename>& renames);
