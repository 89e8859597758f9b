#pragma once
// The error box and the guard around every event handler of the program.
#include <functional>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLineEdit;
class QWidget;

// Shows one message in a modal error box: error icon, one OK button. Tests
// put a recorder here so they can read the text without a modal loop.
extern std::function<void(const QString&)> ErrorBox;

// The window the error box stands in front of: the active window when it is
// shown, else a shown window (the view window first), never a hidden one.
QWidget* ErrorBoxParent();

// Runs one event handler. A floating-point fault, or memory running out,
// ends the handler where it happened and is reported in the error box; the
// program goes on.
void RunHandler(const std::function<void()>& handler);

// The error box's text when memory runs out in a pass or a save.
QString OutOfMemoryBoxText();

// Where an error happened, as the box shows it: a second, smaller text under
// the message, and the field that takes the focus after OK, with its whole
// text selected or, when Cursor is not -1, the cursor before that character.
struct TErrorBoxPlace {
    QString Text;
    QLineEdit* Field = nullptr;
    int Cursor = -1;
};

// ErrorBox(message) with the place under it; then the focus goes to the field.
void ShowErrorAt(const QString& message, const TErrorBoxPlace& place);

// Where a box of `box`'s size goes so that it stands beside `field`, not
// over it, within `screen` (all in screen coordinates): to its right, else
// to its left, else below it, else above it; where none has room, the place
// that covers least of it.
QPoint BesideField(QSize box, QRect field, QRect screen);

// The place of the box being shown by ShowErrorAt, else nullptr; a recorder
// standing in for ErrorBox reads it here.
const TErrorBoxPlace* ErrorBoxPlace();
