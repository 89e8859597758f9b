#pragma once
// Starting a pass as every front does: y to derived from the picture's
// shape, the pass run on the texts, and how it ended as one value that each
// front shows in its own way (an error box, a line and an exit code, the
// page's message).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pass/pass.h"
#include "pass/passworkspace.h"
#include "platform/floatfault.h"

// How a pass ended.
enum class TPassEnding {
    Drawn,    // painted to its end; Notes say what it drew around
    Message,  // a message for the user ended it (a formula, the limits, a
              // value the formulas cannot take); the picture was not finished
    Fault,    // a floating-point fault ended it; what was painted stays
    Stopped,  // its host asked it to stop; what was painted stays
};

struct TPassOutcome {
    TPassEnding Kind = TPassEnding::Drawn;
    // The pass's message, or the fault's report ("Floating point division
    // by zero."); nothing for a pass drawn or stopped.
    std::string Message;
    // Where the pass was when it failed, when it could tell.
    std::optional<TErrorPlace> Place;
    // The fault that ended it, for Fault.
    std::optional<FloatFaultKind> Fault;
    int32_t Quads = 0;               // quads painted
    std::vector<std::string> Notes;  // what a pass that drew around left out

    bool Failed() const { return Kind == TPassEnding::Message || Kind == TPassEnding::Fault; }
};

// texts.EditY2 derived from x from, x to and y from and a picture of width
// x height, as leaving a window field derives it, before every pass whose
// front has no field to leave; the window limits are stored in view as SetY2
// stores them. A fault leaves as FloatFault.
void DeriveY2(TDraw3D& view, TPanelTexts& texts, int32_t width, int32_t height);

// Where a fault of DeriveY2 happened, for the line under its report.
inline const TErrorPlace DerivingY2Place{TErrorStage::DerivingY2, FieldY2};

// The lines under a message at place, each ending in a newline: the place
// in words and, for a formula of texts refused only for its length, why.
std::string PlaceLines(const TErrorPlace& place, const TPanelTexts& texts);

// Runs the pass on texts in workspace. host still sees every call of the
// pass (the growing picture, the progress, the message and its place); the
// outcome says how it ended, a fault included.
TPassOutcome RunPass(TDraw3D& view, const TPanelTexts& texts, TPassHost& host, const TPassOptions& options,
                     TPassWorkspace& workspace);
