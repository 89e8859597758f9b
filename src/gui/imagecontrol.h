#pragma once
// The image control of the view window: shows the scene's pixel surface 1:1
// from its top-left corner, without stretching or centring.
#include <QImage>
#include <QString>
#include <QWidget>

class TDraw3D;

// A QImage over the surface's own bytes, nothing copied. A Bgrx32 surface is
// Qt's RGB32, which QPainter draws onto a 32-bit window as it is; a Bgr24
// one is converted on every paint.
QImage SurfaceImage(const TDraw3D& scene);

class TImageControl : public QWidget {
public:
    TImageControl(const TDraw3D& scene, QWidget* parent);

    // Shows frame instead of the surface until Thaw: a frame of a pass that
    // paints a surface of its own.
    void Hold(QImage frame) { Frozen = std::move(frame); }
    void Thaw();
    // A line shown across the picture while it is still blank white; an
    // empty hint shows nothing. It is painted on the screen only, never into
    // the surface, so no saved picture holds it.
    void SetHint(const QString& hint);
    const QString& Hint() const { return HintText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TDraw3D& Scene;
    QImage Frozen;
    QString HintText;
};
