#pragma once
// Scene files: the texts of the panel's fields as a small JSON object, keyed
// by the command-line option names, with an optional title and a format
// number. The derived y limit is never stored: whoever opens a scene derives
// it from its own picture, as the panel does.
#include <cstddef>
#include <string>
#include <string_view>

#include "scene/colouring.h"
#include "scene/paneltexts.h"
#include "platform/outcome.h"

constexpr int SceneFormat = 1;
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
};

// The bytes of the file at `path` (at most one past MaxSceneBytes, enough to
// tell a file that is too large), or why it could not be read.
TOutcome<std::string> ReadSceneBytes(const std::string& path);
// The scene in `bytes`, or what makes them no valid scene; `fileName` names
// the source in the message.
TOutcome<TScene> ParseScene(std::string_view bytes, const std::string& fileName);
// True for the keys that hold a text of a scene: "title", "colour" and the
// fields' keys.
bool IsSceneKey(const std::string& key);
// Takes the text of one scene key into `scene`, as a scene file's string
// value is taken (a link's key is too); or why it cannot be: an unknown key,
// a text longer than MaxSceneText, a colouring not known.
TOutcome<> TakeSceneText(const std::string& key, const std::string& text, TScene& scene);
// Both of the above: the scene file at `path`.
TOutcome<TScene> ReadSceneFile(const std::string& path);

// The scene as JSON text (format, title when there is one, every field in
// the table's order, then the colouring unless it is the side colours), or why a text cannot be stored: it is not UTF-8 or is
// longer than MaxSceneText.
TOutcome<std::string> SceneToJson(const TScene& scene);
// Replaces the file at `path` by the scene; an old file survives any failure.
TOutcome<> WriteSceneFile(const std::string& path, const TScene& scene);

// The name to save a scene under: a file name typed without any extension
// gets ".parasurf.json"; one with an extension is left as typed.
std::string WithSceneExtension(const std::string& path);
