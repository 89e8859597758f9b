#pragma once
// render's SVG and PDF pictures: which format was asked for, and the pass
// drawn straight into the file. Internal to the command line.
#include <functional>
#include <string>

#include "cli/console.h"
#include "files/vectorfile.h"
#include "view/draw3d.h"

// SVG or PDF, by --format when given, else by the file name (standard output
// is PNG unless --format says otherwise); Unknown for every other picture.
TVectorFormat ChooseVectorFormat(const std::string& fileName, const std::string& formatName,
                                 bool standardOutput);

// Runs draw (the pass into view, its messages printed, giving its exit code)
// with every triangle it paints written as the picture into the file, or
// (standardOutput) onto the console's output once the picture is complete,
// framed by frame when one is given.
// Gives draw's code when that is not ExitOk, else ExitOk, or ExitCantCreate
// once the reason the file could not be written is printed.
int DrawVectorPicture(TDraw3D& view, const std::string& fileName, bool standardOutput, TVectorFormat format,
                      const TConsole& console, const std::function<int()>& draw, TPictureFrame* frame = nullptr);
