#pragma once
// Temporary files that must not outlive the program: while one exists, SIGINT,
// SIGTERM and SIGHUP first remove every such file and then end the program as
// the signal would have, so an interrupted write leaves no hidden half-file.
// The handlers are in place only while a temporary file exists; at any other
// time the signals do what they did before.
#include <string>

// mkstemp on `pattern` (ending in XXXXXX), with the new file registered for
// removal before any signal can come in between. Returns the descriptor, or
// -1 with errno set.
int MakeTemporary(std::string& pattern);

// Removes the temporary file and forgets it.
void RemoveTemporary(const std::string& temporary);

// Renames the temporary file over `target` and forgets it; false with errno
// set when the rename fails (the file is still registered then).
bool RenameTemporary(const std::string& temporary, const std::string& target);
