#pragma once
// The view window as an instrument: a left-button drag turns the view (with
// Shift, the light), the wheel zooms, Ctrl+wheel and Page Up / Page Down move
// the eye, the arrow keys turn by 5 degrees (with Shift, the light), Home
// goes back to the view of the last Start, Ctrl+Z and Ctrl+Shift+Z undo and
// redo, Esc stops a pass.
// Every change goes into the panel's fields first, and every frame is the
// pass on the fields as they then read.
#include <array>
#include <functional>
#include <string>

#include <QObject>
#include <QPoint>

#include "front/viewhistory.h"
#include "front/viewsteps.h"

class QLineEdit;
class QWidget;
class TPassRunner;

// The panel fields that the view's input changes.
struct TViewFields {
    QLineEdit* Alfa;
    QLineEdit* Beta;
    QLineEdit* D;
    QLineEdit* AlfaLight;
    QLineEdit* BetaLight;
    QLineEdit* X1;
    QLineEdit* X2;
    QLineEdit* Y1;
    QLineEdit* Y2;
    // Derives y to from the window fields, as leaving one of them does.
    std::function<void()> DeriveY2;
};

class TViewInput : public QObject {
public:
    TViewInput(QWidget& view, TPassRunner& runner, TViewFields fields);
    // The fields as they are now become what Home goes back to: at Start
    // and when a scene is opened.
    void RememberHome() { History.RememberHome(State()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Handle(QEvent* event);
    void Press(QPoint position, bool light);
    void Drag(QPoint position);
    bool Key(int key, bool light);
    // The view's angles, or with `light` the light's, as the fields read.
    TAngles Angles(bool light) const;
    // Sets them; true when a field changed.
    bool SetAngles(bool light, const TAngles& angles);
    bool MoveEye(double notches);
    bool Zoom(double notches);
    TViewState State() const;
    void Apply(const TViewState& state);
    // The panel's edits of the ViewMembers fields, in their order.
    std::array<QLineEdit*, ViewMembers.size()> ViewEdits() const;
    // Goes to a state Home, Undo or Redo gave, and draws it.
    void GoTo(const std::optional<TViewState>& state);

    TPassRunner& Runner;
    TViewFields Fields;
    bool Dragging = false;
    bool DragLight = false;
    QPoint DragStart;
    TAngles DragStartAngles;
    TViewState DragFrom;
    TViewHistory History;
};
