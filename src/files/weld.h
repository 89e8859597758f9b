#pragma once
// Welding a mesh's corners: grid points that are one point of the surface
// become one vertex, so that a seam which closes on paper (a torus at 0 and
// 2 pi, the poles of a sphere) closes in the file too, although its two sides
// were computed apart and differ in the last bits or by a limit typed with
// four decimals. Two points the grid holds apart are never welded, however
// unevenly the surface stretches the grid.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "pass/surfacegrid.h"
#include "view/types.h"

// The farthest a weld reaches, as a share of the diagonal of the points'
// bounding box. The gallery's limits are typed with four decimals (6.2832 for
// 2 pi, 1.5708 for pi / 2), which miss a whole turn by 7e-6: a seam's sides
// are then up to about 3e-6 of the diagonal apart. 1e-5 closes those with
// room to spare.
constexpr double WeldShare = 1e-5;

// The farthest a weld reaches as a share of the grid's local step: the
// distance from a point to its nearest neighbour on the grid. Two points the
// grid holds apart are a whole step apart at least; a seam's sides are a few
// thousandths of a step apart at the finest grid, but where a seam or a fold
// runs beside a pole the step across it shrinks to little more than that.
constexpr double WeldStepShare = 0.5;

// WeldShare x the diagonal of the bounding box of a set of finite points.
double WeldDistance(std::span<const TPoint3D> points);

// For each point of the grid, the point it is welded to (the first point of
// its vertex in the grid's order), or itself. Two kinds of points are welded:
// - a pole: a whole line of the grid (a row or a column) whose points all lie
//   within the weld distance of its first one and that is shorter than
//   WeldStepShare of each neighbouring line, which a line of an uneven but
//   whole surface never is;
// - the border's points (the first and last row and column, where a range
//   may close up) within WeldStepShare of the local step of both of them
//   (each step measured to the neighbours other than the other point) and
//   within the weld distance of each other, where a neighbour of each along
//   the border meets too: a seam or a fold, not a border crossing itself.
// A point inside the grid is only ever welded as part of a pole: where the
// surface passes through itself it stays two sheets.
std::vector<int32_t> WeldGrid(const TSurfaceGrid& grid);

// For each point, the point it is welded to: the first earlier point within
// the smaller of the two points' distances (up to and including it) that
// `joins` (when given) accepts as one point with it, or itself when there is
// none. A point only ever joins a point that kept its own index, so the
// result names each vertex by its first point. Distances of 0 weld equal
// points only.
std::vector<int32_t> WeldPoints(std::span<const TPoint3D> points, std::span<const double> distances,
                                const std::function<bool(int32_t earlier, int32_t later)>& joins = {});
