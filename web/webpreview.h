#pragma once
// The kept sampling the page previews a turning view from: the worker keeps
// the quads of its last pass painted to its end.
#include <span>

#include "front/passstart.h"
#include "pass/facecolor.h"

// Keeps the quads `ended` painted (QuadStore's first ended.Quads after the
// pass with options), with their face colours before the light as the pass's
// looks of their surfaces give them; nothing after a pass that did not end
// drawn.
void KeepPreviewQuads(const TPassOptions& options, std::span<const TSurfaceLook> looks, const TPassOutcome& ended);
