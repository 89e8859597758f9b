#include "gui/errorbox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/floatfault.h"

namespace {

const TErrorBoxPlace* CurrentPlace = nullptr;

void ShowModalErrorBox(const QString& text)
{
    if (CurrentPlace == nullptr || CurrentPlace->Text.isEmpty()) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"), text,
                              QMessageBox::Ok);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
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
    }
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
