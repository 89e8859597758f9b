/*
 * Chooses the colour of a quad's face and writes it into view.FaceRed, FaceGreen and FaceBlue.
 * Each ChooseFaceColor ends in LightFace, which picks the front or back colour by the side the eye
 * sees and shades it by the light's cosine. Palette colouring first takes a quantity per quad (the
 * mean corner z, or r or s at the quad's centre), spans it over the quads before any is painted,
 * and maps each value onto a Viridis entry. SpanPalettes widens one range over every surface
 * coloured by the same quantity.
 */
#include "pass/facecolor.h"

#include <algorithm>
#include <cmath>

#include "pass/viridis.h"
#include "platform/rounding.h"
#include "view/vector3d.h"

namespace {

uint8_t Shade(uint8_t value, double cosine)
{
    // The absolute value is taken because the back side is lit at a negative cosine, which keeps
    // the product between 0 and value.
    return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<Extended>(cosine)) * value));
}

// Lights the colour base chose for the front (or, when the back is seen, the
// back) as the side colours are lit: scaled by the light's cosine on the side
// seen, black when the light falls on the other side.
void LightFace(TDraw3D& view, const TQuad& quad, const uint8_t* front, const uint8_t* back)
{
    TPoint3D u, v, normal, toEye;
    // Whichever way VecSub subtracts, both differences flip together, so u x v is the normal (C -
    // B) x (A - B).
    VecSub(quad.B, quad.C, u);
    VecSub(quad.B, quad.A, v);
    VecCross(u, v, normal);
    VecSub(quad.B, view.Eye, toEye);
    const bool seenFront = VecCos(toEye, normal) > 0;
    const uint8_t* base = seenFront ? front : back;
    const double lightCos = VecCos(view.LightDir, normal);
    // Lit only when the light's cosine has the sign of the side seen; a light cosine of exactly 0
    // leaves either side black.
    if ((lightCos > 0 && seenFront) || (lightCos < 0 && !seenFront)) {
        view.FaceRed = Shade(base[0], lightCos);
        view.FaceGreen = Shade(base[1], lightCos);
        view.FaceBlue = Shade(base[2], lightCos);
    } else {
        view.FaceRed = view.FaceGreen = view.FaceBlue = 0;
    }
}

} // namespace

void ChooseFaceColor(TDraw3D& view, const TQuad& quad)
{
    LightFace(view, quad, FrontColor, BackColor);
}

namespace {

double Quantity(const TQuad& quad, TColouring by, double rStep, double sStep)
{
    switch (by) {
    case TColouring::Height:
        return (quad.A.Z + quad.B.Z + quad.C.Z + quad.D.Z) / 4;
    case TColouring::R:
        // A's parameter plus half a step is the quad's centre: r = 1.0 with a step of 0.2 gives
        // 1.1.
        return quad.R + rStep / 2;
    case TColouring::S:
        return quad.S + sStep / 2;
    case TColouring::Sides:
        break;
    }
    // Sides has no quantity; PaletteRange returns before asking for one.
    return 0;
}

void ChoosePaletteColor(TDraw3D& view, const TQuad& quad, const TPaletteRange& range, double value)
{
    const TPaletteColor& entry = Viridis[static_cast<size_t>(PaletteIndex(value, range))];
    // Both sides show the palette colour: the quantity, not the side, is
    // what the picture tells.
    const uint8_t color[3] = {entry.Red, entry.Green, entry.Blue};
    LightFace(view, quad, color, color);
}

} // namespace

double PaletteQuantity(const TQuad& quad, TColouring by, const TDraw3D& view)
{
    return Quantity(quad, by, view.RStep, view.SStep);
}

TPaletteRange PaletteRange(std::span<const TQuad> quads, TColouring by, const TDraw3D& view)
{
    TPaletteRange range{by, 0, 0};
    if (by == TColouring::Sides || quads.empty())
        return range;
    // Seeded from the first quad, which the loop then visits again without effect; std::min and
    // std::max keep a NaN seed, since every comparison with it is false.
    range.Low = range.High = PaletteQuantity(quads[0], by, view);
    for (const TQuad& quad : quads) {
        const double value = PaletteQuantity(quad, by, view);
        range.Low = std::min(range.Low, value);
        range.High = std::max(range.High, value);
    }
    return range;
}

int32_t PaletteIndex(double value, const TPaletteRange& range)
{
    const double span = range.High - range.Low;
    // The division comes before the checks: a zero or NaN span gives a share that is infinite or
    // not a number, and the checks turn it into the middle entry.
    const double share = (value - range.Low) / span;
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(share))
        return ViridisSize / 2;
    // A value outside the range clamps to the first or last entry. With Low 0 and High 2, a value
    // of 1.5 gives share 0.75.
    const double place = std::round(std::clamp(share, 0.0, 1.0) * (ViridisSize - 1));
    return static_cast<int32_t>(place);
}

void ChooseFaceColor(TDraw3D& view, const TQuad& quad, const TPaletteRange& range)
{
    if (range.By == TColouring::Sides) {
        ChooseFaceColor(view, quad);
        return;
    }
    ChoosePaletteColor(view, quad, range, PaletteQuantity(quad, range.By, view));
}

void SpanPalettes(std::span<const TQuad> quads, std::span<TSurfaceLook> looks)
{
    for (const TColouring by : {TColouring::Height, TColouring::R, TColouring::S}) {
        // A quantity that no look uses is skipped, so its ranges stay as they were.
        if (std::none_of(looks.begin(), looks.end(), [by](const TSurfaceLook& look) { return look.Palette.By == by; }))
            continue;
        // From the first quad of the quantity on, as PaletteRange spans one
        // surface: a first value that is not a number stays the bound.
        bool seen = false;
        double low = 0, high = 0;
        for (const TQuad& quad : quads) {
            // quad.Surface must be a valid index into looks; nothing here checks it.
            const TSurfaceLook& look = looks[static_cast<size_t>(quad.Surface)];
            if (look.Palette.By != by)
                continue;
            const double value = Quantity(quad, by, look.RStep, look.SStep);
            // The first matching quad seeds both bounds; low and high stay 0 when no quad is
            // coloured by this quantity.
            low = seen ? std::min(low, value) : value;
            high = seen ? std::max(high, value) : value;
            seen = true;
        }
        for (TSurfaceLook& look : looks)
            if (look.Palette.By == by)
                look.Palette = {by, low, high};
    }
}

void ChooseFaceColor(TDraw3D& view, const TQuad& quad, const TSurfaceLook& look)
{
    if (look.Palette.By == TColouring::Sides)
        LightFace(view, quad, look.Sides.Front.data(), look.Sides.Back.data());
    else
        ChoosePaletteColor(view, quad, look.Palette, Quantity(quad, look.Palette.By, look.RStep, look.SStep));
}

void LookColours(const TQuad& quad, const TSurfaceLook& look, TRgbColour& front, TRgbColour& back)
{
    if (look.Palette.By == TColouring::Sides) {
        front = look.Sides.Front;
        back = look.Sides.Back;
        return;
    }
    const double value = Quantity(quad, look.Palette.By, look.RStep, look.SStep);
    const TPaletteColor& entry = Viridis[static_cast<size_t>(PaletteIndex(value, look.Palette))];
    // A palette colour is the same on both sides, at full light.
    front = back = {entry.Red, entry.Green, entry.Blue};
}
