#include "files/weld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// A cube of the spatial hash, of the weld distance's side, numbered from the
// bounding box's low corner. The box is at most 1 / WeldShare of these wide,
// so three of them pack into one 64-bit key.
constexpr uint64_t CellsPerSide = 1u << 20;

struct TCells {
    TPoint3D Low;
    long double Side = 0;

    int64_t Cell(double value, double low) const
    {
        return static_cast<int64_t>(std::floor((static_cast<long double>(value) - low) / Side));
    }
    static uint64_t Key(int64_t x, int64_t y, int64_t z)
    {
        // One cell beyond each end of the box stays in range: the offset of 1.
        return ((static_cast<uint64_t>(x + 1) * CellsPerSide) + static_cast<uint64_t>(y + 1)) * CellsPerSide +
               static_cast<uint64_t>(z + 1);
    }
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

// Welds equal points only; a zero distance leaves no cubes to hash into.
std::vector<int32_t> WeldEqual(std::span<const TPoint3D> points)
{
    std::vector<int32_t> first(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        first[i] = static_cast<int32_t>(i);
        if (i > 0 && points[i].X == points[0].X && points[i].Y == points[0].Y && points[i].Z == points[0].Z)
            first[i] = 0;
    }
    return first;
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

std::vector<int32_t> WeldPoints(std::span<const TPoint3D> points, double distance)
{
    // Every point of a box that is all one point is within a zero distance of
    // the first; a box of any size has a distance above zero.
    if (!(distance > 0))
        return WeldEqual(points);
    const TCells cells = {LowCorner(points), distance};
    const long double limit = static_cast<long double>(distance) * distance;
    std::unordered_map<uint64_t, std::vector<int32_t>> kept;
    std::vector<int32_t> first(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint3D& p = points[i];
        const int64_t x = cells.Cell(p.X, cells.Low.X), y = cells.Cell(p.Y, cells.Low.Y),
                      z = cells.Cell(p.Z, cells.Low.Z);
        int32_t found = static_cast<int32_t>(i);
        // A point within the distance lies in this cube or one of its 26
        // neighbours; of those, the earliest wins, whatever order they are met.
        for (int64_t cx = x - 1; cx <= x + 1; ++cx)
            for (int64_t cy = y - 1; cy <= y + 1; ++cy)
                for (int64_t cz = z - 1; cz <= z + 1; ++cz) {
                    const auto cube = kept.find(TCells::Key(cx, cy, cz));
                    if (cube == kept.end())
                        continue;
                    for (int32_t candidate : cube->second)
                        if (candidate < found && SquaredDistance(points[static_cast<size_t>(candidate)], p) <= limit)
                            found = candidate;
                }
        first[i] = found;
        if (found == static_cast<int32_t>(i))
            kept[TCells::Key(x, y, z)].push_back(found);
    }
    return first;
}
