// The desktop program: the control panel and its view window.
#include <cstdio>

#include "gui/application.h"
#include "gui/controlpanel.h"
#include "gui/startup.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TApplication::setApplicationName(QStringLiteral("parasurf"));
    TApplication::setApplicationVersion(QStringLiteral(PARASURF_VERSION));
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
