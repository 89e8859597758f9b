#include "gui/viewinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "gui/errorbox.h"
#include "gui/passrunner.h"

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
    RememberHome();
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
            GoTo(shift ? History.Redo(now) : History.Undo(now));
            return true;
        }
        if (key->key() == Qt::Key_Home) {
            GoTo(History.GoHome(State()));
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
    DragStartAngles = Angles(light);
    DragFrom = State();
    Runner.BeginDrag();
}

void TViewInput::Drag(QPoint position)
{
    const QPoint moved = position - DragStart;
    if (SetAngles(DragLight, DraggedAngles(DragStartAngles, moved.x(), moved.y(), DragLight)))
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
        : SetAngles(light, SteppedAngles(Angles(light), across, down, light));
    if (changed)
        Runner.Run(TPassMode::Step);
    return true;
}

TAngles TViewInput::Angles(bool light) const
{
    return {(light ? Fields.AlfaLight : Fields.Alfa)->text().toStdString(),
            (light ? Fields.BetaLight : Fields.Beta)->text().toStdString()};
}

bool TViewInput::SetAngles(bool light, const TAngles& angles)
{
    const bool first = SetText(light ? Fields.AlfaLight : Fields.Alfa, angles.Horizontal);
    const bool second = SetText(light ? Fields.BetaLight : Fields.Beta, angles.Vertical);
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
    TViewState state;
    for (size_t i = 0; i < state.size(); ++i)
        state[i] = ViewEdits()[i]->text().toStdString();
    return state;
}

void TViewInput::Apply(const TViewState& state)
{
    for (size_t i = 0; i < state.size(); ++i)
        ViewEdits()[i]->setText(QString::fromStdString(state[i]));
    Fields.DeriveY2();
}

std::array<QLineEdit*, ViewMembers.size()> TViewInput::ViewEdits() const
{
    return {Fields.Alfa, Fields.Beta, Fields.D, Fields.AlfaLight, Fields.BetaLight, Fields.X1, Fields.X2, Fields.Y1};
}

void TViewInput::GoTo(const std::optional<TViewState>& state)
{
    if (!state)
        return;
    Apply(*state);
    Runner.Run(TPassMode::Step);
}
