#pragma once
// Scene files: the texts of the panel's fields as a small JSON object, keyed
// by the command-line option names, with an optional title and a format
// number. The derived y limit is never stored: whoever opens a scene derives
// it from its own picture, as the panel does.
//
// A scene of several surfaces is written in format 2: the first surface stays
// in the top-level keys as in format 1, its own title and side colours (when
// it has them) go under "surface-title", "front" and "back", and the further
// surfaces follow as the list "surfaces" of objects with the keys "title",
// "fx", "fy", "fz", "r1", "r2", "s1", "s2", "colour", "front" and "back"
// (each optional, a missing one taking its default). A scene of one plain
// surface is written in format 1, byte for byte as before.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scene/colouring.h"
#include "scene/paneltexts.h"
#include "scene/surface.h"
#include "platform/outcome.h"

constexpr int SceneFormat = 1;
// The format of a scene that holds more than one surface, or a first surface
// with a title or side colours of its own.
constexpr int SceneFormatSurfaces = 2;
constexpr size_t MaxSceneBytes = 1 << 20;
// The panel's edits hold at most this many characters; a longer text could
// not be shown as it is, so a scene never holds one.
constexpr size_t MaxSceneText = 32767;
inline constexpr std::string_view SceneExtension = ".parasurf.json";

struct TScene {
    std::string Title;  // may be empty
    TPanelTexts Texts;  // EditY2 is not part of a scene and keeps its default
    // Stored under "colour" only when it is not the side colours, so a scene
    // of the plain picture is written as it always was.
    TColouring Colour = TColouring::Sides;
    // The first surface's own title and side colours.
    std::string SurfaceTitle = {};
    TSideColours Sides = {};
    // The surfaces after the first (at most MaxSurfaces - 1), drawn with it in
    // the same view, light, window and picture.
    std::vector<TSurface> Further = {};
};

// The scene's first surface: its formulas and ranges from Texts, its
// colouring, side colours and title.
TSurface FirstSurface(const TScene& scene);
// Every surface of the scene, the first one first.
std::vector<TSurface> SceneSurfaces(const TScene& scene);
// Puts surfaces into scene: the first (there must be one) into its texts,
// colouring, side colours and surface title, the rest into Further. The view,
// light, window and title stay.
void SetSceneSurfaces(TScene& scene, const std::vector<TSurface>& surfaces);
// The format a scene is written in: SceneFormat for one surface with no
// title or side colours of its own, SceneFormatSurfaces otherwise.
int SceneFormatOf(const TScene& scene);

// The bytes of the file at `path` (at most one past MaxSceneBytes, enough to
// tell a file that is too large), or why it could not be read.
TOutcome<std::string> ReadSceneBytes(const std::string& path);
// The scene in `bytes`, or what makes them no valid scene; `fileName` names
// the source in the message.
TOutcome<TScene> ParseScene(std::string_view bytes, const std::string& fileName);
// True for the keys that hold a text of a scene: "title", "colour", the
// fields' keys, and those of several surfaces: "surface-title", "front",
// "back" and "surfaces".
bool IsSceneKey(const std::string& key);
// Takes the text of one scene key into `scene`, as a scene file's string
// value is taken (a link's key is too; "surfaces" then holds the further
// surfaces' list as JSON text); or why it cannot be: an unknown key, a text
// longer than MaxSceneText, a colouring or colour not known, a list that is
// no list of surfaces.
TOutcome<> TakeSceneText(const std::string& key, const std::string& text, TScene& scene);
// The further surfaces as the JSON text of their list, as "surfaces" holds
// it, on one line; or why a text cannot be stored.
TOutcome<std::string> SurfacesToJson(const std::vector<TSurface>& surfaces);
// Both of the above: the scene file at `path`.
TOutcome<TScene> ReadSceneFile(const std::string& path);

// The scene as JSON text (format, title when there is one, every field in
// the table's order, then the colouring unless it is the side colours, and
// in format 2 the first surface's title and side colours when it has them and
// the further surfaces), or why a text cannot be stored: it is not UTF-8 or
// is longer than MaxSceneText.
TOutcome<std::string> SceneToJson(const TScene& scene);
// Replaces the file at `path` by the scene; an old file survives any failure.
TOutcome<> WriteSceneFile(const std::string& path, const TScene& scene);

// The name to save a scene under: a file name typed without any extension
// gets ".parasurf.json"; one with an extension is left as typed.
std::string WithSceneExtension(const std::string& path);
