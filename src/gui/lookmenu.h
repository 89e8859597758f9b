#pragma once
// How the view's picture looks, in the view window's right-click menu: the
// Smooth edges submenu (Off, 2x, 4x) and the Colour submenu (sides, height,
// r, s), each a group of checkable items, and the checkable Axes item: the
// surface framed by its box, ticks, labels and a colour bar.
#include <QObject>

#include "pass/passoptions.h"

class QAction;
class QActionGroup;
class QWidget;

class TLookMenu : public QObject {
public:
    // Adds the two submenus and the Axes item to window's actions, after
    // whatever it has already.
    explicit TLookMenu(QWidget* window);

    // Sets the smoothing and the colouring the submenus have checked.
    void ApplyTo(TPassOptions& options) const;
    // Checks the colouring's item, as a scene opened asks; no redraw follows
    // by itself, as none follows the scene's texts.
    void SetColouring(TColouring colouring);
    TColouring Colouring() const;

    QActionGroup* Smooth;  // Off first and checked; each item's data is its factor
    QActionGroup* Colour;  // sides first and checked; each item's data is its name
    QAction* Axes;         // checkable, unchecked at first
};
