#pragma once
// Saving the view's picture as SVG or PDF from the desktop program: the pass
// drawn again into a scene of its own, its triangles written as polygons as
// it paints them.
#include <optional>
#include <string>

#include <QString>

#include "pass/passoptions.h"
#include "platform/outcome.h"
#include "scene/paneltexts.h"

// Whether the file name asks for a vector picture (.svg or .pdf, any case).
bool IsVectorPictureName(const QString& fileName);

// Draws texts with options at width x height and writes the triangles as the
// file's format asks, replacing an existing file only once the new one is
// complete. Smoothing is left out: polygons have no pixels to smooth. Exact
// hidden surfaces are refused (CheckVectorOptions gives the reason). Framed
// with frameTitle as its title when there is one. A failure's message is the
// bare reason, for the error box's sentence. A floating-point fault leaves as
// it came.
TOutcome<> WriteVectorPictureFile(const TPanelTexts& texts, TPassOptions options, int width, int height,
                                  const QString& fileName, const std::optional<std::string>& frameTitle = {});
