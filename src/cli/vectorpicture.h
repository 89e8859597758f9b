#pragma once
// render's SVG and PDF pictures: which format was asked for, and writing the
// triangles the pass painted. Internal to the command line.
#include <iosfwd>
#include <string>
#include <vector>

#include "files/vectorfile.h"
#include "platform/outcome.h"
#include "view/draw3d.h"

// SVG or PDF, by --format when given, else by the file name (standard output
// is PNG unless --format says otherwise); Unknown for every other picture.
TVectorFormat ChooseVectorFormat(const std::string& fileName, const std::string& formatName,
                                 bool standardOutput);

// Why --hidden exact cannot be drawn as a vector picture.
const std::string& ExactVectorProblem();

// The triangles over the pass's background, at the view's size, into the file
// or (standardOutput) as bytes onto out.
TOutcome<> WriteVectorPicture(const TDraw3D& view, const std::vector<TPaintedTriangle>& painted,
                              const std::string& fileName, bool standardOutput, TVectorFormat format,
                              std::ostream& out);
