#pragma once
// TDraw3D: the one scene object. It holds the 24-bit pixel surface, the window
// mapping, the camera and light, the colour of the face being drawn and the
// formula variables. It knows nothing of any window: the desktop program shows
// its surface, the command line writes it to a file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>
#include "platform/bigbuffer.h"
#include "platform/floatfault.h"
#include "view/types.h"

// The values of TDraw3D::ProjectionMode: how DrawTriangle3D maps a vertex onto
// the picture plane. Any other value (1 among them) projects nothing, like
// ParallelProjection.
constexpr uint8_t ParallelProjection = 0;
constexpr uint8_t CentralProjection = 2;
constexpr uint8_t RadialProjection = 3;

// How the surface keeps a pixel in memory.
enum class TPixelFormat : uint8_t {
    Bgr24,   // blue, green, red: the rows the picture files and tests read
    Bgrx32,  // blue, green, red, 255: on a little-endian machine the 32-bit
             // 0xffRRGGBB word a window draws as it is, with no conversion
};

// The step at which taking a corner to pixels faults. DrawTriangle3D takes
// its three corners through the steps together: all projected, then all into
// plane coordinates, then each mapped to its column and its row.
enum class TImageStep : uint8_t { None, Projecting, PlaneCoords, Mapping };

// One corner taken to pixels as DrawTriangle3D takes it, with the fault it
// meets on the way kept as an outcome: a corner several triangles share is
// taken once, and its fault still raised where a triangle would meet it.
struct TCornerImage {
    TPoint2D Plane;
    TPixelPoint Pixel;
    TImageStep FailedAt = TImageStep::None;
    FloatFaultKind Fault = FloatFaultKind::InvalidOperation;
};

// A triangle as DrawTriangle3D filled it, for pictures drawn again as
// polygons: the corners in pixel units before rounding, where the centre of
// pixel (X, Y) is (X + 0.5, Y + 0.5), and the colour.
struct TPaintedTriangle {
    TPoint2D Corner[3];
    uint8_t Red = 0, Green = 0, Blue = 0;
};

class TDraw3D {
public:
    // --- Surface (surface.cpp) ---------------------------------------------
    // A surface of that size in the surface's pixel format, every pixel
    // black.
    void SetBitmapSize(int32_t width, int32_t height);
    // Makes the surface anew in that format at its size, every pixel black.
    // Copies keep the format; every drawing routine paints the same colours
    // in either.
    void SetPixelFormat(TPixelFormat format);
    void ClearBitmap(uint8_t red, uint8_t green, uint8_t blue);
    void SetWindow(double x1, double x2, double y1, double y2);
    int32_t MapX(double x) const;
    int32_t MapY(double y) const;

    int32_t BitmapWidth() const { return Width; }
    int32_t BitmapHeight() const { return Height; }
    TPixelFormat PixelFormat() const { return Format; }
    // 3 for Bgr24, 4 for Bgrx32.
    int32_t PixelBytes() const { return Format == TPixelFormat::Bgrx32 ? 4 : 3; }
    // Bytes from one row's start to the next; rows are contiguous, row 0 first,
    // each pixel blue, green, red (and 255 in Bgrx32), so an image type of
    // that layout with this stride can wrap Bits() without a copy.
    size_t Stride() const { return RowBytes; }
    uint8_t* Bits() { return Pixels.Data(); }
    const uint8_t* Bits() const { return Pixels.Data(); }
    uint8_t* ScanLine(int32_t y) { return Pixels.Data() + static_cast<size_t>(y) * RowBytes; }
    const uint8_t* ScanLine(int32_t y) const { return Pixels.Data() + static_cast<size_t>(y) * RowBytes; }

    // --- Lines and triangles (raster.cpp) ----------------------------------
    void DrawLine(TPixelPoint p1, TPixelPoint p2, uint8_t red, uint8_t green, uint8_t blue);
    void FillTriangle(TPixelPoint p1, TPixelPoint p2, TPixelPoint p3,
                      uint8_t red, uint8_t green, uint8_t blue);

    // --- Camera (camera.cpp) -----------------------------------------------
    void SetupCentralProjection(TPoint3D& eye, double alpha, double beta, double distance);

    // --- Triangle pipeline (pipeline.cpp) ----------------------------------
    void PlaneCoords(TPoint3D p, TPoint2D& s) const;
    void ProjectCentral(TPoint3D p, TPoint3D& r) const;
    void ProjectRadial(TPoint3D p, TPoint3D& r) const;
    // The picture-plane images of three vertices, projected by ProjectionMode.
    void ProjectTriangle(const TPoint3D p[3], TPoint2D s[3]) const;
    void DrawTriangle3D(TPoint3D p1, TPoint3D p2, TPoint3D p3,
                        uint8_t red, uint8_t green, uint8_t blue);
    // A corner on its way to pixels; never faults.
    TCornerImage ImageOf(TPoint3D p) const;
    // DrawTriangle3D of the three corners the images are of: the fault it
    // would meet first, else the same fill and the same triangle kept.
    void DrawImages(const TCornerImage& c1, const TCornerImage& c2, const TCornerImage& c3,
                    uint8_t red, uint8_t green, uint8_t blue);
    // DrawTriangle3D of (p1, p2, p3) and then of (p3, p4, p1), as the pass
    // paints a quad, with each corner taken to pixels once: the same pixels,
    // the same triangles handed to Painted, the same fault at the same moment.
    void DrawQuad3D(TPoint3D p1, TPoint3D p2, TPoint3D p3, TPoint3D p4,
                    uint8_t red, uint8_t green, uint8_t blue);

    // --- Scene state: every field starts at 0 ------------------------------
    uint8_t FaceRed = 0, FaceGreen = 0, FaceBlue = 0;
    uint8_t ProjectionMode = ParallelProjection;
    double LightAlfa = 0, LightBeta = 0;
    TPoint3D LightDir;
    double CenterDist = 0;
    TPoint3D Eye;
    TPoint3D PlaneNormal;
    double ScaleX = 0, ScaleY = 0;
    double OffsetX = 0, OffsetY = 0;
    double AxisXU = 0, AxisXV = 0;
    double AxisYU = 0, AxisYV = 0;
    double AxisZU = 0, AxisZV = 0;
    double WinX1 = 0, WinX2 = 0;
    double WinY1 = 0, WinY2 = 0;

    // The formula variables. Only VarR and VarS are ever assigned (by the
    // surface pass); the others read 0 for ever.
    double VarX = 0, VarY = 0, VarZ = 0;
    double VarK = 0;
    double VarT = 0;
    double VarR = 0;
    double RMin = 0, RMax = 0, RStep = 0;
    double VarS = 0;
    double SMin = 0, SMax = 0, SStep = 0;
    double VarN = 0;

    // When set, every triangle DrawTriangle3D fills is also handed to it, in
    // painting order, as it is filled; the pixels are painted exactly as
    // without it.
    std::function<void(const TPaintedTriangle&)> Painted;

private:
    // In memory that huge pages can back: a fresh surface costs one fault,
    // not one for every 4 KiB of it.
    TBigBuffer Pixels;
    int32_t Width = 0, Height = 0;
    size_t RowBytes = 0;
    TPixelFormat Format = TPixelFormat::Bgr24;
};

// The pixels of view in a fresh surface of its size in format; nothing else
// of the scene is copied. The picture files read 24-bit rows, so a 32-bit
// surface is converted this way as it is written.
TDraw3D ConvertedPixels(const TDraw3D& view, TPixelFormat format);
