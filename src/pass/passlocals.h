#pragma once
// What a surface pass keeps for itself rather than in the scene, from the
// reading of the panel to the end of the sampling. Internal to the pass.
#include <string>

#include "pass/errorplace.h"
#include "formula/formula.h"

class TSampledCorners;

struct TPassLocals {
    std::string FormulaX, FormulaY, FormulaZ;
    double ViewAlfa = 0, ViewBeta = 0;
    TFormulaProgram ProgramX, ProgramY, ProgramZ;
    TErrorPlace Place;  // where the pass is, for the host when it fails
    // Where the walk takes its corners from; evaluated in place without.
    TSampledCorners* Corners = nullptr;
    // The surface the walk samples (from 0, the panel's), and the number of
    // the points of the surfaces before it: each surface's corners number
    // their points from 0, and a pass's points are numbered across them.
    int32_t Surface = 0;
    int32_t PointBase = 0;
};
