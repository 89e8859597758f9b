#pragma once
// The view window as an instrument: a left-button drag turns the view (with
// Shift, the light), the wheel and Page Up / Page Down move the eye, the
// arrow keys turn by 5 degrees (with Shift, the light), Esc stops a pass.
// Every change goes into the panel's fields first, and every frame is the
// pass on the fields as they then read.
#include <string>

#include <QObject>
#include <QPoint>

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
};

class TViewInput : public QObject {
public:
    TViewInput(QWidget& view, TPassRunner& runner, TViewFields fields);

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

    TPassRunner& Runner;
    TViewFields Fields;
    bool Dragging = false;
    bool DragLight = false;
    QPoint DragStart;
    std::string StartHorizontal, StartVertical;
};
