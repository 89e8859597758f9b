#include "gui/viewwindow.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <QAction>
#include <QDir>
#include <QFrame>

#include "pass/pass.h"
#include "gui/errorbox.h"
#include "gui/exportmenu.h"
#include "gui/helpwindow.h"
#include "gui/imagecontrol.h"
#include "gui/languagemenu.h"
#include "gui/lookmenu.h"
#include "gui/picturefile.h"
#include "gui/vectorsave.h"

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
    // Blue, green, red, 255 in memory is Qt's RGB32 where the machine is
    // little-endian: the window's own format, which each paint copies as it
    // is, where a 24-bit surface would be converted whole on every paint.
    // Saved pictures are converted on writing.
    if constexpr (std::endian::native == std::endian::little)
        Scene.SetPixelFormat(TPixelFormat::Bgrx32);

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
    // Saving works from the control panel too, where the keyboard usually is.
    save->setShortcutContext(Qt::ApplicationShortcut);
    connect(save, &QAction::triggered, this, [this] { AskAndSavePicture(); });
    addAction(save);
    ExactHiddenSurfaces = new QAction(QStringLiteral("Exact hidden surfaces"), this);
    ExactHiddenSurfaces->setCheckable(true);
    addAction(ExactHiddenSurfaces);
    DrawAround = AddDrawAround(*this);
    Export = new TExportMenu(this);
    Export->Places = &SavePlaces;
    Export->PassOptions = [this] { return PassOptions(); };
    Export->PictureSize = [this] { return QSize(Scene.BitmapWidth(), Scene.BitmapHeight()); };
    Look = new TLookMenu(this);
    Language = new TLanguageMenu(this);
    Export->Said = [this](const std::string& message) { return Language->Said(message); };
    setContextMenuPolicy(Qt::ActionsContextMenu);
    Image->SetHint(FirstHint());
}

TPassOptions TViewWindow::PassOptions() const
{
    TPassOptions options;
    if (ExactHiddenSurfaces->isChecked())
        options.Hidden = THiddenSurfaces::Exact;
    options.SkipUndefined = DrawAround.Item->isChecked();
    Export->ApplyTo(options);
    Look->ApplyTo(options);
    if (SceneSurfaces)
        SceneSurfaces(options);
    return options;
}

std::optional<std::string> TViewWindow::FrameTitle() const
{
    if (!Look->Axes->isChecked())
        return std::nullopt;
    return SavePlaces.SceneTitle ? SavePlaces.SceneTitle().toStdString() : std::string();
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

void TViewWindow::FitPicture()
{
    const int newWidth = width(), newHeight = height();
    if (Scene.BitmapWidth() == newWidth && Scene.BitmapHeight() == newHeight)
        return;
    const TDraw3D old = Scene;
    SizePicture(newWidth, newHeight);
    // What the old picture does not cover takes the colour of its corner,
    // the background once a pass has drawn, so that the strip is never a
    // colour the picture does not have until the picture is drawn again.
    if (old.BitmapWidth() > 0 && old.BitmapHeight() > 0) {
        const uint8_t* corner = old.ScanLine(0);  // blue, green, red in either format
        Scene.ClearBitmap(corner[2], corner[1], corner[0]);
    }
    const int rows = std::min(old.BitmapHeight(), newHeight);
    const size_t rowBytes =
        static_cast<size_t>(std::min(old.BitmapWidth(), newWidth)) * static_cast<size_t>(Scene.PixelBytes());
    for (int y = 0; y < rows; ++y)
        std::memcpy(Scene.ScanLine(y), old.ScanLine(y), rowBytes);
    if (PictureResized)
        PictureResized();
}

void TViewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitPicture();
}

bool TViewWindow::SavePicture(const QString& fileName)
{
    const std::optional<TOutcome<>> written =
        IsVectorPictureName(fileName) ? SaveVectorPicture(fileName) : WritePictureFile(Scene, fileName);
    // A fault in drawing it again has had its own box already.
    if (!written)
        return false;
    if (written->Ok())
        return true;
    ErrorBox(QStringLiteral("Cannot write the picture to %1: %2.")
                 .arg(QDir::toNativeSeparators(fileName), QString::fromStdString(written->Message())));
    return false;
}

std::optional<TOutcome<>> TViewWindow::SaveVectorPicture(const QString& fileName)
{
    // The picture is drawn again on this thread, so the window's passes wait.
    const TExportMenu::THold hold(*Export);
    std::optional<TOutcome<>> written;  // stays empty when a fault ends the drawing
    RunHandler([&] {
        written = WriteVectorPictureFile(Export->PanelTexts(), PassOptions(), Scene.BitmapWidth(),
                                         Scene.BitmapHeight(), fileName, FrameTitle());
    });
    return written;
}

void TViewWindow::AskAndSavePicture()
{
    const QString fileName = AskPictureFileName(this, SavePlaces);
    if (!fileName.isEmpty())
        SavePicture(fileName);
}
