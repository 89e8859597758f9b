#include "files/framepaint.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "pass/viridis.h"

namespace {

constexpr const char* FrameFont = "DejaVu Sans";

using TSurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using TCairoPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void SetFrameColour(cairo_t* cr)
{
    cairo_set_source_rgb(cr, FrameColor[0] / 255.0, FrameColor[1] / 255.0, FrameColor[2] / 255.0);
}

void StrokeLines(cairo_t* cr, std::span<const TFrameLine> lines, double unit)
{
    SetFrameColour(cr);
    cairo_set_line_width(cr, FrameLineWidth * unit);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const TFrameLine& line : lines) {
        cairo_move_to(cr, line.From.u, line.From.v);
        cairo_line_to(cr, line.To.u, line.To.v);
    }
    cairo_stroke(cr);
}

// The palette in bands from its low end at the bottom to its high end at the
// top, and a frame round it.
void PaintBar(cairo_t* cr, const TFrameBar& bar, double unit)
{
    const double band = bar.Height / ViridisSize;
    for (int i = 0; i < ViridisSize; ++i) {
        const TPaletteColor& colour = Viridis[static_cast<size_t>(i)];
        cairo_set_source_rgb(cr, colour.Red / 255.0, colour.Green / 255.0, colour.Blue / 255.0);
        // Each band a little taller than its share, so no seam shows between two.
        cairo_rectangle(cr, bar.X, bar.Y + bar.Height - (i + 1) * band, bar.Width, band + 0.5);
        cairo_fill(cr);
    }
    SetFrameColour(cr);
    cairo_set_line_width(cr, FrameLineWidth * unit);
    cairo_rectangle(cr, bar.X, bar.Y, bar.Width, bar.Height);
    cairo_stroke(cr);
}

void PaintLabel(cairo_t* cr, const TFrameLabel& label, double unit)
{
    const double size = FrameTextSize(label.Kind) * unit;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.Text.c_str(), &extents);
    // The text's height is its font's capitals', whatever its letters, so
    // labels side by side stand on one line.
    const double height = FrameCapHeight * size;
    cairo_move_to(cr, label.At.u - label.AlignX * extents.x_advance, label.At.v + (1 - label.AlignY) * height);
    cairo_show_text(cr, label.Text.c_str());
}

// Lays the layer (premultiplied ARGB) over view's pixels.
void LayOver(TDraw3D& view, cairo_surface_t* layer)
{
    cairo_surface_flush(layer);
    const uint8_t* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    const int32_t bytes = view.PixelBytes();
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* to = view.ScanLine(y);
        for (int32_t x = 0; x < view.BitmapWidth(); ++x, to += bytes) {
            const uint32_t argb = from[x];
            const uint32_t alpha = argb >> 24;
            if (alpha == 0)
                continue;
            const uint32_t source[3] = {argb & 255, argb >> 8 & 255, argb >> 16 & 255};  // blue, green, red
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>(source[c] + (to[c] * (255 - alpha) + 127) / 255);
        }
    }
}

// Runs draw on a cairo context over a clear layer of view's size, then lays
// the layer over view's pixels.
template <class TDraw>
void PaintLayer(TDraw3D& view, const TDraw& draw)
{
    if (view.BitmapWidth() <= 0 || view.BitmapHeight() <= 0)
        return;
    const TSurfacePtr layer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, view.BitmapWidth(), view.BitmapHeight()),
                            &cairo_surface_destroy);
    if (cairo_surface_status(layer.get()) != CAIRO_STATUS_SUCCESS)
        return;
    {
        const TCairoPtr cr(cairo_create(layer.get()), &cairo_destroy);
        draw(cr.get());
    }
    LayOver(view, layer.get());
}

} // namespace

void PaintFrameLines(TDraw3D& view, std::span<const TFrameLine> lines, double unit)
{
    PaintLayer(view, [&](cairo_t* cr) { StrokeLines(cr, lines, unit); });
}

void PaintFrameFront(TDraw3D& view, const TFrame& frame)
{
    PaintLayer(view, [&](cairo_t* cr) {
        StrokeLines(cr, frame.Near, frame.Unit);
        StrokeLines(cr, frame.Ticks, frame.Unit);
        if (frame.Bar)
            PaintBar(cr, *frame.Bar, frame.Unit);
        SetFrameColour(cr);
        cairo_select_font_face(cr, FrameFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        for (const TFrameLabel& label : frame.Labels)
            PaintLabel(cr, label, frame.Unit);
    });
}
