#include "gui/imagecontrol.h"

#include <QImage>
#include <QPainter>

#include "view/draw3d.h"

TImageControl::TImageControl(const TDraw3D& scene, QWidget* parent)
    : QWidget(parent), Scene(scene)
{
    // Every pixel is painted from the surface, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageControl::paintEvent(QPaintEvent*)
{
    if (Scene.BitmapWidth() <= 0 || Scene.BitmapHeight() <= 0)
        return;
    // The QImage only wraps the surface's bytes: nothing is copied per repaint.
    const QImage picture(Scene.Bits(), Scene.BitmapWidth(), Scene.BitmapHeight(),
                         static_cast<qsizetype>(Scene.Stride()), QImage::Format_BGR888);
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}
