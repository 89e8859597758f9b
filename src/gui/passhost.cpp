#include "gui/passhost.h"

#include "gui/drawaround.h"
#include "gui/imagecontrol.h"
#include "gui/passprogress.h"
#include "gui/viewwindow.h"

void TWindowHost::ShowView()
{
    // A view the user closed or minimised comes back, in front.
    if (!View.isVisible() || View.isMinimized()) {
        View.setWindowState(View.windowState() & ~Qt::WindowMinimized);
        View.show();
        View.raise();
    }
    // The surface is cleared next; the screen keeps the picture until the
    // first repaint.
    View.Image->Freeze();
}

void TWindowHost::RepaintNow()
{
    if (!Growing)
        return;
    // The pass holds the event loop, so only a synchronous paint shows progress.
    View.Image->Thaw();
    View.Image->repaint();
}

bool TWindowHost::Progress(TPassStage stage, int32_t done, int32_t total)
{
    return Busy.Report(stage, done, total);
}

void TWindowHost::ShowNote(const std::string& note)
{
    ShowDrawAroundNote(View.DrawAround, QString::fromStdString(note));
}
