#include "gui/errorbox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/floatfault.h"

static void ShowModalErrorBox(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"), text,
                          QMessageBox::Ok);
}

std::function<void(const QString&)> ErrorBox = ShowModalErrorBox;

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const FloatFault& fault) {
        ErrorBox(QString::fromStdString(FaultReport(fault)));
    }
}
