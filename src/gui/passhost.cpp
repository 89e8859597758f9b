#include "gui/passhost.h"

#include "gui/drawaround.h"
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
    const QString text = QString::fromStdString(message);
    if (Place && Locate)
        ShowErrorAt(text, Locate(*Place));
    else
        ErrorBox(text);
}

void TWindowHost::ShowNote(const std::string& note)
{
    ShowDrawAroundNote(View.DrawAround, QString::fromStdString(note));
}
