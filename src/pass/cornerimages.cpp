/*
 * Projects each distinct grid point once per pass, keyed by the quad's point number, and returns
 * the stored image after that.
 */
#include "pass/cornerimages.h"

void TCornerImages::Begin(size_t points)
{
    if (Images.size() < points)
        Images.resize(points);
    Known.assign(points, 0);
}

TCornerImage TCornerImages::Of(const TDraw3D& view, const TQuad& quad, int corner)
{
    const TPoint3D* points[] = {&quad.A, &quad.B, &quad.C, &quad.D};
    const int32_t slot = quad.Points[corner];
    // Negative or out-of-range numbers skip the cache and are projected every time.
    if (slot < 0 || static_cast<size_t>(slot) >= Known.size())
        return view.ImageOf(*points[corner]);
    const auto index = static_cast<size_t>(slot);
    if (Known[index] == 0) {
        Images[index] = view.ImageOf(*points[corner]);
        Known[index] = 1;
    }
    return Images[index];
}
