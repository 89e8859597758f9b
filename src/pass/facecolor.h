#pragma once
// The colour of one quad's face: which side the eye sees, and whether the
// light falls on that side.
#include <cstdint>

#include "pass/quadstore.h"
#include "view/draw3d.h"

// Red, green, blue of the two sides at full light.
constexpr uint8_t FrontColor[3] = {143, 235, 255};
constexpr uint8_t BackColor[3] = {255, 188, 112};

// Sets view.FaceRed, FaceGreen and FaceBlue for quad: the front colour when
// the eye is on the side the normal (C - B) x (A - B) points to, the back
// colour otherwise (an edge-on quad, seen at a cosine of exactly 0, shows its
// back); scaled by the light's cosine when the light falls on the side seen,
// black when it does not.
void ChooseFaceColor(TDraw3D& view, const TQuad& quad);
