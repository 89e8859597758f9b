#include "pass/axesframe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "pass/pass.h"

namespace {

// At most this many ticks on an edge: enough to read a value off, few enough
// that their labels do not run into each other on a 500-pixel picture.
constexpr int MostTicks = 6;
// A tick that is a whole step within this share of a step of the range's
// end still counts: the box's ends are often round numbers computed.
constexpr double TickSlack = 1e-9;
// The colour bar: its width and its gap to the picture's right side, in
// units, and its height as a share of the picture's.
constexpr double BarWidth = 14;
constexpr double BarMargin = 14;
constexpr double BarShare = 0.45;
constexpr double TitleMargin = 8;

double Along(const TPoint3D& p, int axis)
{
    return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z;
}

void SetAlong(TPoint3D& p, int axis, double value)
{
    (axis == 0 ? p.X : axis == 1 ? p.Y : p.Z) = value;
}

// Corner c of the box: bit 0 picks x's high end, bit 1 y's, bit 2 z's.
TPoint3D Corner(const TBox& box, int c)
{
    TPoint3D p;
    for (int axis = 0; axis < 3; ++axis)
        SetAlong(p, axis, Along((c >> axis & 1) ? box.High : box.Low, axis));
    return p;
}

// A point's place in pixels, as the painted triangles' corners are given.
std::optional<TPoint2D> PixelOf(const TDraw3D& view, const TPoint3D& p)
{
    // A point level with the eye or behind it would be projected through the
    // eye, to the far side of the picture.
    const TPoint3D& n = view.PlaneNormal;
    const TPoint3D& eye = view.Eye;
    if (!(p.X * n.X + p.Y * n.Y + p.Z * n.Z < eye.X * n.X + eye.Y * n.Y + eye.Z * n.Z))
        return std::nullopt;
    const TCornerImage image = view.ImageOf(p);
    if (image.FailedAt != TImageStep::None)
        return std::nullopt;
    const double u = view.ScaleX * image.Plane.u + view.OffsetX + 0.5;
    const double v = view.OffsetY - view.ScaleY * image.Plane.v + 0.5;
    if (!std::isfinite(u) || !std::isfinite(v))
        return std::nullopt;
    return TPoint2D{u, v};
}

// Whether the face of the box across axis at its high end (or low end) is
// turned towards the eye: the eye lies outside the box beyond that face.
bool FacesEye(const TDraw3D& view, const TBox& box, int axis, bool high)
{
    const double eye = Along(view.Eye, axis);
    return high ? eye > Along(box.High, axis) : eye < Along(box.Low, axis);
}

struct TEdge {
    int Axis = 0;
    int Start = 0;  // the corner at the edge's low end
    int FrontFaces = 0;
    TFrameLine Line;
};

// The 12 edges, each with the number of its two faces turned towards the eye.
std::array<TEdge, 12> Edges(const TDraw3D& view, const TBox& box, const std::array<TPoint2D, 8>& images)
{
    std::array<TEdge, 12> edges;
    int n = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (int c = 0; c < 8; ++c) {
            if (c >> axis & 1)
                continue;
            TEdge& edge = edges[n++];
            edge.Axis = axis;
            edge.Start = c;
            edge.Line = {images[c], images[c | 1 << axis]};
            for (int other = 0; other < 3; ++other)
                if (other != axis && FacesEye(view, box, other, c >> other & 1))
                    ++edge.FrontFaces;
        }
    return edges;
}

TPoint2D Middle(const TFrameLine& line)
{
    return {(line.From.u + line.To.u) / 2, (line.From.v + line.To.v) / 2};
}

bool InPicture(const TPoint2D& p, const TDraw3D& view)
{
    return p.u >= 0 && p.v >= 0 && p.u <= view.BitmapWidth() && p.v <= view.BitmapHeight();
}

// The edge of axis that carries its ticks: one on the box's outline (one
// face towards the eye, one away) and wholly in the picture when there is
// one, else on the outline, else any; of those the lowest in the picture for
// x and y, the leftmost for z, so the labels stand outside the box where a
// reader looks for them.
const TEdge& TickEdge(const std::array<TEdge, 12>& edges, int axis, const TDraw3D& view)
{
    auto better = [axis](const TEdge& a, const TEdge& b) {
        const TPoint2D ma = Middle(a.Line), mb = Middle(b.Line);
        return axis == 2 ? ma.u < mb.u : ma.v > mb.v;
    };
    auto seen = [&view](const TEdge& edge) { return InPicture(edge.Line.From, view) && InPicture(edge.Line.To, view); };
    const TEdge* best = nullptr;
    for (int tier = 0; tier < 3 && !best; ++tier)
        for (const TEdge& edge : edges) {
            const bool fits = tier == 2 || (edge.FrontFaces == 1 && (tier == 1 || seen(edge)));
            if (edge.Axis == axis && fits && (!best || better(edge, *best)))
                best = &edge;
        }
    return *best;
}

// The unit step from the box's picture centre towards where, straight down
// when the two are one.
TPoint2D Outwards(const TPoint2D& centre, const TPoint2D& where)
{
    const double du = where.u - centre.u, dv = where.v - centre.v;
    const double length = std::hypot(du, dv);
    if (!(length > 1e-9))
        return {0, 1};
    return {du / length, dv / length};
}

// A label pushed out from at along out, aligned so it stays on that side.
TFrameLabel LabelBeside(const TPoint2D& at, const TPoint2D& out, double distance, std::string text,
                        TFrameTextKind kind)
{
    return {{at.u + out.u * distance, at.v + out.v * distance}, std::move(text), 0.5 - 0.5 * out.u,
            0.5 - 0.5 * out.v, kind};
}

// The ticks, their labels and the axis's name on the edge of axis.
void AddTicks(TFrame& frame, const TDraw3D& view, const TBox& box, const TEdge& edge, const TPoint2D& centre)
{
    static const char* const Names[3] = {"x", "y", "z"};
    const double unit = frame.Unit;
    const TPoint2D out = Outwards(centre, Middle(edge.Line));
    const double low = Along(box.Low, edge.Axis), high = Along(box.High, edge.Axis);
    const std::vector<double> ticks = RoundTicks(low, high, MostTicks);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 0;
    double farthest = 0;  // the widest label's reach, for the name beyond it
    for (const double value : ticks) {
        TPoint3D p = Corner(box, edge.Start);
        SetAlong(p, edge.Axis, value);
        const std::optional<TPoint2D> at = PixelOf(view, p);
        if (!at)
            continue;
        const TPoint2D end{at->u + out.u * FrameTickLength * unit, at->v + out.v * FrameTickLength * unit};
        frame.Ticks.push_back({*at, end});
        std::string text = TickText(value, step);
        // A character about six tenths of the size wide: how far the label reaches out.
        farthest = std::max(farthest, std::abs(out.u) * 0.6 * FrameTickTextSize * static_cast<double>(text.size()) +
                                          std::abs(out.v) * FrameTickTextSize);
        frame.Labels.push_back(LabelBeside(*at, out, (FrameTickLength + FrameTextGap) * unit, std::move(text),
                                           TFrameTextKind::Tick));
    }
    const double nameDistance = FrameTickLength + 2 * FrameTextGap + farthest;
    frame.Labels.push_back(
        LabelBeside(Middle(edge.Line), out, nameDistance * unit, Names[edge.Axis], TFrameTextKind::Name));
}

// The colour bar at the picture's right, its range's ends above and below it.
void AddBar(TFrame& frame, const TDraw3D& view, const TPaletteRange& palette)
{
    const double unit = frame.Unit;
    TFrameBar bar;
    bar.Width = BarWidth * unit;
    bar.Height = BarShare * view.BitmapHeight();
    bar.X = view.BitmapWidth() - (BarMargin + BarWidth) * unit;
    bar.Y = (view.BitmapHeight() - bar.Height) / 2;
    frame.Bar = bar;
    // The ends' own values, which are seldom round: as short as they read.
    const double right = bar.X + bar.Width;
    const double gap = FrameTextGap * unit;
    frame.Labels.push_back({{right, bar.Y - gap}, TickText(palette.High, 0), 1, 1, TFrameTextKind::Tick});
    frame.Labels.push_back(
        {{right, bar.Y + bar.Height + gap}, TickText(palette.Low, 0), 1, 0, TFrameTextKind::Tick});
    const std::string name = palette.By == TColouring::Height ? "z" : ColouringName(palette.By);
    frame.Labels.push_back({{right, bar.Y - 2 * gap - FrameTickTextSize * unit}, name, 1, 1, TFrameTextKind::Name});
}

TPoint2D Scaled(const TPoint2D& p, double factor)
{
    return {p.u * factor, p.v * factor};
}

} // namespace

std::optional<TBox> BoxOfQuads(std::span<const TQuad> quads)
{
    if (quads.empty())
        return std::nullopt;
    TBox box{quads[0].A, quads[0].A};
    for (const TQuad& quad : quads)
        for (const TPoint3D* p : {&quad.A, &quad.B, &quad.C, &quad.D})
            for (int axis = 0; axis < 3; ++axis) {
                const double value = Along(*p, axis);
                if (!std::isfinite(value))
                    return std::nullopt;
                SetAlong(box.Low, axis, std::min(Along(box.Low, axis), value));
                SetAlong(box.High, axis, std::max(Along(box.High, axis), value));
            }
    return box;
}

std::vector<double> RoundTicks(double low, double high, int most)
{
    if (high < low)
        std::swap(low, high);
    if (!(high > low) || most < 2)
        return {low};
    const double factors[3] = {1, 2, 5};
    // From a power of ten finer than any that can do, upwards.
    int power = static_cast<int>(std::floor(std::log10((high - low) / most))) - 1;
    for (;; ++power)
        for (const double factor : factors) {
            const double step = factor * std::pow(10.0, power);
            const double first = std::ceil(low / step - TickSlack);
            const double last = std::floor(high / step + TickSlack);
            if (last - first + 1 > most)
                continue;
            std::vector<double> ticks;
            for (double i = first; i <= last; ++i)
                // A negative power divides by a whole number: 0.3, not 0.30000000000000004.
                ticks.push_back(power < 0 ? i * factor / std::pow(10.0, -power) : i * step);
            return ticks;
        }
}

std::string TickText(double value, double step)
{
    // No step: four significant digits, as short as they read.
    int decimals = -1;
    if (step > 0 && std::isfinite(step))
        decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + TickSlack)), 0, 12);
    char text[64];
    if (decimals < 0)
        std::snprintf(text, sizeof text, "%.4g", value);
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    // A value that rounds to zero from below is still zero.
    if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-')
        result.erase(0, 1);
    return result;
}

double FrameTextSize(TFrameTextKind kind)
{
    switch (kind) {
    case TFrameTextKind::Name:
        return FrameNameTextSize;
    case TFrameTextKind::Title:
        return FrameTitleTextSize;
    case TFrameTextKind::Tick:
        break;
    }
    return FrameTickTextSize;
}

std::optional<TFrame> MakeFrame(const TDraw3D& view, const TBox& box, const TPaletteRange& palette,
                                const std::string& title)
{
    TFrame frame;
    frame.Unit = std::min(view.BitmapWidth(), view.BitmapHeight()) / static_cast<double>(ViewSide);
    std::array<TPoint2D, 8> images;
    TPoint2D centre;
    for (int c = 0; c < 8; ++c) {
        const std::optional<TPoint2D> image = PixelOf(view, Corner(box, c));
        if (!image)
            return std::nullopt;
        images[c] = *image;
        centre = {centre.u + image->u / 8, centre.v + image->v / 8};
    }
    const std::array<TEdge, 12> edges = Edges(view, box, images);
    // An edge both of whose faces are turned away lies behind everything in
    // the box: the surfaces hide it. Every other edge is on the box's near
    // side or its outline, where nothing in the box can be in front of it.
    for (const TEdge& edge : edges)
        (edge.FrontFaces == 0 ? frame.Far : frame.Near).push_back(edge.Line);
    for (int axis = 0; axis < 3; ++axis)
        AddTicks(frame, view, box, TickEdge(edges, axis, view), centre);
    if (palette.By != TColouring::Sides)
        AddBar(frame, view, palette);
    if (!title.empty())
        frame.Labels.push_back({{view.BitmapWidth() / 2.0, TitleMargin * frame.Unit}, title, 0.5, 0,
                                TFrameTextKind::Title});
    return frame;
}

TFrame ScaledFrame(const TFrame& frame, double factor)
{
    TFrame scaled = frame;
    for (auto* lines : {&scaled.Far, &scaled.Near, &scaled.Ticks})
        for (TFrameLine& line : *lines)
            line = {Scaled(line.From, factor), Scaled(line.To, factor)};
    for (TFrameLabel& label : scaled.Labels)
        label.At = Scaled(label.At, factor);
    if (scaled.Bar)
        *scaled.Bar = {scaled.Bar->X * factor, scaled.Bar->Y * factor, scaled.Bar->Width * factor,
                       scaled.Bar->Height * factor};
    scaled.Unit *= factor;
    return scaled;
}
