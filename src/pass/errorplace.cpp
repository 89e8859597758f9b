/*
 * Turns a TErrorPlace into an English phrase: the surface, the field, the point or character, then
 * the stage unless the rest already implies it. A local add drops its separator before the first
 * part. LeftOutNote wraps the phrase with the count of quads left out and the first failure's
 * message.
 */
#include "pass/errorplace.h"

#include <cstdio>

#include "scene/fields.h"

namespace {

const char* StageWords(TErrorStage stage)
{
    switch (stage) {
    case TErrorStage::ReadingFields: return "while reading the fields";
    case TErrorStage::Compiling: return "while compiling";
    case TErrorStage::Sampling: return "while sampling the surface";
    case TErrorStage::Distance: return "in the distance from the eye";
    case TErrorStage::CameraSetup: return "while setting up the camera";
    case TErrorStage::Projecting: return "while projecting the surface";
    case TErrorStage::DerivingY2: return "while deriving it from the window and the picture's shape";
    case TErrorStage::Painting: break;
    }
    // Painting, and any value outside the listed stages, falls through to the painting words.
    return "while painting the surface";
}

std::string Fixed4(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

} // namespace

std::string FieldLabel(int32_t field)
{
    // An out-of-range index, NoField included, gives an empty label instead of reading past
    // PanelFields.
    if (field < 0 || field >= FieldCount)
        return {};
    return PanelFields[static_cast<size_t>(field)].Label;
}

std::string SurfaceName(int32_t surface, const std::string& title)
{
    // surface counts from 0, so SurfaceName(1, "plane") gives "surface 2 (plane)".
    return "surface " + std::to_string(surface + 1) + (title.empty() ? "" : " (" + title + ")");
}

std::string PlaceText(const TErrorPlace& place)
{
    std::string text;
    const auto add = [&text](const char* separator, const std::string& part) {
        text += (text.empty() ? "" : separator) + part;
    };
    if (place.Surface >= 0)
        text = "in " + SurfaceName(place.Surface, place.SurfaceTitle);
    if (place.Field != NoField)
        add(", ", "in " + FieldLabel(place.Field));
    // Every formula of a corner gave a number, so what failed is no field but
    // what the pass made of them; it is named where a field would be.
    const bool distance = place.Stage == TErrorStage::Distance;
    if (distance)
        add(", ", StageWords(place.Stage));
    if (place.HasPoint)
        add(" ", "at r = " + Fixed4(place.R) + ", s = " + Fixed4(place.S));
    else if (place.Character >= 0)
        add(" ", "at character " + std::to_string(place.Character + 1));
    // A formula and a point say enough of sampling; anything else says its stage.
    const bool toldEnough = distance || (place.HasPoint ? place.Stage == TErrorStage::Sampling
                                                        : place.Character >= 0);
    if (!toldEnough)
        add(", ", StageWords(place.Stage));
    return text;
}

std::string LeftOutNote(int32_t leftOut, int32_t total, const std::string& firstMessage,
                        const TErrorPlace& firstPlace)
{
    return "Left out " + std::to_string(leftOut) + " of " + std::to_string(total)
           + " quads; the first: " + firstMessage + ", " + PlaceText(firstPlace);
}
