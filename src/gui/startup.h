#pragma once
// What the desktop program is started with: `parasurf [FILE]`, or --help and
// --version, which answer on standard output and end the program.
#include <optional>

#include <QString>
#include <QStringList>

class TControl_Panel;

struct TStartup {
    QString SceneFile;            // empty: the panel's defaults
    std::optional<int> ExitCode;  // set: print Text and end with this code
    QString Text;                 // for standard output, or standard error when ExitCode is not 0
};

// Bad usage ends the program as parasurf-cli's does.
constexpr int StartupUsageExit = 64;

// Reads the arguments as QApplication left them, the program's name first.
TStartup ReadStartup(const QStringList& arguments);

// Opens the scene file given, if any, exactly as Open scene… does: a file
// that is not a valid scene goes to the error box and the defaults stay.
void OpenStartupScene(TControl_Panel& panel, const TStartup& startup);
