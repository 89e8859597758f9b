#include "files/weld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace {

// A cube of the spatial hash, as wide as the farthest weld, numbered from the
// bounding box's low corner.
using TCellKey = std::array<int64_t, 3>;

struct TCellHash {
    size_t operator()(const TCellKey& key) const
    {
        uint64_t h = 0;
        for (int64_t part : key)
            h = (h ^ static_cast<uint64_t>(part)) * 0x9E3779B97F4A7C15u + (h >> 29);
        return static_cast<size_t>(h);
    }
};

struct TCells {
    TPoint3D Low;
    long double Side = 1;

    int64_t Cell(double value, double low) const
    {
        // A cube far beyond 2^60 sides away only ever meets the points of its
        // own clamped end, which are still compared one by one.
        const long double cell = std::floor((static_cast<long double>(value) - low) / Side);
        return static_cast<int64_t>(std::clamp(cell, -0x1p60L, 0x1p60L));
    }
    TCellKey Key(const TPoint3D& p) const { return {Cell(p.X, Low.X), Cell(p.Y, Low.Y), Cell(p.Z, Low.Z)}; }
};

long double SquaredDistance(const TPoint3D& a, const TPoint3D& b)
{
    const long double dx = static_cast<long double>(a.X) - b.X;
    const long double dy = static_cast<long double>(a.Y) - b.Y;
    const long double dz = static_cast<long double>(a.Z) - b.Z;
    return dx * dx + dy * dy + dz * dz;
}

TPoint3D LowCorner(std::span<const TPoint3D> points)
{
    TPoint3D low = points.empty() ? TPoint3D{} : points[0];
    for (const TPoint3D& p : points) {
        low.X = std::min(low.X, p.X);
        low.Y = std::min(low.Y, p.Y);
        low.Z = std::min(low.Z, p.Z);
    }
    return low;
}

// Points joined into sets, each named by its earliest point.
class TJoined {
public:
    explicit TJoined(size_t count) : Parent(count) { std::iota(Parent.begin(), Parent.end(), 0); }

    int32_t Root(int32_t i)
    {
        while (Parent[static_cast<size_t>(i)] != i)
            i = Parent[static_cast<size_t>(i)] = Parent[static_cast<size_t>(Parent[static_cast<size_t>(i)])];
        return i;
    }
    void Join(int32_t a, int32_t b)
    {
        const int32_t ra = Root(a), rb = Root(b);
        Parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    std::vector<int32_t> Roots()
    {
        for (size_t i = 0; i < Parent.size(); ++i)
            Root(static_cast<int32_t>(i));
        return Parent;
    }

private:
    std::vector<int32_t> Parent;
};

// The grid's points by row (fixed r) and column (fixed s).
struct TGridLines {
    const TSurfaceGrid& Grid;
    int32_t Rows() const { return static_cast<int32_t>(Grid.R.size()); }
    int32_t Columns() const { return static_cast<int32_t>(Grid.S.size()); }
    int32_t At(int32_t i, int32_t j) const { return i * Columns() + j; }
    // The k-th point of line `line`, a row when `rows`, else a column.
    int32_t On(bool rows, int32_t line, int32_t k) const { return rows ? At(line, k) : At(k, line); }
    int32_t Length(bool rows) const { return rows ? Columns() : Rows(); }
    int32_t Count(bool rows) const { return rows ? Rows() : Columns(); }
    const TPoint3D& Point(int32_t k) const { return Grid.Points[static_cast<size_t>(k)]; }

    // On the first or last row or column, where a range may close up.
    bool OnBorder(int32_t k) const
    {
        const int32_t i = k / Columns(), j = k % Columns();
        return i == 0 || j == 0 || i + 1 == Rows() || j + 1 == Columns();
    }
    bool Corner(int32_t k) const
    {
        const int32_t i = k / Columns(), j = k % Columns();
        return (i == 0 || i + 1 == Rows()) && (j == 0 || j + 1 == Columns());
    }
    // A point's neighbours on the grid: up to four.
    std::vector<int32_t> Neighbours(int32_t k) const
    {
        std::vector<int32_t> neighbours;
        const int32_t i = k / Columns(), j = k % Columns();
        const int32_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            const int32_t ni = i + step[0], nj = j + step[1];
            if (ni >= 0 && nj >= 0 && ni < Rows() && nj < Columns())
                neighbours.push_back(At(ni, nj));
        }
        return neighbours;
    }
    // A border point's neighbours along the border.
    std::vector<int32_t> BorderNeighbours(int32_t k) const
    {
        std::vector<int32_t> neighbours = Neighbours(k);
        std::erase_if(neighbours, [this](int32_t next) { return !OnBorder(next); });
        return neighbours;
    }
};

// The farthest a point of a line lies from the line's first point.
long double Extent(const TGridLines& lines, bool rows, int32_t line)
{
    const TPoint3D& first = lines.Point(lines.On(rows, line, 0));
    long double farthest = 0;
    for (int32_t k = 1; k < lines.Length(rows); ++k)
        farthest = std::max(farthest, SquaredDistance(first, lines.Point(lines.On(rows, line, k))));
    return std::sqrt(farthest);
}

// Each line that has shrunk to a point, one vertex.
void WeldPoles(const TGridLines& lines, double reach, TJoined& joined)
{
    for (const bool rows : {true, false}) {
        std::vector<long double> extents;
        for (int32_t line = 0; line < lines.Count(rows); ++line)
            extents.push_back(Extent(lines, rows, line));
        for (int32_t line = 0; line < lines.Count(rows); ++line) {
            const long double extent = extents[static_cast<size_t>(line)];
            bool pole = extent <= reach;
            for (const int32_t next : {line - 1, line + 1})
                if (next >= 0 && next < lines.Count(rows))
                    pole = pole && extent <= WeldStepShare * extents[static_cast<size_t>(next)];
            for (int32_t k = 1; pole && k < lines.Length(rows); ++k)
                joined.Join(lines.On(rows, line, 0), lines.On(rows, line, k));
        }
    }
}

// How far a point may reach: WeldStepShare of the distance to its nearest
// neighbour on the grid that is not already the same vertex nor `besides`,
// and no farther than the weld distance. Where a line of the border folds
// back at a grid point (a cross-cap at an odd grid), the two neighbours at
// the tip are the same point of the surface, and each is measured by its
// other neighbours.
double Reach(const TGridLines& lines, int32_t k, double reach, TJoined& joined, int32_t besides = -1)
{
    long double nearest = INFINITY;
    for (int32_t next : lines.Neighbours(k)) {
        const long double distance = std::sqrt(SquaredDistance(lines.Point(k), lines.Point(next)));
        if (distance > 0 && next != besides && joined.Root(next) != joined.Root(k))
            nearest = std::min(nearest, distance);
    }
    return static_cast<double>(std::min<long double>(reach, WeldStepShare * nearest));
}

} // namespace

double WeldDistance(std::span<const TPoint3D> points)
{
    if (points.empty())
        return 0;
    const TPoint3D low = LowCorner(points);
    TPoint3D high = points[0];
    for (const TPoint3D& p : points) {
        high.X = std::max(high.X, p.X);
        high.Y = std::max(high.Y, p.Y);
        high.Z = std::max(high.Z, p.Z);
    }
    // In long double: a box of coordinates near the Double's limit would
    // overflow its own diagonal.
    const long double dx = static_cast<long double>(high.X) - low.X;
    const long double dy = static_cast<long double>(high.Y) - low.Y;
    const long double dz = static_cast<long double>(high.Z) - low.Z;
    return static_cast<double>(WeldShare * std::sqrt(dx * dx + dy * dy + dz * dz));
}

std::vector<int32_t> WeldGrid(const TSurfaceGrid& grid)
{
    const TGridLines lines{grid};
    const double reach = WeldDistance(grid.Points);
    TJoined joined(grid.Points.size());
    WeldPoles(lines, reach, joined);
    // How far each point of the border may reach; of those still their own
    // vertex, the grid index and the point, in the grid's order.
    std::vector<double> distances(grid.Points.size(), 0);
    std::vector<int32_t> border;
    std::vector<TPoint3D> points;
    for (int32_t k = 0; k < static_cast<int32_t>(grid.Points.size()); ++k) {
        if (!lines.OnBorder(k))
            continue;
        distances[static_cast<size_t>(k)] = Reach(lines, k, reach, joined);
        if (joined.Root(k) != k)
            continue;
        border.push_back(k);
        points.push_back(lines.Point(k));
    }
    const auto meet = [&](int32_t a, int32_t b) {
        const long double limit = std::min(distances[static_cast<size_t>(a)], distances[static_cast<size_t>(b)]);
        return SquaredDistance(lines.Point(a), lines.Point(b)) <= limit * limit;
    };
    // Two points within the weld distance are one point of the surface when
    // each is near the other for its own grid step, and a seam or a fold
    // meets itself along a run of the border: a point beside each of the two
    // meets too. Where the border only crosses itself (the figure eight at a
    // Klein bottle's seam) the surface does not close. The grid's corners,
    // where two closing ranges meet, may meet diagonally.
    const auto alongARun = [&](int32_t earlier, int32_t later) {
        const int32_t a = border[static_cast<size_t>(earlier)], b = border[static_cast<size_t>(later)];
        const long double limit = std::min(Reach(lines, a, reach, joined, b), Reach(lines, b, reach, joined, a));
        if (SquaredDistance(lines.Point(a), lines.Point(b)) > limit * limit)
            return false;
        if (lines.Corner(a) && lines.Corner(b))
            return true;
        for (int32_t nextA : lines.BorderNeighbours(a))
            for (int32_t nextB : lines.BorderNeighbours(b))
                if (nextA != nextB && nextA != b && nextB != a && meet(nextA, nextB))
                    return true;
        return false;
    };
    const std::vector<double> reaches(border.size(), reach);
    const std::vector<int32_t> welded = WeldPoints(points, reaches, alongARun);
    for (size_t b = 0; b < border.size(); ++b)
        joined.Join(border[b], border[static_cast<size_t>(welded[b])]);
    return joined.Roots();
}

std::vector<int32_t> WeldPoints(std::span<const TPoint3D> points, std::span<const double> distances,
                                const std::function<bool(int32_t, int32_t)>& joins)
{
    const double widest = distances.empty() ? 0 : *std::max_element(distances.begin(), distances.end());
    // Distances of 0 still need cubes of some side to find equal points in.
    const TCells cells = {LowCorner(points), widest > 0 ? widest : 1};
    std::unordered_map<TCellKey, std::vector<int32_t>, TCellHash> kept;
    std::vector<int32_t> first(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint3D& p = points[i];
        const TCellKey key = cells.Key(p);
        int32_t found = static_cast<int32_t>(i);
        // A point within the distance lies in this cube or one of its 26
        // neighbours; of those, the earliest wins, whatever order they are met.
        for (int64_t cx = key[0] - 1; cx <= key[0] + 1; ++cx)
            for (int64_t cy = key[1] - 1; cy <= key[1] + 1; ++cy)
                for (int64_t cz = key[2] - 1; cz <= key[2] + 1; ++cz) {
                    const auto cube = kept.find({cx, cy, cz});
                    if (cube == kept.end())
                        continue;
                    for (int32_t candidate : cube->second) {
                        const long double limit = std::min(distances[i], distances[static_cast<size_t>(candidate)]);
                        if (candidate < found &&
                            SquaredDistance(points[static_cast<size_t>(candidate)], p) <= limit * limit &&
                            (!joins || joins(candidate, static_cast<int32_t>(i))))
                            found = candidate;
                    }
                }
        first[i] = found;
        if (found == static_cast<int32_t>(i))
            kept[key].push_back(found);
    }
    return first;
}
