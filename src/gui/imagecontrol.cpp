#include "gui/imagecontrol.h"

#include <cstring>

#include <QPainter>

#include "view/draw3d.h"

TImageControl::TImageControl(const TDraw3D& scene, QWidget* parent)
    : QWidget(parent), Scene(scene)
{
    // Every pixel is painted from the surface, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TImageControl::Surface() const
{
    // The QImage only wraps the surface's bytes: nothing is copied per repaint.
    return QImage(Scene.Bits(), Scene.BitmapWidth(), Scene.BitmapHeight(),
                  static_cast<qsizetype>(Scene.Stride()), QImage::Format_BGR888);
}

void TImageControl::Freeze()
{
    const int width = Scene.BitmapWidth(), height = Scene.BitmapHeight();
    if (width <= 0 || height <= 0)
        return;
    if (Frozen.size() != QSize(width, height) || !Frozen.isDetached())
        Frozen = QImage(width, height, QImage::Format_BGR888);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(Frozen.scanLine(y), Scene.ScanLine(y), rowBytes);
    IsFrozen = true;
}

void TImageControl::Thaw()
{
    IsFrozen = false;
}

const QImage& TImageControl::FrozenFrame() const
{
    static const QImage None;
    return IsFrozen ? Frozen : None;
}

void TImageControl::paintEvent(QPaintEvent*)
{
    if (Scene.BitmapWidth() <= 0 || Scene.BitmapHeight() <= 0)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, IsFrozen ? Frozen : Surface());
}
