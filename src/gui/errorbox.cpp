#include "gui/errorbox.h"

#include <new>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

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
    if (CurrentPlace == nullptr || CurrentPlace->Text.isEmpty()) {
        QMessageBox::critical(ErrorBoxParent(), QStringLiteral("Error"), text,
                              QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, ErrorBoxParent());
    box.setInformativeText(CurrentPlace->Text);
    // The place is a second, smaller text under the message.
    if (auto* place = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        QFont smaller = place->font();
        smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
        place->setFont(smaller);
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

const TErrorBoxPlace* ErrorBoxPlace()
{
    return CurrentPlace;
}
