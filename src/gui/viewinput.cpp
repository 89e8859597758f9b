/*
 * Turns the view window's mouse, wheel and key events into new texts in the panel's fields, then
 * asks the runner for a pass. A single event filter sends each event through Handle inside
 * RunHandler. A drag records its starting state and adds one history step on release, while each
 * wheel turn or key press adds at most one step. Home, Undo and Redo write a saved TViewState back
 * into the fields. Fields are written through SetText, so an unchanged text counts as no change.
 */
#include "gui/viewinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "front/viewpan.h"
#include "gui/errorbox.h"
#include "gui/passrunner.h"

namespace {

// Leaves the field untouched and returns false when it already holds the text. Callers then skip
// the pass and the history step.
bool SetText(QLineEdit* field, const std::string& text)
{
    const QString newText = QString::fromStdString(text);
    if (field->text() == newText)
        return false;
    field->setText(newText);
    return true;
}

}  // namespace

TViewInput::TViewInput(QWidget& view, QWidget& picture, TPassRunner& runner, TViewFields fields)
    : Picture(picture), Runner(runner), Fields(fields)
{
    // The fields as they read now become the first Home.
    RememberHome();
    // The picture and its frame leave the mouse to the window, so one filter
    // on the window sees every press, motion, wheel turn and key.
    view.installEventFilter(this);
}

bool TViewInput::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    // handled is set only when Handle returns. Otherwise the event passes on as if it had not been
    // handled.
    RunHandler([&] { handled = Handle(event); });
    return handled || QObject::eventFilter(watched, event);
}

bool TViewInput::Handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click starts a drag just as a press does. Any other button is left to the window.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            Press(mouse->position().toPoint(), (mouse->modifiers() & Qt::ShiftModifier) != 0);
        else if (mouse->button() == Qt::MiddleButton)
            PanPress(mouse->position().toPoint());
        else
            return false;
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Drag computes from DragStartAngles, and panning from PanFrom, both taken at the press,
        // so each motion works from the start and not from the last frame.
        if (Dragging)
            Drag(position);
        // A drag moves from the window it started at, so rounding never adds up.
        else if (Panning && Pan(PanFrom, position - DragStart))
            Runner.Run(TPassMode::Live);
        // Motion is consumed only during a drag or a pan.
        return Dragging || Panning;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Releasing a different button during a drag does not end it.
        const bool turned = Dragging && mouse->button() == Qt::LeftButton;
        const bool panned = Panning && mouse->button() == Qt::MiddleButton;
        if (!turned && !panned)
            return false;
        // The final position is applied before the drag ends, so the last frame matches where the
        // pointer stopped.
        if (turned)
            Drag(mouse->position().toPoint());
        else if (Pan(PanFrom, mouse->position().toPoint() - DragStart))
            Runner.Run(TPassMode::Live);
        Dragging = Panning = false;
        // A whole drag is one step back.
        History.Changed(DragFrom, State());
        Runner.EndDrag();
        return true;
    }
    case QEvent::Wheel:
        Wheel(*static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const TViewState before = State();
        // Key returns true for every arrow and page key, even when no field changed.
        const bool handled = Key(key->key(), (key->modifiers() & Qt::ShiftModifier) != 0);
        // Every key press is compared, but one that changed nothing adds no step.
        History.Changed(before, State());
        return handled;
    }
    default:
        return false;
    }
}

void TViewInput::Wheel(const QWheelEvent& wheel)
{
    // 120 eighths of a degree are one notch; finer wheels send parts of one.
    const double notches = wheel.angleDelta().y() / 120.0;
    const double across = wheel.angleDelta().x() / 120.0;
    const TViewState before = State();
    bool changed = false;
    // Ctrl takes precedence over Shift. Any sideways turn pans even when there is a vertical part
    // too.
    if ((wheel.modifiers() & Qt::ControlModifier) != 0) {
        changed = MoveEye(notches);
    } else if ((wheel.modifiers() & Qt::ShiftModifier) != 0 || across != 0) {
        const TWheelPan moved = WheelPan(notches, across, Picture.width(), Picture.height());
        // Panning with the wheel starts from the window as it reads now, unlike a middle-button
        // drag.
        changed = Pan(WindowTexts(), QPoint(moved.Right, moved.Down));
    } else {
        changed = Zoom(notches, wheel.position());
    }
    // A turn that changed no field adds no step and draws nothing.
    if (changed) {
        History.Changed(before, State());
        Runner.Run(TPassMode::Step);
    }
}

void TViewInput::Press(QPoint position, bool light)
{
    Dragging = true;
    DragLight = light;
    DragStart = position;
    // DragStartAngles and DragStart together let each Drag set angles from the total move since
    // the press.
    DragStartAngles = Angles(light);
    DragFrom = State();
    Runner.BeginDrag();
}

void TViewInput::Drag(QPoint position)
{
    const QPoint moved = position - DragStart;
    // Only a change to the field texts triggers a Live pass.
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
    // Page Up counts as one notch forward, moving the eye as Ctrl+wheel up does.
    case Qt::Key_PageUp: notches = 1; break;
    case Qt::Key_PageDown: notches = -1; break;
    default:
        return false;
    }
    // The page keys move the eye; the arrow keys step the view's angles, or the light's ones with
    // Shift.
    const bool changed = notches != 0
        ? MoveEye(notches)
        : SetAngles(light, SteppedAngles(Angles(light), across, down, light));
    if (changed)
        Runner.Run(TPassMode::Step);
    return true;
}

TAngles TViewInput::Angles(bool light) const
{
    // light picks the light's two fields instead of the view's.
    return {Fields.Edit(light ? &TPanelTexts::EditAlfaLight : &TPanelTexts::EditAlfa)->text().toStdString(),
            Fields.Edit(light ? &TPanelTexts::EditBetaLight : &TPanelTexts::EditBeta)->text().toStdString()};
}

bool TViewInput::SetAngles(bool light, const TAngles& angles)
{
    const bool first = SetText(Fields.Edit(light ? &TPanelTexts::EditAlfaLight : &TPanelTexts::EditAlfa),
                               angles.Horizontal);
    const bool second = SetText(Fields.Edit(light ? &TPanelTexts::EditBetaLight : &TPanelTexts::EditBeta),
                                angles.Vertical);
    // Both fields are set before the results are combined, so the second write is never skipped by
    // short-circuit evaluation.
    return first || second;
}

bool TViewInput::MoveEye(double notches)
{
    QLineEdit* distance = Fields.Edit(&TPanelTexts::EditD);
    return SetText(distance, MovedDistance(distance->text().toStdString(), notches));
}

bool TViewInput::Zoom(double notches, QPointF pointer)
{
    // The pointer's place as fractions of the picture, from its top-left corner.
    const QPointF on = Picture.mapFrom(Picture.window(), pointer);
    // A picture with no width or height would divide by zero below.
    if (Picture.width() <= 0 || Picture.height() <= 0)
        return false;
    // For example, the pointer at (100, 50) on a 400 by 200 picture gives fractions of 0.25 and
    // 0.25.
    return SetWindow(ZoomedWindowAbout(WindowTexts(), notches, on.x() / Picture.width(), on.y() / Picture.height(),
                                       Picture.width(), Picture.height()));
}

void TViewInput::PanPress(QPoint position)
{
    Panning = true;
    DragStart = position;
    DragFrom = State();
    PanFrom = WindowTexts();
    Runner.BeginDrag();
}

bool TViewInput::Pan(const TWindowTexts& from, QPoint moved)
{
    // The pixel move is turned into window texts using the picture's size.
    return SetWindow(PannedWindow(from, moved.x(), moved.y(), Picture.width(), Picture.height()));
}

// A window's texts are the WindowMembers fields, in their order.
static_assert(std::tuple_size_v<TWindowTexts> == WindowMembers.size());

TWindowTexts TViewInput::WindowTexts() const
{
    TWindowTexts window;
    for (size_t i = 0; i < window.size(); ++i)
        window[i] = Fields.Edit(WindowMembers[i])->text().toStdString();
    return window;
}

bool TViewInput::SetWindow(const TWindowTexts& window)
{
    // y to, the last, is derived from the others.
    bool changed = false;
    // Every text but the last is written: x from, x to and y from. y to is left to DeriveY2.
    for (size_t i = 0; i + 1 < window.size(); ++i)
        changed |= SetText(Fields.Edit(WindowMembers[i]), window[i]);
    // If nothing was written, there is nothing to derive and no pass.
    if (!changed)
        return false;
    Fields.DeriveY2();
    // The panel derives y to with two decimals; a window that needs more gets
    // y to with as many, or its picture would be squeezed.
    if (TextDecimals(window.back()) > 2) {
        QLineEdit* y2 = Fields.Edit(WindowMembers.back());
        y2->setText(QString::fromStdString(window.back()));
        // The cursor goes to the start so that a long text shows its beginning; the tooltip shows
        // all of it.
        y2->setCursorPosition(0);
        y2->setToolTip(y2->text());
    }
    return true;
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
    // Every view field is set first, and y to is then derived, as SetWindow does.
    Fields.DeriveY2();
}

std::array<QLineEdit*, ViewMembers.size()> TViewInput::ViewEdits() const
{
    std::array<QLineEdit*, ViewMembers.size()> edits{};
    for (size_t i = 0; i < edits.size(); ++i)
        edits[i] = Fields.Edit(ViewMembers[i]);
    return edits;
}

void TViewInput::GoTo(const std::optional<TViewState>& state)
{
    // An empty optional, such as Undo with no step, leaves the fields as they are and draws
    // nothing.
    if (!state)
        return;
    Apply(*state);
    Runner.Run(TPassMode::Step);
}
