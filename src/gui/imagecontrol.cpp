#include "gui/imagecontrol.h"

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
    if (Scene.BitmapWidth() > 0 && Scene.BitmapHeight() > 0)
        Frozen = Surface().copy();
}

void TImageControl::Thaw()
{
    Frozen = QImage();
}

void TImageControl::paintEvent(QPaintEvent*)
{
    if (Scene.BitmapWidth() <= 0 || Scene.BitmapHeight() <= 0)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, Frozen.isNull() ? Surface() : Frozen);
}
