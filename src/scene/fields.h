#pragma once
// The one table of the control panel's sixteen fields: which text of
// TPanelTexts each is, the panel's control and label, the command line's
// option and scene key, and the default text. Everything that lists the
// fields walks this table, so a new field is one more row.
#include <array>
#include <string>
#include <string_view>

#include "scene/paneltexts.h"

struct TPanelField {
    std::string TPanelTexts::*Member;
    const char* ControlName;  // the panel's edit, e.g. "EditRovX"
    // The label the panel shows beside the field; where one label serves two
    // fields, with the word of its column ("Horizont. angle (Light)", "r= to").
    const char* Label;
    // The command-line option without its dashes, which is also the field's
    // key in a scene file; empty for the derived y limit, which is neither.
    const char* Option;
    const char* Default;
};

// In the order of TPanelTexts.
inline const std::array<TPanelField, 16> PanelFields = {{
    {&TPanelTexts::EditRovX, "EditRovX", "x(r,s)=", "fx", "cos(r)+s*cos(r/2)*cos(r)"},
    {&TPanelTexts::EditRovY, "EditRovY", "y(r,s)=", "fy", "sin(r)+s*cos(r/2)*sin(r)"},
    {&TPanelTexts::EditRovZ, "EditRovZ", "z(r,s)=", "fz", "s*sin(r/2)"},
    {&TPanelTexts::EditAlfa, "EditAlfa", "Horizont. angle (Perspective)", "alpha", "30"},
    {&TPanelTexts::EditBeta, "EditBeta", "Vertical angle (Perspective)", "beta", "25"},
    {&TPanelTexts::EditD, "EditD", "Center Dist", "dist", "15"},
    {&TPanelTexts::EditAlfaLight, "EditAlfaLight", "Horizont. angle (Light)", "light-alpha", "60"},
    {&TPanelTexts::EditBetaLight, "EditBetaLight", "Vertical angle (Light)", "light-beta", "30"},
    {&TPanelTexts::EditX1, "EditX1", "x = from", "x1", "-1.7"},
    {&TPanelTexts::EditX2, "EditX2", "x = to", "x2", "1.7"},
    {&TPanelTexts::EditY1, "EditY1", "y = from", "y1", "-1.7"},
    {&TPanelTexts::EditY2, "EditY2", "y = to", "", "1.7"},
    {&TPanelTexts::EditR1, "EditR1", "r= from", "r1", "0"},
    {&TPanelTexts::EditR2, "EditR2", "r= to", "r2", "6.28"},
    {&TPanelTexts::EditS1, "EditS1", "s= from", "s1", "-0.3"},
    {&TPanelTexts::EditS2, "EditS2", "s= to", "s2", "0.3"},
}};

// True for the fields a user sets: all but the derived y limit.
inline bool IsTypedField(const TPanelField& field)
{
    return field.Option[0] != '\0';
}

// The field of a command-line option or scene key, or nullptr.
const TPanelField* FieldByOption(std::string_view option);
