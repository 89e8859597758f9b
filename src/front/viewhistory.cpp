#include "front/viewhistory.h"

namespace {

// Hours of dragging never make the history grow without end.
constexpr size_t MostSteps = 1000;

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
    if (Back.empty())
        return std::nullopt;
    const TViewState state = Back.back();
    Back.pop_back();
    Forward.push_back(now);
    return state;
}

std::optional<TViewState> TViewHistory::Redo(const TViewState& now)
{
    if (Forward.empty())
        return std::nullopt;
    const TViewState state = Forward.back();
    Forward.pop_back();
    Back.push_back(now);
    return state;
}

TViewState TViewHistory::GoHome(const TViewState& now)
{
    Changed(now, Home);
    return Home;
}
