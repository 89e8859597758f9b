#pragma once
// Helpers shared by the GUI tests: the error box recorder, the surface as
// RGB bytes and the command line's picture of the same parameters.
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "pass/pass.h"

class TDraw3D;

// Replaces the modal error box by a list for as long as it lives.
class TErrorBoxRecorder {
public:
    TErrorBoxRecorder();
    ~TErrorBoxRecorder();
    QStringList Messages;
    QStringList Places;  // the place under each message, empty when none
};

// The surface, rows top to bottom, each pixel red, green, blue.
QByteArray SurfaceRgb(const TDraw3D& scene);

// The pixels of `parasurf-cli render` for the same sixteen texts and any
// further options, in the same order as SurfaceRgb; empty when the command
// failed (the reason goes to the test log).
QByteArray RenderWithCli(const TPanelTexts& panel, const QStringList& options = {});
// The same for the options given alone, e.g. {"--scene", fileName}.
QByteArray RenderWithCli(const QStringList& options);

class QWidget;
class TViewWindow;

// True when the view window's screen shows the surface: window pixel (x, y)
// shows surface pixel (x - 1, y - 1). This is the window's backing store, what
// was last painted, not a fresh rendering of the widget.
bool ScreenShowsSurface(TViewWindow& view);

// fork() for the tests of ending the program, with no thread of Qt's own
// pool left for the child to wait on.
pid_t ForkTestProgram();
