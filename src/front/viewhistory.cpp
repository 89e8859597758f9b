#include "front/viewhistory.h"

namespace {

// Hours of dragging never make the history grow without end.
constexpr size_t MostSteps = 1000;

// One step of undo or redo: the last state of `from`, with `now` kept on `to`
// to come back to; nothing when `from` is empty.
std::optional<TViewState> Step(std::vector<TViewState>& from, std::vector<TViewState>& to, const TViewState& now)
{
    if (from.empty())
        return std::nullopt;
    const TViewState state = from.back();
    from.pop_back();
    to.push_back(now);
    return state;
}

}  // namespace

void TViewHistory::Changed(const TViewState& before, const TViewState& after)
{
    if (before == after)
        return;
    if (Back.size() == MostSteps)
        Back.erase(Back.begin());
    Back.push_back(before);
    Forward.clear();
}

std::optional<TViewState> TViewHistory::Undo(const TViewState& now)
{
    return Step(Back, Forward, now);
}

std::optional<TViewState> TViewHistory::Redo(const TViewState& now)
{
    return Step(Forward, Back, now);
}

TViewState TViewHistory::GoHome(const TViewState& now)
{
    Changed(now, Home);
    return Home;
}
