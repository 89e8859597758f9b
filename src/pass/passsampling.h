#pragma once
// The sampling step of the surface pass: the walk over the grid of r and s
// that evaluates the three formulas at the corners of every quad. Internal to
// the pass (pass.cpp); the pass's callers use pass.h.
#include <cstdint>
#include <span>
#include <string>

#include "pass/errorplace.h"
#include "pass/passhost.h"
#include "pass/passoptions.h"
#include "pass/quadstore.h"
#include "pass/cornerpoint.h"
#include "pass/passlocals.h"
#include "formula/formula.h"
#include "view/draw3d.h"

// How often the sampling reports its progress: seldom enough to cost nothing
// beside twelve evaluations a quad, often enough that heavy formulas can be
// stopped within a fraction of a second.
constexpr int32_t ProgressPeriod = 8;

// How far the sampling got: the quads stored, and whether the host stopped it
// before the end.
struct TSampling {
    int32_t QuadCount = 0;
    bool Stopped = false;
};

// The quads a pass drew around, and the first of them.
struct TLeftOut {
    int32_t Count = 0;
    std::string FirstMessage;
    TErrorPlace FirstPlace;
};

// Samples the surface into store; pass.Place follows the walk. With leftOut,
// a quad that cannot be computed is left out instead of ending the sampling.
TOutcome<TSampling> Sample(TDraw3D& view, TPassLocals& pass, const TPassOptions& options,
                           std::span<TQuad> store, TPassHost& host, TLeftOut* leftOut);

// Takes the corners of a quad to pixels as DrawTriangle3D does, painting
// nothing: a corner without an image faults here.
void ProjectCorners(const TDraw3D& view, const TQuad& quad);
