#pragma once
// What the pass asks of whoever shows its picture, and the message every
// sampling may end with.
#include <cstdint>
#include <span>
#include <string>

#include "pass/errorplace.h"

class TDraw3D;
struct TQuad;
struct TPaletteRange;

// What the pass is doing when it reports its progress.
enum class TPassStage { Sampling, Painting };

// Whoever shows the picture: the desktop program's view window, or the command
// line. The pass calls it; it never calls back into the pass.
class TPassHost {
public:
    virtual void ShowView() = 0;                             // make the view visible
    virtual void RepaintNow() = 0;                           // show the surface now
    virtual void ShowError(const std::string& message) = 0;  // modal error box
    // Called every few quads while the pass samples and paints: `done` of
    // about `total`. Returning false stops the pass there, quietly: no
    // message, and whatever was painted stays in the surface.
    virtual bool Progress(TPassStage /*stage*/, int32_t /*done*/, int32_t /*total*/) { return true; }
    // Where the pass failed: told just before ShowError, and just before a
    // fault leaves the pass.
    virtual void ShowErrorPlace(const TErrorPlace& /*place*/) {}
    // How a pass that drew around undefined points went; not an error.
    virtual void ShowNote(const std::string& /*note*/) {}
    // Told once the quads are sampled and sorted, before the first is
    // painted: what a frame round the surfaces is made from, and where its
    // far side is drawn for the quads to cover.
    virtual void Sampled(TDraw3D& /*view*/, std::span<const TQuad> /*quads*/, const TPaletteRange& /*palette*/) {}
protected:
    ~TPassHost() = default;
};

// Message of a pass whose limits would never let the sampling end.
inline const std::string BadLimitsMessage = "Nepřípustné meze parametrů";
