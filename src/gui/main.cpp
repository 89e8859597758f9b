// The desktop program: the control panel and its view window.
#include <cstdio>

#include <QCoreApplication>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/startup.h"

namespace {

void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("parasurf"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARASURF_VERSION));
}

}  // namespace

int main(int argc, char** argv)
{
    // --help and --version answer without a display: they are read by an
    // application without windows before the one that needs a display is made.
    // Anything else, the toolkit's own options among it, is read again below.
    {
        const QCoreApplication early(argc, argv);
        NameTheProgram();
        const TStartup answer = ReadStartup(QCoreApplication::arguments());
        if (answer.ExitCode == 0) {
            std::fputs(answer.Text.toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    TApplication application(argc, argv);
    NameTheProgram();
    const TStartup startup = ReadStartup(TApplication::arguments());
    if (startup.ExitCode) {
        std::fputs(startup.Text.toLocal8Bit().constData(), *startup.ExitCode == 0 ? stdout : stderr);
        return *startup.ExitCode;
    }
    TControl_Panel panel;
    panel.show();
    OpenStartupScene(panel, startup);
    return application.exec();
}
