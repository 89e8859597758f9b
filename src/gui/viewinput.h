#pragma once
// The view window as an instrument: a left-button drag turns the view (with
// Shift, the light), a middle-button drag moves the picture, the wheel zooms
// about the pointer, Shift+wheel moves the picture up and down, Ctrl+wheel
// and Page Up / Page Down move the eye, the arrow keys turn by 5 degrees
// (with Shift, the light). Home, Undo and Redo are the view menu's items
// (gui/stepmenu), which call GoHome, Undo and Redo here.
// Every change goes into the panel's fields first, and every frame is the
// pass on the fields as they then read.
#include <array>
#include <functional>
#include <string>

#include <QObject>
#include <QPoint>
#include <QPointF>

#include "front/viewhistory.h"
#include "front/viewpan.h"
#include "front/viewsteps.h"

class QLineEdit;
class QWheelEvent;
class QWidget;
class TPassRunner;

// The panel fields that the view's input changes.
struct TViewFields {
    // The panel's edit of a field, named by its text in TPanelTexts.
    std::function<QLineEdit*(std::string TPanelTexts::*)> Edit;
    // Derives y to from the window fields, as leaving one of them does.
    std::function<void()> DeriveY2;
};

class TViewInput : public QObject {
public:
    // picture: the widget that shows the picture inside view, which the
    // pointer's place on the picture is measured in.
    TViewInput(QWidget& view, QWidget& picture, TPassRunner& runner, TViewFields fields);
    // The fields as they are now become what Home goes back to: at Start
    // and when a scene is opened.
    void RememberHome() { History.RememberHome(State()); }
    // Back to the view of the last Start; a step Undo takes back.
    void GoHome() { GoTo(History.GoHome(State())); }
    // The step before, and the step undone, of the mouse, the wheel and the keys.
    void Undo() { GoTo(History.Undo(State())); }
    void Redo() { GoTo(History.Redo(State())); }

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
    bool Zoom(double notches, QPointF pointer);
    void Wheel(const QWheelEvent& wheel);
    void PanPress(QPoint position);
    // Moves the picture window by `moved` pixels from `from`; true when a field changed.
    bool Pan(const TWindowTexts& from, QPoint moved);
    TWindowTexts WindowTexts() const;
    // x from, x to and y from as given, and y to as the panel derives it or,
    // where the window needs more decimals, as given; true when a field changed.
    bool SetWindow(const TWindowTexts& window);
    TViewState State() const;
    void Apply(const TViewState& state);
    // The panel's edits of the ViewMembers fields, in their order.
    std::array<QLineEdit*, ViewMembers.size()> ViewEdits() const;
    // Goes to a state Home, Undo or Redo gave, and draws it.
    void GoTo(const std::optional<TViewState>& state);

    QWidget& Picture;
    TPassRunner& Runner;
    TViewFields Fields;
    bool Dragging = false;
    bool Panning = false;
    bool DragLight = false;
    QPoint DragStart;
    TAngles DragStartAngles;
    TViewState DragFrom;
    TWindowTexts PanFrom;
    TViewHistory History;
};
