#pragma once
// What the pass keeps from one pass to the next, beside the quad store: the
// outcomes of the last sampling's corners, the corners taken to pixels and
// the depth buffer of exact hidden surfaces. Whoever runs passes owns one
// (the desktop's runner, the command line's render or animation, the page's
// worker) and hands it to every pass it runs, so that a pass that only turns
// the view evaluates nothing again and the buffers' memory is reused. A
// fresh workspace makes the next pass sample as if it were the first.
#include <vector>

#include "pass/cornerimages.h"
#include "pass/facecolor.h"
#include "pass/sampledcorners.h"
#include "view/depthbuffer.h"

struct TPassWorkspace {
    TSampledCorners Corners;  // the last sampling's corners, by point
    // The same of each further surface of a scene of several.
    std::vector<TSampledCorners> FurtherCorners;
    TCornerImages Images;     // each point of this pass taken to pixels once
    TDepthBuffer Depth;       // exact hidden surfaces: a depth per pixel
    // How the last pass coloured each surface, its palettes spanned over the
    // quads it sampled, so a preview of those quads colours them alike.
    std::vector<TSurfaceLook> Looks;
};
