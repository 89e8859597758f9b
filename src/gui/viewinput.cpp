#include "gui/viewinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "gui/errorbox.h"
#include "gui/passrunner.h"
#include "gui/viewsteps.h"

namespace {

bool SetText(QLineEdit* field, const std::string& text)
{
    const QString newText = QString::fromStdString(text);
    if (field->text() == newText)
        return false;
    field->setText(newText);
    return true;
}

}  // namespace

TViewInput::TViewInput(QWidget& view, TPassRunner& runner, TViewFields fields)
    : Runner(runner), Fields(fields)
{
    // The picture and its frame leave the mouse to the window, so one filter
    // on the window sees every press, motion, wheel turn and key.
    view.installEventFilter(this);
}

bool TViewInput::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    RunHandler([&] { handled = Handle(event); });
    return handled || QObject::eventFilter(watched, event);
}

bool TViewInput::Handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        Press(mouse->position().toPoint(), (mouse->modifiers() & Qt::ShiftModifier) != 0);
        return true;
    }
    case QEvent::MouseMove:
        if (!Dragging)
            return false;
        Drag(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!Dragging || mouse->button() != Qt::LeftButton)
            return false;
        Drag(mouse->position().toPoint());
        Dragging = false;
        Runner.EndDrag();
        return true;
    }
    case QEvent::Wheel: {
        // 120 eighths of a degree are one notch; finer wheels send parts of one.
        const double notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0;
        if (MoveEye(notches))
            Runner.Run(TPassMode::Step);
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return Key(key->key(), (key->modifiers() & Qt::ShiftModifier) != 0);
    }
    default:
        return false;
    }
}

void TViewInput::Press(QPoint position, bool light)
{
    Dragging = true;
    DragLight = light;
    DragStart = position;
    StartHorizontal = (light ? Fields.AlfaLight : Fields.Alfa)->text().toStdString();
    StartVertical = (light ? Fields.BetaLight : Fields.Beta)->text().toStdString();
    Runner.BeginDrag();
}

void TViewInput::Drag(QPoint position)
{
    const QPoint moved = position - DragStart;
    if (Turn(DragLight, StartHorizontal, StartVertical, moved.x(), moved.y(), HundredthsPerPixel))
        Runner.Run(TPassMode::Live);
}

bool TViewInput::Key(int key, bool light)
{
    int across = 0, down = 0;
    double notches = 0;
    switch (key) {
    case Qt::Key_Left: across = -1; break;
    case Qt::Key_Right: across = 1; break;
    case Qt::Key_Up: down = -1; break;
    case Qt::Key_Down: down = 1; break;
    case Qt::Key_PageUp: notches = 1; break;
    case Qt::Key_PageDown: notches = -1; break;
    case Qt::Key_Escape:
        Runner.Stop();
        return true;
    default:
        return false;
    }
    const bool changed = notches != 0
        ? MoveEye(notches)
        : Turn(light, (light ? Fields.AlfaLight : Fields.Alfa)->text().toStdString(),
               (light ? Fields.BetaLight : Fields.Beta)->text().toStdString(), across, down,
               HundredthsPerKey);
    if (changed)
        Runner.Run(TPassMode::Step);
    return true;
}

bool TViewInput::Turn(bool light, const std::string& horizontal, const std::string& vertical,
                      int across, int down, int hundredths)
{
    // The surface follows the hand: moving right turns the eye the other way
    // round (the horizontal angle falls), moving down lifts the eye (the
    // vertical angle grows). The light follows the hand itself: right moves
    // it right, down moves it down.
    const int sign = light ? -1 : 1;
    const int64_t turnAcross = -sign * int64_t{across} * hundredths;
    const int64_t turnDown = sign * int64_t{down} * hundredths;
    const bool first = SetText(light ? Fields.AlfaLight : Fields.Alfa,
                               TurnedAngle(horizontal, turnAcross, true));
    const bool second = SetText(light ? Fields.BetaLight : Fields.Beta,
                                TurnedAngle(vertical, turnDown, false));
    return first || second;
}

bool TViewInput::MoveEye(double notches)
{
    return SetText(Fields.D, MovedDistance(Fields.D->text().toStdString(), notches));
}
