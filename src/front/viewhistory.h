#pragma once
// What the view's mouse and keys changed, for Ctrl+Z and Ctrl+Shift+Z, and
// the view that Home goes back to.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "scene/fields.h"

// The texts of the ViewMembers fields.
using TViewState = std::array<std::string, ViewMembers.size()>;

class TViewHistory {
public:
    // `home` is where Home goes back to: the view of the last Start or of
    // the scene just opened.
    void RememberHome(const TViewState& home) { Home = home; }
    // A change by the mouse or the keys went from `before` to `after`; a
    // change that changed nothing is no step.
    void Changed(const TViewState& before, const TViewState& after);
    // The state to go back to from `now`, which Redo then comes back to;
    // nothing when there is no step to undo.
    std::optional<TViewState> Undo(const TViewState& now);
    std::optional<TViewState> Redo(const TViewState& now);
    // The state Home goes to from `now`; going there is a step Ctrl+Z undoes.
    TViewState GoHome(const TViewState& now);

private:
    TViewState Home;
    std::vector<TViewState> Back, Forward;
};
