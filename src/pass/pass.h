#pragma once
// The surface pass: from the sixteen control-panel texts to a painted picture.
#include <cstdint>
#include <string>

#include "pass/errorplace.h"
#include "pass/passhost.h"
#include "pass/passoptions.h"
#include "pass/passworkspace.h"
#include "platform/outcome.h"
#include "scene/paneltexts.h"
#include "view/draw3d.h"

// The side of the view window's client area and of the command line's default
// picture, in pixels.
constexpr int32_t ViewSide = 500;

// The colour a pass clears the picture to before it paints.
constexpr uint8_t BackgroundColor[3] = {255, 255, 230};

// The core's entry points, called by the desktop program and the command line.
// They live in a namespace of their own so that the panel's handlers of the
// same names (Plocha, SetY2) never hide them.
namespace parasurf {

// Runs one whole pass, keeping in workspace what the next pass may reuse.
// Returns the number of quads painted; 0 when a message ended the pass (the
// host has shown it) or the host stopped it. A floating-point fault leaves as
// a FloatFault exception, with whatever was painted left in the surface.
int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host, const TPassOptions& options,
               TPassWorkspace& workspace);

// A pass of its own: nothing kept from an earlier pass, nothing kept for a
// later one.
int32_t Plocha(TDraw3D& view, const TPanelTexts& panel, TPassHost& host,
               const TPassOptions& options = {});

// Leaving a window field: stores WinX1, WinX2, WinY1 from the texts, derives
// WinY2 from the view's client aspect and returns it as the text for EditY2
// ("1.70" for the defaults on a 500 x 500 client area).
std::string SetY2(TDraw3D& view, const std::string& editX1, const std::string& editX2,
                  const std::string& editY1, int32_t clientWidth, int32_t clientHeight);

} // namespace parasurf
