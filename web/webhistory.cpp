// The page's Home and its undo and redo of views: the desktop view window's
// history, kept by the core on the page's own thread.
#include <optional>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "front/viewhistory.h"
#include "scene/fields.h"
#include "webapi.h"

namespace {

TViewHistory& History()
{
    static TViewHistory history;
    return history;
}

// A state from the script's JSON array; a text missing or not a string is
// empty, as an empty field.
TViewState StateFrom(const char* text)
{
    const nlohmann::json texts = nlohmann::json::parse(text, nullptr, false);
    TViewState state;
    for (size_t i = 0; i < state.size() && texts.is_array() && i < texts.size(); ++i)
        if (texts[i].is_string())
            state[i] = texts[i].get<std::string>();
    return state;
}

const char* Keep(std::string& kept, const std::optional<TViewState>& state)
{
    kept = state ? nlohmann::json(*state).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 : std::string("null");
    return kept.c_str();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* PsViewFields()
{
    static std::string kept;
    nlohmann::json names = nlohmann::json::array();
    for (const auto member : ViewMembers)
        names.push_back(FieldOf(member).Option);
    kept = names.dump();
    return kept.c_str();
}

EMSCRIPTEN_KEEPALIVE void PsRememberHome(const char* state)
{
    History().RememberHome(StateFrom(state));
}

EMSCRIPTEN_KEEPALIVE void PsViewChanged(const char* before, const char* after)
{
    History().Changed(StateFrom(before), StateFrom(after));
}

EMSCRIPTEN_KEEPALIVE const char* PsUndo(const char* now)
{
    static std::string kept;
    return Keep(kept, History().Undo(StateFrom(now)));
}

EMSCRIPTEN_KEEPALIVE const char* PsRedo(const char* now)
{
    static std::string kept;
    return Keep(kept, History().Redo(StateFrom(now)));
}

EMSCRIPTEN_KEEPALIVE const char* PsGoHome(const char* now)
{
    static std::string kept;
    return Keep(kept, History().GoHome(StateFrom(now)));
}

} // extern "C"
