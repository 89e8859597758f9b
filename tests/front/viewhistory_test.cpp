// Home and the undo and redo of views, as the desktop and the page keep them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "front/viewhistory.h"
#include "scene/fields.h"

namespace {

// A state whose every text is `text`, which tells the states apart well
// enough for a history.
TViewState State(const char* text)
{
    TViewState state;
    state.fill(text);
    return state;
}

std::string Shown(const std::optional<TViewState>& state)
{
    return state ? (*state)[0] : "none";
}

TEST(ViewHistory, UndoRedoAndHomeWalkTheSteps)
{
    // Each step of `steps` changes the view from the state it is in:
    // 'a'..'y' a change to that state, 'z' Ctrl+Z, 'Z' Ctrl+Shift+Z, 'H' Home,
    // 'S' the view becomes Home (Start); `shown` is the state at the end and
    // `last` what the last undo or redo gave ("none": nothing to go to).
    struct Case { const char* name; const char* steps; const char* shown; const char* last; };
    const Case cases[] = {
        {"undo a change", "bz", "h", "h"},
        {"redo it", "bzZ", "b", "b"},
        {"undo the redo", "bzZz", "h", "h"},
        {"two steps back", "bczz", "h", "h"},
        {"a new step forgets the redo", "bzcZ", "c", "none"},
        {"nothing to undo", "z", "h", "none"},
        {"nothing to redo", "bZ", "b", "none"},
        {"undo past the first", "bzz", "h", "none"},
        {"a change to the same is no step", "bbz", "h", "h"},
        {"home", "bcH", "h", ""},
        {"home to the last Start", "bScH", "b", ""},
        {"home is a step", "bHz", "b", "b"},
        {"home where one is is no step", "Hz", "h", "none"},
        {"redo after home's undo", "bHzZ", "h", "h"},
    };
    for (const Case& c : cases) {
        TViewHistory history;
        history.RememberHome(State("h"));
        TViewState now = State("h");
        std::string last;
        for (const char* step = c.steps; *step != 0; ++step) {
            std::optional<TViewState> next;
            switch (*step) {
            case 'z': next = history.Undo(now); last = Shown(next); break;
            case 'Z': next = history.Redo(now); last = Shown(next); break;
            case 'H': next = history.GoHome(now); break;
            case 'S': history.RememberHome(now); break;
            default: next = State(std::string(1, *step).c_str()); history.Changed(now, *next); break;
            }
            if (next)
                now = *next;
        }
        EXPECT_EQ(now[0], c.shown) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
    }
}

TEST(ViewHistory, KeepsTheLastThousandSteps)
{
    TViewHistory history;
    TViewState now = State("0");
    for (int i = 1; i <= 1005; ++i) {
        const TViewState next = State(std::to_string(i).c_str());
        history.Changed(now, next);
        now = next;
    }
    int undone = 0;
    while (const std::optional<TViewState> back = history.Undo(now)) {
        now = *back;
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(now[0], "5");  // the oldest steps went first
}

TEST(ViewHistory, AStateIsTheViewsFieldsWithoutYTo)
{
    // The desktop's edits and the page's names follow this order.
    const char* const expected[] = {"EditAlfa", "EditBeta", "EditD", "EditAlfaLight", "EditBetaLight",
                                    "EditX1", "EditX2", "EditY1"};
    ASSERT_EQ(ViewMembers.size(), std::size(expected));
    for (size_t i = 0; i < ViewMembers.size(); ++i) {
        const char* control = "";
        for (const TPanelField& field : PanelFields)
            if (field.Member == ViewMembers[i])
                control = field.ControlName;
        EXPECT_STREQ(control, expected[i]) << i;
    }
}

}  // namespace
