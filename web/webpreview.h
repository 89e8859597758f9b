#pragma once
// The kept sampling the page previews a turning view from: the worker keeps
// the quads of its last pass painted to its end.
#include "front/passstart.h"

// Keeps the quads `ended` painted (QuadStore's first ended.Quads after the
// pass on view with options), with their face colours before the light;
// nothing after a pass that did not end drawn.
void KeepPreviewQuads(const TDraw3D& view, const TPassOptions& options, const TPassOutcome& ended);
