#pragma once
// Where a pass failed: the field, the stage, the point of the surface and the
// character of a formula. The pass fills one of these as it goes and hands it
// to its host beside the message or the fault, which stay as they are.
#include <cstdint>
#include <string>

// The sixteen fields, in the order of TPanelTexts.
enum TField : int32_t {
    FieldRovX, FieldRovY, FieldRovZ, FieldAlfa, FieldBeta, FieldD, FieldAlfaLight,
    FieldBetaLight, FieldX1, FieldX2, FieldY1, FieldY2, FieldR1, FieldR2, FieldS1, FieldS2,
    FieldCount,
    NoField = -1,
};

// What the pass was doing.
enum class TErrorStage {
    ReadingFields,  // converting the sixteen texts
    Compiling,      // compiling the three formulas
    Sampling,       // evaluating the formulas over the grid of r and s
    Distance,       // a quad's squared distance from the eye, its depth
    CameraSetup,    // the picture window, the eye and the light
    Projecting,     // a corner of a quad onto the picture
    Painting,       // the colour of a quad
    DerivingY2,     // y to from the window fields and the picture's shape
};

struct TErrorPlace {
    TErrorStage Stage = TErrorStage::ReadingFields;
    int32_t Field = NoField;
    bool HasPoint = false;  // R and S hold the point being evaluated
    double R = 0, S = 0;
    // Index into the field's text as typed (bytes, from 0) where the formula
    // stops making sense; -1 when that cannot be told.
    int32_t Character = -1;
    // In a scene of several surfaces, the surface the pass was at (from 0,
    // the panel's first) and its title; -1 in a scene of one, whose places
    // name no surface.
    int32_t Surface = -1;
    std::string SurfaceTitle = {};
};

// "surface 2 (tangent plane)", "surface 3": a surface of a scene as places
// name it, by its number from 1 and its title when it has one.
std::string SurfaceName(int32_t surface, const std::string& title);

// The label the panel shows beside a field, with its column where one label
// serves two fields: "x(r,s)=", "Horizont. angle (Light)", "r= to".
std::string FieldLabel(int32_t field);

// The place in words: "in z(r,s)= at r = 3.1400, s = -0.3000",
// "in x(r,s)= at character 4", "in Horizont. angle (Perspective), while
// setting up the camera", "in the distance from the eye at r = 0.3925,
// s = -0.3000"; with the surface first where it has one: "in surface 2
// (plane), in z(r,s)= at character 3".
std::string PlaceText(const TErrorPlace& place);

// The note of a pass that drew around the quads it could not compute.
std::string LeftOutNote(int32_t leftOut, int32_t total, const std::string& firstMessage,
                        const TErrorPlace& firstPlace);
