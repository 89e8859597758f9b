#include "gui/viewinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "gui/errorbox.h"
#include "gui/passrunner.h"
#include "scene/viewsteps.h"
#include "platform/numconv.h"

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
    Home = State();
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
        // A whole drag is one step back.
        History.Changed(DragFrom, State());
        Runner.EndDrag();
        return true;
    }
    case QEvent::Wheel: {
        // 120 eighths of a degree are one notch; finer wheels send parts of one.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const double notches = wheel->angleDelta().y() / 120.0;
        const TViewState before = State();
        const bool changed = (wheel->modifiers() & Qt::ControlModifier) != 0 ? MoveEye(notches) : Zoom(notches);
        if (changed) {
            History.Changed(before, State());
            Runner.Run(TPassMode::Step);
        }
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
        if (key->key() == Qt::Key_Z && (key->modifiers() & Qt::ControlModifier) != 0) {
            const TViewState now = State();
            GoTo(shift ? History.Redo(now) : History.Undo(now), false);
            return true;
        }
        if (key->key() == Qt::Key_Home) {
            GoTo(Home, true);
            return true;
        }
        const TViewState before = State();
        const bool handled = Key(key->key(), shift);
        History.Changed(before, State());
        return handled;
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
    DragFrom = State();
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
    std::string turnedVertical = TurnedAngle(vertical, turnDown, false);
    // The camera cannot be set up looking straight along the vertical axis
    // at a vertical angle of 0: an arrow step steps over it.
    if (!light && hundredths == HundredthsPerKey && turnDown != 0 && TextToExtended(turnedVertical) == 0)
        turnedVertical = TurnedAngle(turnedVertical, turnDown, false);
    const bool second = SetText(light ? Fields.BetaLight : Fields.Beta, turnedVertical);
    return first || second;
}

bool TViewInput::MoveEye(double notches)
{
    return SetText(Fields.D, MovedDistance(Fields.D->text().toStdString(), notches));
}

bool TViewInput::Zoom(double notches)
{
    const std::array<std::string, 3> window =
        ZoomedWindow(Fields.X1->text().toStdString(), Fields.X2->text().toStdString(),
                     Fields.Y1->text().toStdString(), Fields.Y2->text().toStdString(), notches);
    const bool changed = SetText(Fields.X1, window[0]) | SetText(Fields.X2, window[1])
                         | SetText(Fields.Y1, window[2]);
    if (changed)
        Fields.DeriveY2();
    return changed;
}

TViewState TViewInput::State() const
{
    return {Fields.Alfa->text(), Fields.Beta->text(), Fields.D->text(), Fields.AlfaLight->text(),
            Fields.BetaLight->text(), Fields.X1->text(), Fields.X2->text(), Fields.Y1->text()};
}

void TViewInput::Apply(const TViewState& state)
{
    QLineEdit* const fields[] = {Fields.Alfa, Fields.Beta, Fields.D, Fields.AlfaLight,
                                 Fields.BetaLight, Fields.X1, Fields.X2, Fields.Y1};
    for (size_t i = 0; i < state.size(); ++i)
        fields[i]->setText(state[i]);
    Fields.DeriveY2();
}

void TViewInput::GoTo(const std::optional<TViewState>& state, bool remember)
{
    if (!state)
        return;
    const TViewState before = State();
    Apply(*state);
    if (remember)
        History.Changed(before, State());
    Runner.Run(TPassMode::Step);
}
