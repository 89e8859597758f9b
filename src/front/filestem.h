#pragma once
// A scene's title as the stem of a file name, as the desktop's save dialogs
// propose it and the page names its downloads.
#include <string>

// The title (UTF-8) with the blanks around it trimmed, each character a file
// name cannot hold or that some systems refuse (the control characters and
// / \ : * ? " < > |) made '-', and no leading dot, which would hide the file;
// empty when nothing is left.
std::string FileStemOfTitle(const std::string& title);
