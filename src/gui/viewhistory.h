#pragma once
// What the view's mouse and keys changed, for Ctrl+Z and Ctrl+Shift+Z, and
// the view that Home goes back to.
#include <array>
#include <optional>
#include <vector>

#include <QString>

// The texts of the fields the view's input changes: horizontal angle,
// vertical angle, distance, the light's two angles, x from, x to, y from.
using TViewState = std::array<QString, 8>;

class TViewHistory {
public:
    // A change by the mouse or the keys went from `before` to `after`; a
    // change that changed nothing is no step.
    void Changed(const TViewState& before, const TViewState& after);
    // The state to go back to from `now`, which Redo then comes back to;
    // nothing when there is no step to undo.
    std::optional<TViewState> Undo(const TViewState& now);
    std::optional<TViewState> Redo(const TViewState& now);

private:
    std::vector<TViewState> Back, Forward;
};
