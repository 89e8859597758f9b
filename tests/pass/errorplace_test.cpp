// What reaches the host besides the message or the fault: the field, the
// stage, the point of the surface and the character of a formula.
#include <gtest/gtest.h>

#include <functional>

#include "pass/errorplace.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"

namespace {

// Only r is compared with NoPoint: a case whose r is NoPoint expects HasPoint false and skips the
// R and S checks, so its s is never read.
constexpr double NoPoint = -99;  // a case whose place carries no point

// One pass's edit of the default panel, the failure text it must end with and each part of the
// place it must report; character is -1 in every case outside the Compiling stage.
struct TPlaceCase {
    const char* name;
    // Applied to a default-constructed TPanelTexts, so each case differs from the default surface
    // only in the fields it sets.
    std::function<void(TPanelTexts&)> edit;
    const char* failure;  // the message, or FaultReport's text
    TErrorStage stage;
    int32_t field;
    double r, s;  // NoPoint: none
    int32_t character;
};

// Runs one pass and gives the failure text it ended with ("" when none).
std::string RunPass(const TPlaceCase& c, TRecordingHost& host)
{
    TPanelTexts panel;
    c.edit(panel);
    TDraw3D view;
    view.SetBitmapSize(ViewSide, ViewSide);
    // A FloatFault leaves Plocha as an exception rather than through host.Errors, so its
    // FaultReport text is what the case's failure is compared with; the place is still expected
    // among the host's Places either way.
    try {
        parasurf::Plocha(view, panel, host);
    } catch (const FloatFault& fault) {
        return FaultReport(fault);
    }
    // With no fault, the last message the host recorded, or empty when it recorded none.
    return host.Errors.empty() ? "" : host.Errors.back();
}

// Fourteen cases cover the stages from reading the fields to projecting; each must leave exactly
// one place naming its stage, its field or NoField, its point when sampling or depth reached one,
// and its character when compiling failed.
TEST(ErrorPlace, EveryStageTellsItsFieldPointAndCharacter)
{
    const TPlaceCase cases[] = {
        {"a limit beyond the 6-byte range", [](TPanelTexts& p) { p.EditR2 = "1e39"; },
         "Floating point overflow.", TErrorStage::ReadingFields, FieldR2, NoPoint, NoPoint, -1},
        {"a light angle beyond a Double", [](TPanelTexts& p) { p.EditBetaLight = "1e400"; },
         "Floating point overflow.", TErrorStage::ReadingFields, FieldBetaLight, NoPoint, NoPoint, -1},
        {"equal window limits", [](TPanelTexts& p) { p.EditX2 = "-1.7"; },
         "Floating point division by zero.", TErrorStage::CameraSetup, FieldX2, NoPoint, NoPoint, -1},
        {"horizontal view angle 0", [](TPanelTexts& p) { p.EditAlfa = "0"; },
         "Floating point division by zero.", TErrorStage::CameraSetup, FieldAlfa, NoPoint, NoPoint, -1},
        {"vertical view angle 0", [](TPanelTexts& p) { p.EditBeta = "0"; },
         "Floating point division by zero.", TErrorStage::CameraSetup, FieldBeta, NoPoint, NoPoint, -1},
        // SIN is one character of the normalised text, so the second ')' is
        // its 5th character but the 7th as typed.
        {"upper-case names, a bracket closing nothing", [](TPanelTexts& p) { p.EditRovY = "SIN(R))+(S"; },
         "Chybny vyraz", TErrorStage::Compiling, FieldRovY, NoPoint, NoPoint, 6},
        {"a bad number after ARCTAN", [](TPanelTexts& p) { p.EditRovZ = "ARCTAN(r)*1..5"; },
         "Chybne cislo", TErrorStage::Compiling, FieldRovZ, NoPoint, NoPoint, 10},
        {"a character outside the language", [](TPanelTexts& p) { p.EditRovX = "cos(r)+Sin(d)"; },
         "Chybny vyraz", TErrorStage::Compiling, FieldRovX, NoPoint, NoPoint, 11},
        {"a bracket left open", [](TPanelTexts& p) { p.EditRovX = "cos(r"; },
         "Chybny vyraz", TErrorStage::Compiling, FieldRovX, NoPoint, NoPoint, 5},
        // Row 38 (r = 2.983) reaches r = 3.0615 at its first quad's corner C.
        {"a fault in the second formula mid-grid",
         [](TPanelTexts& p) { p.EditRovY = "exp((r-3)*20000)"; },
         "Floating point overflow.", TErrorStage::Sampling, FieldRovY, 3.0615, -0.27, -1},
        {"a message in the third formula",
         [](TPanelTexts& p) { p.EditRovZ = "ln(2-r)"; },
         "Nepřípustný argument logaritmu", TErrorStage::Sampling, FieldRovZ, 2.041, -0.27, -1},
        // e^361 is a Double; its square, the depth, is not.
        {"a depth beyond a Double", [](TPanelTexts& p) { p.EditRovX = "exp(r*200)"; },
         "Floating point overflow.", TErrorStage::Distance, NoField, 1.8055, -0.3, -1},
        {"limits that cannot end", [](TPanelTexts& p) { p.EditR1 = p.EditR2 = "1"; },
         "Nepřípustné meze parametrů", TErrorStage::Sampling, FieldR2, 1, 0.33, -1},
        {"a corner at the eye's depth", [](TPanelTexts& p) {
             // Vertical view angle 90 with z = r running to 15; the expected place has no field
             // and no point.
             p.EditBeta = "90"; p.EditRovX = "s"; p.EditRovY = "0"; p.EditRovZ = "r";
             p.EditR2 = "15"; },
         "Invalid floating point operation.", TErrorStage::Projecting, NoField, NoPoint, NoPoint, -1},
    };
    for (const TPlaceCase& c : cases) {
        TRecordingHost host;
        EXPECT_EQ(RunPass(c, host), c.failure) << c.name;
        // ASSERT rather than EXPECT: with no place, or more than one, indexing the first would not
        // say which report was meant.
        ASSERT_EQ(host.Places.size(), 1u) << c.name;
        const TErrorPlace& place = host.Places[0];
        EXPECT_EQ(place.Stage, c.stage) << c.name;
        EXPECT_EQ(place.Field, c.field) << c.name;
        // HasPoint must be set exactly when the case gives a point.
        EXPECT_EQ(place.HasPoint, c.r != NoPoint) << c.name;
        if (c.r != NoPoint) {
            // The sampled r and s themselves, e.g. 3.0615 and -0.27 for the fault in y(r,s),
            // compared within 1e-9.
            EXPECT_NEAR(place.R, c.r, 1e-9) << c.name;
            EXPECT_NEAR(place.S, c.s, 1e-9) << c.name;
        }
        // Character counts from zero in the text as typed: in "cos(r)+Sin(d)" the 'd' is 11, in
        // "ARCTAN(r)*1..5" the number's first digit is 10, and for "cos(r" the 5 is one past its
        // last character.
        EXPECT_EQ(place.Character, c.character) << c.name;
    }
}

TEST(ErrorPlace, APassThatEndsWellTellsNoPlace)
{
    TRecordingHost host;
    TDraw3D view;
    view.SetBitmapSize(ViewSide, ViewSide);
    // The untouched panel draws 1680 quads, the 80 × 21 the plain 80 by 20 grid gives, and leaves
    // neither a place nor a note.
    EXPECT_EQ(parasurf::Plocha(view, TPanelTexts{}, host), 1680);
    EXPECT_TRUE(host.Places.empty());
    EXPECT_TRUE(host.Notes.empty());
}

// PlaceText prints Character and the surface index one higher than stored (character 3 gives
// "character 4", surface 7 gives "surface 8"), prints r and s to four decimals, and adds the title
// in brackets only when it is not empty.
TEST(ErrorPlace, TextNamesTheLabelAndThePlace)
{
    struct Case {
        TErrorPlace place;
        const char* text;
    } const cases[] = {
        {{TErrorStage::Sampling, FieldRovZ, true, 3.14, -0.3}, "in z(r,s)= at r = 3.1400, s = -0.3000"},
        {{TErrorStage::Compiling, FieldRovX, false, 0, 0, 3}, "in x(r,s)= at character 4"},
        {{TErrorStage::CameraSetup, FieldAlfa}, "in Horizont. angle (Perspective), while setting up the camera"},
        {{TErrorStage::ReadingFields, FieldAlfaLight}, "in Horizont. angle (Light), while reading the fields"},
        {{TErrorStage::ReadingFields, FieldR1}, "in r= from, while reading the fields"},
        {{TErrorStage::ReadingFields, FieldS2}, "in s= to, while reading the fields"},
        {{TErrorStage::Projecting}, "while projecting the surface"},
        {{TErrorStage::Painting}, "while painting the surface"},
        {{TErrorStage::Sampling, NoField, true, 1, 0.33}, "at r = 1.0000, s = 0.3300"},
        {{TErrorStage::Distance, NoField, true, 0.3925, -0.3},
         "in the distance from the eye at r = 0.3925, s = -0.3000"},
        {{TErrorStage::Distance, NoField, false}, "in the distance from the eye"},
        {{TErrorStage::Projecting, NoField, true, 14.8, -0.3},
         "at r = 14.8000, s = -0.3000, while projecting the surface"},
        // A scene of several surfaces names the surface first, with its title when it has one.
        {{TErrorStage::Compiling, FieldRovZ, false, 0, 0, 2, 1, "tangent plane"},
         "in surface 2 (tangent plane), in z(r,s)= at character 3"},
        {{TErrorStage::Sampling, NoField, true, 1, 0.33, -1, 0, ""}, "in surface 1 at r = 1.0000, s = 0.3300"},
        {{TErrorStage::Painting, NoField, false, 0, 0, -1, 7, "cut"}, "in surface 8 (cut), while painting the surface"},
        {{TErrorStage::Distance, NoField, true, 0.5, 1, -1, 2, ""},
         "in surface 3, in the distance from the eye at r = 0.5000, s = 1.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceText(c.place), c.text) << c.text;
}

} // namespace
