#pragma once
// Welding a mesh's corners: corners closer than a distance become one vertex,
// so that a seam which closes on paper (a torus at 0 and 2 pi, the poles of a
// sphere) closes in the file too, although its two sides were computed apart
// and differ in the last bits or by a limit typed with four decimals.
#include <cstdint>
#include <span>
#include <vector>

#include "view/types.h"

// The weld distance as a share of the diagonal of the points' bounding box.
// The gallery's limits are typed with four decimals (6.2832 for 2 pi, 1.5708
// for pi / 2), which miss a whole turn by 7e-6: a seam's sides are then up to
// about 3e-6 of the diagonal apart. 1e-5 closes those with room to spare and
// is still a hundred times below the finest grid's step (a thousandth of a
// side), so neighbours of the grid never merge on an evenly drawn surface.
constexpr double WeldShare = 1e-5;

// The weld distance of a set of finite points: WeldShare x the diagonal of
// their bounding box.
double WeldDistance(std::span<const TPoint3D> points);

// For each point, the point it is welded to: the first earlier point within
// `distance` of it (distances up to and including it), or itself when there
// is none. A point only ever joins a point that kept its own index, so the
// result names each vertex by its first point. With distance 0 only equal
// points are welded.
std::vector<int32_t> WeldPoints(std::span<const TPoint3D> points, double distance);
