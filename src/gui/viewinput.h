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

#include "front/viewpan.h"
#include "gui/viewhistory.h"

class QLineEdit;
class QWheelEvent;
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
    // picture: the widget that shows the picture inside view, which the
    // pointer's place on the picture is measured in.
    TViewInput(QWidget& view, QWidget& picture, TPassRunner& runner, TViewFields fields);
    // The fields as they are now become what Home goes back to: at Start
    // and when a scene is opened.
    void RememberHome() { Home = State(); }
    // Back to the view of the last Start; a step Undo takes back.
    void GoHome() { GoTo(Home, true); }
    // The step before, and the step undone, of the mouse, the wheel and the keys.
    void Undo() { GoTo(History.Undo(State()), false); }
    void Redo() { GoTo(History.Redo(State()), false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Handle(QEvent* event);
    void Press(QPoint position, bool light);
    void Drag(QPoint position);
    bool Key(int key, bool light);
    // Turns the view, or the light, by `across` and `down` units of
    // `hundredths` of a degree from the given texts, as a drag to the right
    // and downwards turns it; true when a field changed.
    bool Turn(bool light, const std::string& horizontal, const std::string& vertical,
              int across, int down, int hundredths);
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
    // Goes to a state Home, Undo or Redo gave, and draws it.
    void GoTo(const std::optional<TViewState>& state, bool remember);

    QWidget& Picture;
    TPassRunner& Runner;
    TViewFields Fields;
    bool Dragging = false;
    bool Panning = false;
    bool DragLight = false;
    QPoint DragStart;
    std::string StartHorizontal, StartVertical;
    TViewState DragFrom;
    TWindowTexts PanFrom;
    TViewState Home;
    TViewHistory History;
};
