#include "gui/viewinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "front/viewpan.h"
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

TViewInput::TViewInput(QWidget& view, QWidget& picture, TPassRunner& runner, TViewFields fields)
    : Picture(picture), Runner(runner), Fields(fields)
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
        if (Dragging)
            Drag(position);
        // A drag moves from the window it started at, so rounding never adds up.
        else if (Panning && Pan(PanFrom, position - DragStart))
            Runner.Run(TPassMode::Live);
        return Dragging || Panning;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool turned = Dragging && mouse->button() == Qt::LeftButton;
        const bool panned = Panning && mouse->button() == Qt::MiddleButton;
        if (!turned && !panned)
            return false;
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
        const bool handled = Key(key->key(), (key->modifiers() & Qt::ShiftModifier) != 0);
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
    if ((wheel.modifiers() & Qt::ControlModifier) != 0) {
        changed = MoveEye(notches);
    } else if ((wheel.modifiers() & Qt::ShiftModifier) != 0 || across != 0) {
        // A notch moves the picture a tenth of its side, as a scroll moves a
        // page: up shows what lies above, a sideways wheel what lies beside.
        const QPointF tenths = QPointF(Picture.width() * across, Picture.height() * notches) / 10;
        changed = Pan(WindowTexts(), tenths.toPoint());
    } else {
        changed = Zoom(notches, wheel.position());
    }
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

bool TViewInput::Zoom(double notches, QPointF pointer)
{
    // The pointer's place as fractions of the picture, from its top-left corner.
    const QPointF on = Picture.mapFrom(Picture.window(), pointer);
    if (Picture.width() <= 0 || Picture.height() <= 0)
        return false;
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
    return SetWindow(PannedWindow(from, moved.x(), moved.y(), Picture.width(), Picture.height()));
}

TWindowTexts TViewInput::WindowTexts() const
{
    return {Fields.X1->text().toStdString(), Fields.X2->text().toStdString(), Fields.Y1->text().toStdString(),
            Fields.Y2->text().toStdString()};
}

bool TViewInput::SetWindow(const TWindowTexts& window)
{
    const bool changed = SetText(Fields.X1, window[0]) | SetText(Fields.X2, window[1])
                         | SetText(Fields.Y1, window[2]);
    if (!changed)
        return false;
    Fields.DeriveY2();
    // The panel derives y to with two decimals; a window that needs more gets
    // y to with as many, or its picture would be squeezed.
    if (TextDecimals(window[3]) > 2) {
        Fields.Y2->setText(QString::fromStdString(window[3]));
        Fields.Y2->setCursorPosition(0);
        Fields.Y2->setToolTip(Fields.Y2->text());
    }
    return true;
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
