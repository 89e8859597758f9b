// The page's fields, scenes and gallery: the core's field table and scene
// files in the page's JSON.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "front/filestem.h"
#include "front/words.h"
#include "scene/colouring.h"
#include "scene/fields.h"
#include "scene/gallery.h"
#include "scene/scenefile.h"
#include "scene/surface.h"
#include "webapi.h"

namespace {

using TJson = nlohmann::ordered_json;

// The page names the derived y limit too; a scene never holds it.
std::string FieldName(const TPanelField& field)
{
    return IsTypedField(field) ? field.Option : "y2";
}

TJson SceneFields(const TPanelTexts& texts)
{
    TJson fields = TJson::object();
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            fields[field.Option] = texts.*field.Member;
    return fields;
}

// A surface as a scene file's object holds it, every key given.
TJson SurfaceObject(const TSurface& surface)
{
    TJson object = {{"title", surface.Title}};
    for (const TSurfaceMember& member : SurfaceMembers)
        object[FieldOf(member.Panel).Option] = surface.*member.Surface;
    object["colour"] = ColouringName(surface.Colour);
    object["front"] = RgbText(surface.Sides.Front);
    object["back"] = RgbText(surface.Sides.Back);
    return object;
}

// The first surface's own title and side colours, as the scene keys of the
// ones it has, and the further surfaces as a scene file's objects: what the
// page keeps of a scene beyond its fields and colouring.
void AddSurfaces(const TScene& scene, TJson& json)
{
    TJson first = TJson::object();
    if (!scene.SurfaceTitle.empty())
        first["surface-title"] = scene.SurfaceTitle;
    if (scene.Sides.Front != TSideColours().Front)
        first["front"] = RgbText(scene.Sides.Front);
    if (scene.Sides.Back != TSideColours().Back)
        first["back"] = RgbText(scene.Sides.Back);
    json["first"] = first;
    TJson further = TJson::array();
    for (const TSurface& surface : scene.Further)
        further.push_back(SurfaceObject(surface));
    json["surfaces"] = further;
}

// A JSON object's string values as words, in its order.
std::vector<TWord> Words(const char* text)
{
    std::vector<TWord> words;
    const TJson given = TJson::parse(text, nullptr, false);
    if (given.is_object())
        for (const auto& [key, value] : given.items())
            if (value.is_string())
                words.push_back({key, value.get<std::string>()});
    return words;
}

const char* Keep(std::string& kept, const TJson& value)
{
    // The script may hand any bytes in; what it gets back is valid UTF-8.
    kept = value.dump(-1, ' ', false, TJson::error_handler_t::replace);
    return kept.c_str();
}

} // namespace

extern "C" {

const char* PsFields()
{
    static std::string kept;
    TJson fields = TJson::array();
    for (const TPanelField& field : PanelFields) {
        const bool window = std::find(WindowMembers.begin(), WindowMembers.end(), field.Member) != WindowMembers.end();
        fields.push_back({{"name", FieldName(field)}, {"label", field.Label}, {"value", field.Default}, {"window", window}});
    }
    return Keep(kept, fields);
}

const char* PsReadScene(const char* bytes, const char* fileName)
{
    static std::string kept;
    const TOutcome<TScene> scene = ParseScene(bytes, fileName);
    if (!scene.Ok())
        return Keep(kept, {{"ok", false}, {"message", scene.Message()}});
    TJson read = {{"ok", true}, {"title", scene.Value().Title}, {"colour", ColouringName(scene.Value().Colour)},
                  {"fields", SceneFields(scene.Value().Texts)}};
    AddSurfaces(scene.Value(), read);
    return Keep(kept, read);
}

const char* PsWriteScene(const char* fields, const char* title, const char* colour)
{
    static std::string kept;
    TScene scene;
    scene.Title = title;
    scene.Colour = ColouringFromName(colour).value_or(TColouring::Sides);
    // The fields' keys and the surfaces' ("surfaces" the further ones' list
    // as JSON text), each taken as a scene file's.
    for (const TWord& word : Words(fields))
        if (word.Key != "title" && word.Key != "colour")
            if (const TOutcome<> taken = TakeSceneText(word.Key, word.Text, scene); !taken.Ok())
                return Keep(kept, {{"ok", false}, {"message", taken.Message()}});
    const TOutcome<std::string> text = SceneToJson(scene);
    if (!text.Ok())
        return Keep(kept, {{"ok", false}, {"message", text.Message()}});
    return Keep(kept, {{"ok", true}, {"text", text.Value()}});
}

const char* PsReadLink(const char* entries)
{
    static std::string kept;
    const TOutcome<TWordsRead> link = ReadLinkWords(Words(entries));
    if (!link.Ok())
        return Keep(kept, {{"ok", false}, {"message", link.Message()}});
    const TWordsRead& read = link.Value();
    const TPassOptions& options = read.Options;
    TJson json = {{"ok", true}, {"title", read.Scene.Title}, {"colour", ColouringName(read.Scene.Colour)},
                  {"fields", SceneFields(read.Scene.Texts)},
                  {"exact", options.Hidden == THiddenSurfaces::Exact}, {"skip", options.SkipUndefined},
                  {"gridR", options.GridR}, {"gridS", options.GridS}, {"antialias", options.Antialias},
                  {"axes", read.Axes},
                  {"lang", read.Language ? TJson(LanguageName(*read.Language)) : TJson()}};
    AddSurfaces(read.Scene, json);
    return Keep(kept, json);
}

const char* PsLink(const char* words)
{
    static std::string kept;
    TWordsRead read;
    // The page's own controls give the words: a problem among them is the
    // pass's to report, and the link keeps what did read.
    std::vector<TWord> given = Words(words);
    (void)TakeLanguageWord(given, read);
    (void)ReadWords(given, read, "");
    TJson entries = TJson::array();
    for (const TWord& word : LinkWords(read))
        entries.push_back({word.Key, word.Text});
    return Keep(kept, entries);
}

const char* PsTranslated(const char* text, const char* language)
{
    static std::string kept;
    kept = Translated(text, LanguageNamed(language).value_or(TLanguage::Czech));
    return kept.c_str();
}

const char* PsExamples()
{
    static std::string kept;
    TJson examples = TJson::array();
    for (const TExample& example : Examples()) {
        TJson json = {{"name", example.Name}, {"title", example.Scene.Title},
                      {"colour", ColouringName(example.Scene.Colour)}, {"fields", SceneFields(example.Scene.Texts)}};
        AddSurfaces(example.Scene, json);
        examples.push_back(json);
    }
    return Keep(kept, examples);
}

const char* PsFileStem(const char* title)
{
    static std::string kept;
    kept = FileStemOfTitle(title);
    return kept.c_str();
}

const char* PsSurfaceDefaults()
{
    static std::string kept;
    return Keep(kept, {{"most", MaxSurfaces}, {"surface", SurfaceObject(TSurface())}});
}

} // extern "C"
