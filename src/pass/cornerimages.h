#pragma once
// The corners of one pass taken to pixels, each distinct point once. The walk
// meets most points as a corner of four quads, and the painting took every
// corner to pixels again for each quad; an image is a function of the point
// and the view alone, so the first quad to need a point takes it there and
// the others read it. A fault on the way is kept in the image and raised by
// each triangle that meets it, exactly where it always was. Internal to the
// pass.
#include <cstdint>
#include <vector>

#include "pass/quadstore.h"
#include "view/draw3d.h"

class TCornerImages {
public:
    // Forgets every image: a pass over points numbered 0 to points - 1.
    void Begin(size_t points);
    // The image of corner (0 to 3, A to D) of quad.
    TCornerImage Of(const TDraw3D& view, const TQuad& quad, int corner);

private:
    std::vector<TCornerImage> Images;
    std::vector<uint8_t> Known;
};
