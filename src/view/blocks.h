#pragma once
// A picture drawn n times larger and brought back to its own size: each
// pixel spread to an n x n block, and each block averaged back to one pixel.
#include <cstdint>

#include "view/draw3d.h"

// Sizes large to n times small's size and fills each n x n block with the
// small picture's pixel, so a block nothing paints over averages back to it.
void SpreadBlocks(const TDraw3D& small, int32_t n, TDraw3D& large);
// Each pixel of small becomes the mean of its n x n block of large, channel
// by channel, rounded to the nearest (halves up): (sum + n*n/2) / (n*n).
// large must be n times small's size.
void AverageBlocks(const TDraw3D& large, int32_t n, TDraw3D& small);
