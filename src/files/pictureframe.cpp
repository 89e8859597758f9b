/*
 * Sampled makes the frame from the quads' box and draws its far edges; MadeFor hands it back
 * scaled to a requested width, and PaintFront draws its front at the view's width, so both give
 * nothing until Sampled has made a frame.
 */
#include "files/pictureframe.h"

#include "files/framepaint.h"

void TPictureFrame::Sampled(TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette)
{
    // Cleared first, so a pass with no box or no frame keeps no earlier one.
    Frame.reset();
    const std::optional<TBox> box = BoxOfQuads(quads);
    if (!box)
        return;
    Frame = MakeFrame(view, *box, palette, Title);
    if (!Frame)
        return;
    MadeWidth = view.BitmapWidth();
    if (DrawBack)
        DrawBack(*Frame);
    else
        PaintFrameLines(view, Frame->Far, Frame->Unit);
}

std::optional<TFrame> TPictureFrame::MadeFor(int32_t width) const
{
    if (!Frame || MadeWidth <= 0)
        return std::nullopt;
    if (width == MadeWidth)
        return Frame;
    // Made at 2000 pixels and asked for 1000, the frame is scaled by 0.5.
    return ScaledFrame(*Frame, static_cast<double>(width) / MadeWidth);
}

void TPictureFrame::PaintFront(TDraw3D& view) const
{
    if (const std::optional<TFrame> frame = MadeFor(view.BitmapWidth()))
        PaintFrameFront(view, *frame);
}
