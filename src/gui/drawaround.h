#pragma once
// Drawing around errors in the view window: the checkable menu item that asks
// the pass to leave out the quads it cannot compute, and the short note in
// the view that says how many it left out.
class QAction;
class QLabel;
class QString;
class QWidget;

struct TDrawAround {
    QAction* Item = nullptr;  // "Draw around errors", unchecked at first
    QLabel* Note = nullptr;   // hidden until a pass leaves quads out
};

// Adds the item to the view's right-click menu and the hidden note to the view.
TDrawAround AddDrawAround(QWidget& view);

// Shows the note along the bottom of the view; an empty note hides it.
void ShowDrawAroundNote(const TDrawAround& drawAround, const QString& note);
