#pragma once
// The image control of the view window: shows the scene's pixel surface 1:1
// from its top-left corner, without stretching or centring.
#include <QWidget>

class TDraw3D;

class TImageControl : public QWidget {
public:
    TImageControl(const TDraw3D& scene, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TDraw3D& Scene;
};
