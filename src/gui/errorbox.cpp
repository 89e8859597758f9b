#include "gui/errorbox.h"

#include <algorithm>
#include <new>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include "front/outofmemory.h"
#include "platform/floatfault.h"

QWidget* ErrorBoxParent()
{
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible())
        return active;
    // Right after a dialog closes no window may be active yet; a box parented
    // to none, or to a hidden one, can fall behind the windows it is about.
    // The view window, which the menus act on, is the one that does not end
    // the program when closed.
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() != Qt::Window)
            continue;
        if (!window->testAttribute(Qt::WA_QuitOnClose))
            return window;
        if (shown == nullptr)
            shown = window;
    }
    return shown;
}

namespace {

const TErrorBoxPlace* CurrentPlace = nullptr;

void ShowModalErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, ErrorBoxParent());
    if (CurrentPlace != nullptr && !CurrentPlace->Text.isEmpty()) {
        box.setInformativeText(CurrentPlace->Text);
        // The place is a second, smaller text under the message.
        if (auto* place = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            QFont smaller = place->font();
            smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
            place->setFont(smaller);
        }
    }
    // The box stands beside the field it names, so that both can be read.
    const QLineEdit* field = CurrentPlace != nullptr ? CurrentPlace->Field : nullptr;
    if (field != nullptr && field->isVisible() && field->screen() != nullptr) {
        box.adjustSize();
        box.move(BesideField(box.frameGeometry().size(), QRect(field->mapToGlobal(QPoint()), field->size()),
                             field->screen()->availableGeometry()));
    }
    box.exec();
}

} // namespace

std::function<void(const QString&)> ErrorBox = ShowModalErrorBox;

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const FloatFault& fault) {
        ErrorBox(QString::fromStdString(FaultReport(fault)));
    } catch (const std::bad_alloc&) {
        ErrorBox(OutOfMemoryBoxText());
    }
}

QString OutOfMemoryBoxText()
{
    QString text = QString::fromLatin1(OutOfMemoryText);
    text[0] = text[0].toUpper();
    return text + QStringLiteral("; nothing was written and every file is as it was. A coarser grid, less "
                                 "antialiasing or a smaller window needs less.");
}

void ShowErrorAt(const QString& message, const TErrorBoxPlace& place)
{
    CurrentPlace = &place;
    ErrorBox(message);
    CurrentPlace = nullptr;
    QLineEdit* field = place.Field;
    if (field == nullptr)
        return;
    field->window()->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    if (place.Cursor < 0) {
        field->selectAll();
    } else {
        field->deselect();
        field->setCursorPosition(place.Cursor);
    }
}

QPoint BesideField(QSize box, QRect field, QRect screen)
{
    // A little space between the two, so that the box does not look stuck on.
    constexpr int Gap = 12;
    const auto within = [&](QPoint at) {
        return QPoint(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - box.width())),
                      std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - box.height())));
    };
    const QPoint candidates[] = {
        {field.right() + 1 + Gap, field.top()},
        {field.left() - Gap - box.width(), field.top()},
        {field.left(), field.bottom() + 1 + Gap},
        {field.left(), field.top() - Gap - box.height()},
    };
    QPoint best = within(candidates[0]);
    qint64 bestCover = -1;
    for (const QPoint& candidate : candidates) {
        const QPoint at = within(candidate);
        const QRect cover = QRect(at, box).intersected(field);
        const qint64 covered = cover.isEmpty() ? 0 : qint64{cover.width()} * cover.height();
        if (bestCover < 0 || covered < bestCover) {
            best = at;
            bestCover = covered;
        }
        if (covered == 0)
            break;
    }
    return best;
}

const TErrorBoxPlace* ErrorBoxPlace()
{
    return CurrentPlace;
}
