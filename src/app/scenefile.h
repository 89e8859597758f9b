#pragma once
// Scene files: the texts of the panel's fields as a small JSON object, keyed
// by the command-line option names, with an optional title and a format
// number. The derived y limit is never stored: whoever opens a scene derives
// it from its own picture, as the panel does.
#include <cstddef>
#include <string>
#include <string_view>

#include "app/pass.h"
#include "app/safefile.h"

constexpr int SceneFormat = 1;
constexpr size_t MaxSceneBytes = 1 << 20;
// The panel's edits hold at most this many characters; a longer text could
// not be shown as it is, so a scene never holds one.
constexpr size_t MaxSceneText = 32767;
inline constexpr std::string_view SceneExtension = ".parasurf.json";

struct TScene {
    std::string Title;  // may be empty
    TPanelTexts Texts;  // EditY2 is not part of a scene and keeps its default
};

// Why a scene could not be read.
enum class TSceneProblem {
    None,
    Unreadable,  // the file could not be opened or read
    BadContent,  // read, but not a scene (the message says what is wrong)
};

struct TSceneResult {
    TSceneProblem Problem = TSceneProblem::None;
    std::string Message;  // names the file; empty when Problem is None
    bool Ok() const { return Problem == TSceneProblem::None; }
};

// Reads a scene from `bytes`; `fileName` only names the source in messages.
// `scene` is changed only when the whole text is a valid scene.
TSceneResult ParseScene(std::string_view bytes, const std::string& fileName, TScene& scene);
// Reads the scene file at `path`; `scene` is changed only on success.
TSceneResult ReadSceneFile(const std::string& path, TScene& scene);

// The scene as JSON text (format, title when there is one, every field in
// the table's order), or a message when a text cannot be stored: one that is
// not UTF-8 or is longer than MaxSceneText.
std::string SceneToJson(const TScene& scene, std::string& json);
// Replaces the file at `path` by the scene; an old file survives any failure.
TFileResult WriteSceneFile(const std::string& path, const TScene& scene);

// The name to save a scene under: a file name typed without any extension
// gets ".parasurf.json"; one with an extension is left as typed.
std::string WithSceneExtension(const std::string& path);
