#pragma once
// The view menu's steps: Home, Undo, Redo and Stop, each with its key shown
// beside it. The keys work from whichever of the two windows is active; a
// field that has the focus keeps its own Home and Ctrl+Z, and an open menu or
// dialog its own Esc.
class QWidget;
class TPassRunner;
class TViewInput;

void AddStepMenu(QWidget& view, TViewInput& input, TPassRunner& runner);
