#pragma once
// The one table of the control panel's sixteen fields: which text of
// TPanelTexts each is, the panel's control and label, the command line's
// option and scene key, the default text and the desktop's tooltip.
// Everything that lists the fields walks this table, so a new field is one
// more row.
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
    // What the field holds and in what unit, shown when the pointer rests
    // on the desktop's field.
    const char* Tip;
};

// In the order of TPanelTexts.
inline const std::array<TPanelField, 16> PanelFields = {{
    {&TPanelTexts::EditRovX, "EditRovX", "x(r,s)=", "fx", "cos(r)+s*cos(r/2)*cos(r)",
     "x(r,s): the surface's x as a formula in r and s (F1 lists the formula language)"},
    {&TPanelTexts::EditRovY, "EditRovY", "y(r,s)=", "fy", "sin(r)+s*cos(r/2)*sin(r)",
     "y(r,s): the surface's y as a formula in r and s (F1 lists the formula language)"},
    {&TPanelTexts::EditRovZ, "EditRovZ", "z(r,s)=", "fz", "s*sin(r/2)",
     "z(r,s): the surface's z as a formula in r and s (F1 lists the formula language)"},
    {&TPanelTexts::EditAlfa, "EditAlfa", "Horizont. angle (Perspective)", "alpha", "30",
     "Horizontal angle of the eye around the z axis, in degrees"},
    {&TPanelTexts::EditBeta, "EditBeta", "Vertical angle (Perspective)", "beta", "25",
     "Vertical angle of the eye above the x-y plane, in degrees; not 0"},
    {&TPanelTexts::EditD, "EditD", "Center Dist", "dist", "15",
     "Distance of the eye from the origin, in the surface's units"},
    {&TPanelTexts::EditAlfaLight, "EditAlfaLight", "Horizont. angle (Light)", "light-alpha", "60",
     "Horizontal angle the light comes from, in degrees"},
    {&TPanelTexts::EditBetaLight, "EditBetaLight", "Vertical angle (Light)", "light-beta", "30",
     "Vertical angle the light comes from, in degrees"},
    {&TPanelTexts::EditX1, "EditX1", "x = from", "x1", "-1.7",
     "x at the picture's left edge, in the surface's units on the picture plane"},
    {&TPanelTexts::EditX2, "EditX2", "x = to", "x2", "1.7",
     "x at the picture's right edge, in the surface's units on the picture plane"},
    {&TPanelTexts::EditY1, "EditY1", "y = from", "y1", "-1.7",
     "y at the picture's bottom edge, in the surface's units on the picture plane"},
    {&TPanelTexts::EditY2, "EditY2", "y = to", "", "1.7",
     "y at the picture's top edge: derived from x from, x to, y from and the view's shape"},
    {&TPanelTexts::EditR1, "EditR1", "r= from", "r1", "0",
     "Where r starts: a number (the formulas' first parameter)"},
    {&TPanelTexts::EditR2, "EditR2", "r= to", "r2", "6.28",
     "Where r ends: a number (the formulas' first parameter)"},
    {&TPanelTexts::EditS1, "EditS1", "s= from", "s1", "-0.3",
     "Where s starts: a number (the formulas' second parameter)"},
    {&TPanelTexts::EditS2, "EditS2", "s= to", "s2", "0.3",
     "Where s ends: a number (the formulas' second parameter)"},
}};

// True for the fields a user sets: all but the derived y limit.
inline bool IsTypedField(const TPanelField& field)
{
    return field.Option[0] != '\0';
}

// The field of a command-line option or scene key, or nullptr.
const TPanelField* FieldByOption(std::string_view option);

// The row of a text of TPanelTexts.
const TPanelField& FieldOf(std::string TPanelTexts::*member);

// The fields the view's mouse and keys change, in the order of a view state:
// horizontal angle, vertical angle, distance, the light's two angles, x
// from, x to, y from. y to is not among them: it is derived from the others.
inline constexpr std::array<std::string TPanelTexts::*, 8> ViewMembers = {
    &TPanelTexts::EditAlfa, &TPanelTexts::EditBeta, &TPanelTexts::EditD, &TPanelTexts::EditAlfaLight,
    &TPanelTexts::EditBetaLight, &TPanelTexts::EditX1, &TPanelTexts::EditX2, &TPanelTexts::EditY1};

// The formulas of x, y and z in r and s; every other field holds a number.
inline constexpr std::array<std::string TPanelTexts::*, 3> FormulaMembers = {
    &TPanelTexts::EditRovX, &TPanelTexts::EditRovY, &TPanelTexts::EditRovZ};

bool IsFormulaField(const TPanelField& field);

// The window of the surface's plane: x from, x to, y from, and last the y to
// derived from them and the picture's shape.
inline constexpr std::array<std::string TPanelTexts::*, 4> WindowMembers = {
    &TPanelTexts::EditX1, &TPanelTexts::EditX2, &TPanelTexts::EditY1, &TPanelTexts::EditY2};
