#include "gui/viewwindow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QImage>

#include "app/pass.h"
#include "gui/errorbox.h"
#include "gui/exportmenu.h"
#include "gui/imagecontrol.h"

TViewWindow* Draw3D = nullptr;

TViewWindow::TViewWindow()
{
    setWindowTitle(QStringLiteral("3-D View Window "));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Only the control panel's close box ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel = new QFrame(this);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setLineWidth(1);
    Panel->setGeometry(0, 0, ViewSide, ViewSide);
    // The image stays one pixel in from the panel's corner whatever its size,
    // so with panel and image of one size the last row and column are hidden.
    Image = new TImageControl(Scene, Panel);
    Image->setGeometry(1, 1, ViewSide - 2, ViewSide - 2);

    auto* save = new QAction(QStringLiteral("Save picture as\u2026"), this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { AskAndSavePicture(); });
    addAction(save);
    Export = new TExportMenu(this);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TViewWindow::SizePicture(int width, int height)
{
    Panel->resize(width, height);
    Scene.SetBitmapSize(width, height);
    // Until the first Start the picture shows the window's own white.
    Scene.ClearBitmap(255, 255, 255);
    Image->resize(width, height);
    Image->setVisible(true);
}

TPassOptions TViewWindow::PassOptions() const
{
    TPassOptions options;
    Export->ApplyTo(options);
    return options;
}

bool TViewWindow::SavePicture(const QString& fileName)
{
    const QImage picture(Scene.Bits(), Scene.BitmapWidth(), Scene.BitmapHeight(),
                         static_cast<qsizetype>(Scene.Stride()), QImage::Format_BGR888);
    if (picture.save(fileName, "PNG"))
        return true;
    ErrorBox(QStringLiteral("Cannot write the picture to %1.")
                 .arg(QDir::toNativeSeparators(fileName)));
    return false;
}

void TViewWindow::AskAndSavePicture()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save picture as"), QStringLiteral("parasurf.png"),
        QStringLiteral("PNG images (*.png)"));
    if (!fileName.isEmpty())
        SavePicture(fileName);
}
