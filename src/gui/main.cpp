// The desktop program: the control panel and its view window.
#include "gui/application.h"
#include "gui/controlpanel.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TControl_Panel panel;
    panel.show();
    return application.exec();
}
