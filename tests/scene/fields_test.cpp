/*
 * Checks the PanelFields table against TPanelTexts. Each row reaches one text of a TPanelTexts
 * object through a pointer to member, so the tests read every text through the table. The tests
 * check four things: each text has one row and each row a distinct control and option; a new
 * TPanelTexts holds the listed defaults; options find their rows by exact spelling; and FieldOf
 * maps a member pointer back to its own row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scene/fields.h"

namespace {

TEST(Fields, TheTableCoversEveryTextOnce)
{
    // A text added to TPanelTexts without its row makes the struct larger
    // than the table.
    EXPECT_EQ(sizeof(TPanelTexts), PanelFields.size() * sizeof(std::string));
    TPanelTexts texts;
    std::set<const std::string*> members;
    std::set<std::string> controls, options;
    for (const TPanelField& field : PanelFields) {
        // The address of the member within one object tells rows apart: two rows naming the same
        // text give the same address, and insert then returns false.
        EXPECT_TRUE(members.insert(&(texts.*field.Member)).second) << field.ControlName;
        EXPECT_TRUE(controls.insert(field.ControlName).second) << field.ControlName;
        // Only typed fields carry an option, so the others stay out of the option set and out of
        // its uniqueness check.
        if (IsTypedField(field)) {
            EXPECT_TRUE(options.insert(field.Option).second) << field.Option;
        }
    }
    // The derived y limit alone is neither an option nor stored in a scene.
    EXPECT_EQ(options.size(), PanelFields.size() - 1);
    // Row 11 is the derived y limit: the one untyped row, which is why the option count is one
    // short of the table.
    EXPECT_FALSE(IsTypedField(PanelFields[11]));
    EXPECT_STREQ(PanelFields[11].ControlName, "EditY2");
}

TEST(Fields, NewTextsHoldTheDefaults)
{
    struct Case { std::string TPanelTexts::*member; const char* text; };
    const Case cases[] = {
        {&TPanelTexts::EditRovX, "cos(r)+s*cos(r/2)*cos(r)"}, {&TPanelTexts::EditRovY, "sin(r)+s*cos(r/2)*sin(r)"},
        {&TPanelTexts::EditRovZ, "s*sin(r/2)"}, {&TPanelTexts::EditAlfa, "30"}, {&TPanelTexts::EditBeta, "25"},
        {&TPanelTexts::EditD, "15"}, {&TPanelTexts::EditAlfaLight, "60"}, {&TPanelTexts::EditBetaLight, "30"},
        {&TPanelTexts::EditX1, "-1.7"}, {&TPanelTexts::EditX2, "1.7"}, {&TPanelTexts::EditY1, "-1.7"},
        {&TPanelTexts::EditY2, "1.7"}, {&TPanelTexts::EditR1, "0"}, {&TPanelTexts::EditR2, "6.28"},
        {&TPanelTexts::EditS1, "-0.3"}, {&TPanelTexts::EditS2, "0.3"},
    };
    const TPanelTexts texts;
    // The cases follow the table's order, so PanelFields[i] names the right control in a failure
    // message.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(texts.*cases[i].member, cases[i].text) << PanelFields[i].ControlName;
}

TEST(Fields, OptionsFindTheirFields)
{
    struct Case { const char* option; const char* control; };
    // Lookup is exact: the derived y2, an empty text, the command-line spelling with dashes and
    // capitals all give null.
    const Case cases[] = {
        {"fx", "EditRovX"}, {"light-alpha", "EditAlfaLight"}, {"dist", "EditD"}, {"s2", "EditS2"},
        {"y2", nullptr}, {"", nullptr}, {"--fx", nullptr}, {"FX", nullptr},
    };
    for (const Case& c : cases) {
        const TPanelField* field = FieldByOption(c.option);
        if (!c.control)
            EXPECT_EQ(field, nullptr) << c.option;
        else
            EXPECT_TRUE(field && std::string(field->ControlName) == c.control) << c.option;
    }
}

TEST(Fields, MembersFindTheirRowsAndSubsetsTheirFields)
{
    // The addresses are compared, so FieldOf must return the table's own row and not an equal
    // copy.
    for (const TPanelField& field : PanelFields)
        EXPECT_EQ(&FieldOf(field.Member), &field) << field.ControlName;
    struct Case { const char* control; bool formula; };
    const Case cases[] = {
        {"EditRovX", true}, {"EditRovY", true}, {"EditRovZ", true}, {"EditAlfa", false},
        {"EditD", false},   {"EditY2", false},  {"EditR1", false},  {"EditS2", false},
    };
    for (const Case& c : cases)
        for (const TPanelField& field : PanelFields)
            if (std::string(field.ControlName) == c.control) {
                // Among the sampled rows only the three coordinate formulas are formula fields;
                // the view, limits and parameters are not.
                EXPECT_EQ(IsFormulaField(field), c.formula) << c.control;
            }
    // y to, derived from the others, is the window's last.
    EXPECT_STREQ(FieldOf(WindowMembers.back()).ControlName, "EditY2");
}

} // namespace
