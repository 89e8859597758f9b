#include "gui/application.h"

#include <exception>
#include <new>

#include <QIcon>

#include "gui/errorbox.h"
#include "platform/floatfault.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Every window carries the program's own icon, not the toolkit's.
    setWindowIcon(QIcon(QStringLiteral(":/parasurf.png")));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The handlers guard themselves; this catches whatever slipped past them,
    // reports it and lets the event loop carry on with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const FloatFault& fault) {
        ErrorBox(QString::fromStdString(FaultReport(fault)));
    } catch (const std::bad_alloc&) {
        // A pass that ran out hands its failure back here; the window keeps
        // the picture it had.
        ErrorBox(OutOfMemoryBoxText());
    } catch (const std::exception& error) {
        ErrorBox(QString::fromUtf8(error.what()));
    }
    return false;
}
