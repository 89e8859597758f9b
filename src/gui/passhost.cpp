#include "gui/passhost.h"

#include "gui/errorbox.h"
#include "gui/imagecontrol.h"
#include "gui/viewwindow.h"

void TWindowHost::ShowView()
{
    View.show();
}

void TWindowHost::RepaintNow()
{
    // The pass holds the event loop, so only a synchronous paint shows progress.
    View.Image->repaint();
}

void TWindowHost::ShowError(const std::string& message)
{
    ErrorBox(QString::fromStdString(message));
}
