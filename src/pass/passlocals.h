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
};
