#pragma once
// The view window as an instrument: a left-button drag turns the view (with
// Shift, the light), the wheel zooms, Ctrl+wheel and Page Up / Page Down move
// the eye, the arrow keys turn by 5 degrees (with Shift, the light), Home
// goes back to the view of the last Start, Ctrl+Z and Ctrl+Shift+Z undo and
// redo, Esc stops a pass.
// Every change goes into the panel's fields first, and every frame is the
// pass on the fields as they then read.
#include <functional>
#include <string>

#include <QObject>
#include <QPoint>

#include "gui/viewhistory.h"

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
    void RememberHome() { Home = State(); }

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
    bool Zoom(double notches);
    TViewState State() const;
    void Apply(const TViewState& state);
    // Goes to a state Home, Undo or Redo gave, and draws it.
    void GoTo(const std::optional<TViewState>& state, bool remember);

    TPassRunner& Runner;
    TViewFields Fields;
    bool Dragging = false;
    bool DragLight = false;
    QPoint DragStart;
    std::string StartHorizontal, StartVertical;
    TViewState DragFrom;
    TViewState Home;
    TViewHistory History;
};
