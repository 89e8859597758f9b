#pragma once
// One picture's frame on request: made once the pass has sampled its quads,
// its far edges drawn then for the quads to cover, its front drawn over the
// finished picture.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "pass/axesframe.h"

class TPictureFrame {
public:
    explicit TPictureFrame(std::string title) : Title(std::move(title)) {}

    // For the pass's host (TPassHost::Sampled): makes the frame of quads in
    // view's projection and draws its far edges, through DrawBack when set,
    // else into view's pixels.
    void Sampled(TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette);
    // The frame's front over view's finished pixels, at view's size (a pass
    // drawn large for smooth edges made it at its own).
    void PaintFront(TDraw3D& view) const;
    // The frame as made for a picture width pixels wide; none before the
    // pass sampled, or when the box has no image.
    std::optional<TFrame> MadeFor(int32_t width) const;

    // Draws the far edges instead of the pixels (a vector picture's writer).
    std::function<void(const TFrame&)> DrawBack;

private:
    std::string Title;
    std::optional<TFrame> Frame;
    int32_t MadeWidth = 0;
};
