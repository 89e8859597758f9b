#include "gui/imagecontrol.h"

#include <algorithm>

#include <QPainter>

#include "view/draw3d.h"

TImageControl::TImageControl(const TDraw3D& scene, QWidget* parent)
    : QWidget(parent), Scene(scene)
{
    // Every pixel is painted from the surface, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage SurfaceImage(const TDraw3D& scene)
{
    const QImage::Format format =
        scene.PixelFormat() == TPixelFormat::Bgrx32 ? QImage::Format_RGB32 : QImage::Format_BGR888;
    return QImage(scene.Bits(), scene.BitmapWidth(), scene.BitmapHeight(),
                  static_cast<qsizetype>(scene.Stride()), format);
}

void TImageControl::Thaw()
{
    Frozen = QImage();
}

void TImageControl::SetHint(const QString& hint)
{
    if (hint == HintText)
        return;
    HintText = hint;
    update();
}

namespace {

// Whether every pixel is white: the surface as the window opened with it.
bool IsBlank(const TDraw3D& scene)
{
    // A 32-bit pixel's fourth byte is 255 too.
    const size_t rowBytes = static_cast<size_t>(scene.BitmapWidth()) * static_cast<size_t>(scene.PixelBytes());
    for (int y = 0; y < scene.BitmapHeight(); ++y) {
        const uint8_t* row = scene.ScanLine(y);
        if (std::any_of(row, row + rowBytes, [](uint8_t byte) { return byte != 255; }))
            return false;
    }
    return true;
}

}  // namespace

void TImageControl::paintEvent(QPaintEvent*)
{
    if (Scene.BitmapWidth() <= 0 || Scene.BitmapHeight() <= 0)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Frozen.isNull() ? SurfaceImage(Scene) : Frozen);
    if (!HintText.isEmpty() && Frozen.isNull() && IsBlank(Scene)) {
        painter.setPen(QColor(96, 96, 96));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, HintText);
    }
}
