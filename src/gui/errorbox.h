#pragma once
// The error box and the guard around every event handler of the program.
#include <functional>

#include <QString>

// Shows one message in a modal error box: error icon, one OK button. Tests
// put a recorder here so they can read the text without a modal loop.
extern std::function<void(const QString&)> ErrorBox;

// Runs one event handler. A floating-point fault ends the handler where it
// happened and is reported in the error box; the program goes on.
void RunHandler(const std::function<void()>& handler);
