#include "scene/scenefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "scene/fields.h"
#include "platform/safefile.h"

namespace {

using TJson = nlohmann::ordered_json;

// Text without the library's "[json.exception.parse_error.101] " prefix.
std::string LibraryDetail(const char* what)
{
    const char* detail = std::strstr(what, "] ");
    return detail ? detail + 2 : what;
}

// "a number", "an array", "null": the JSON type of a value as a sentence says it.
std::string Described(const TJson& value)
{
    const std::string type = value.type_name();
    if (value.is_null())
        return type;
    return (type[0] == 'a' || type[0] == 'o' ? "an " : "a ") + type;
}

TOutcome<TScene> Bad(const std::string& fileName, const std::string& problem)
{
    return TOutcome<TScene>::Failure(fileName + ": " + problem);
}

// A text the file may hold for `key`: no longer than the panel takes.
TOutcome<> CheckLength(const std::string& key, const std::string& text)
{
    if (text.size() > MaxSceneText)
        return TOutcome<>::Failure("the text of \"" + key + "\" is longer than " + std::to_string(MaxSceneText)
                                   + " bytes");
    return {};
}

// The keys only a scene of several surfaces holds, in format 2.
bool IsSurfacesKey(const std::string& key)
{
    return key == "surface-title" || key == "front" || key == "back" || key == "surfaces";
}

TOutcome<> TakeColouring(const std::string& text, TColouring& colouring)
{
    const std::optional<TColouring> known = ColouringFromName(text);
    if (!known)
        return TOutcome<>::Failure("the colour " + TJson(text).dump(-1, ' ', false, TJson::error_handler_t::replace)
                                   + " is not known (it is " + ColouringNames() + ")");
    colouring = *known;
    return {};
}

TOutcome<> TakeRgb(const std::string& key, const std::string& text, TRgbColour& rgb)
{
    const std::optional<TRgbColour> known = RgbFromText(text);
    if (!known)
        return TOutcome<>::Failure("the text of \"" + key + "\" is "
                                   + TJson(text).dump(-1, ' ', false, TJson::error_handler_t::replace)
                                   + ", not a colour #rrggbb");
    rgb = *known;
    return {};
}

// Takes the text of one key of a further surface's object.
TOutcome<> TakeSurfaceText(const std::string& key, const std::string& text, TSurface& surface)
{
    if (key == "colour")
        return TakeColouring(text, surface.Colour);
    if (key == "front" || key == "back")
        return TakeRgb(key, text, key == "front" ? surface.Sides.Front : surface.Sides.Back);
    std::string* taken = key == "title" ? &surface.Title : nullptr;
    for (const TSurfaceMember& member : SurfaceMembers)
        if (key == FieldOf(member.Panel).Option)
            taken = &(surface.*member.Surface);
    if (taken == nullptr)
        return TOutcome<>::Failure("unknown key \"" + key + "\"");
    if (TOutcome<> length = CheckLength(key, text); !length.Ok())
        return length;
    *taken = text;
    return {};
}

// "surface 2: ", the words before a problem of the further surface at index.
std::string SurfaceWords(size_t index)
{
    return "surface " + std::to_string(index + 2) + ": ";
}

// The further surfaces of a "surfaces" list into scene.Further.
TOutcome<> TakeSurfaceList(const TJson& list, TScene& scene)
{
    if (!list.is_array())
        return TOutcome<>::Failure("the value of \"surfaces\" is " + Described(list) + ", not a list");
    if (list.size() + 1 > MaxSurfaces)
        return TOutcome<>::Failure("a scene holds at most " + std::to_string(MaxSurfaces) + " surfaces, and this one "
                                   + std::to_string(list.size() + 1));
    std::vector<TSurface> further(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object())
            return TOutcome<>::Failure(SurfaceWords(i) + "it is " + Described(list[i]) + ", not an object");
        for (const auto& [key, value] : list[i].items()) {
            if (!value.is_string())
                return TOutcome<>::Failure(SurfaceWords(i) + "the value of \"" + key + "\" is " + Described(value)
                                           + ", not a string");
            if (TOutcome<> taken = TakeSurfaceText(key, value.get_ref<const std::string&>(), further[i]); !taken.Ok())
                return TOutcome<>::Failure(SurfaceWords(i) + taken.Message());
        }
    }
    scene.Further = std::move(further);
    return {};
}

// JSON text read with every object's keys counted: the library keeps the
// last of two values for one key without a word, which would leave one of
// them unseen. Duplicate is the first key held twice, and DuplicateSurface the
// further surface it is in (counting objects that begin at surfaceDepth from
// 1), or 0.
struct TParsedJson {
    TJson Json;
    std::string Duplicate;
    size_t DuplicateSurface = 0;
};

TOutcome<TParsedJson> ParseCounted(std::string_view bytes, int surfaceDepth)
{
    TParsedJson parsed;
    std::vector<std::set<std::string>> open;
    size_t surfaces = 0;
    const auto noteKeys = [&](int depth, TJson::parse_event_t event, TJson& value) {
        if (event == TJson::parse_event_t::object_start) {
            open.emplace_back();
            surfaces += depth == surfaceDepth ? 1 : 0;
        } else if (event == TJson::parse_event_t::object_end) {
            open.pop_back();
        } else if (event == TJson::parse_event_t::key && !open.back().insert(value.get<std::string>()).second
                   && parsed.Duplicate.empty()) {
            parsed.Duplicate = value.get<std::string>();
            parsed.DuplicateSurface = depth > 1 ? surfaces : 0;
        }
        return true;
    };
    try {
        parsed.Json = TJson::parse(bytes.begin(), bytes.end(), noteKeys);
    } catch (const TJson::parse_error& error) {
        return TOutcome<TParsedJson>::Failure("not JSON at byte " + std::to_string(error.byte) + ": "
                                              + LibraryDetail(error.what()));
    } catch (const TJson::out_of_range& error) {
        // A number beyond a double's range, such as 1e999, is valid JSON the
        // library cannot hold; it says so with an error of another kind.
        return TOutcome<TParsedJson>::Failure("a number in it is too large: " + LibraryDetail(error.what()));
    }
    return parsed;
}

std::string DuplicateMessage(const TParsedJson& parsed)
{
    return (parsed.DuplicateSurface > 0 ? SurfaceWords(parsed.DuplicateSurface - 1) : std::string())
           + "the key \"" + parsed.Duplicate + "\" appears more than once";
}

// Checks one key of the top-level object and, if it holds a text, takes it.
// Only a scene of format 2 holds the keys of several surfaces; in any other
// they are as unknown as they always were.
TOutcome<> TakeEntry(const std::string& key, const TJson& value, bool severalSurfaces, TScene& scene)
{
    if (key == "format") {
        if (!value.is_number_integer())
            return TOutcome<>::Failure("the value of \"format\" is " + Described(value) + ", not a whole number");
        if (value.get<long long>() != SceneFormat && value.get<long long>() != SceneFormatSurfaces)
            return TOutcome<>::Failure("scene format " + value.dump() + " is not known (this program reads formats "
                                       + std::to_string(SceneFormat) + " and " + std::to_string(SceneFormatSurfaces)
                                       + ")");
        return {};
    }
    if (IsSurfacesKey(key) && !severalSurfaces)
        return TOutcome<>::Failure("unknown key \"" + key + "\"");
    if (key == "surfaces")
        return TakeSurfaceList(value, scene);
    if (IsSceneKey(key) && !value.is_string())
        return TOutcome<>::Failure("the value of \"" + key + "\" is " + Described(value) + ", not a string");
    return TakeSceneText(key, value.is_string() ? value.get_ref<const std::string&>() : std::string(), scene);
}

// The object of a further surface: its title when there is one, its texts,
// and its colouring and side colours where they are not the plain ones.
TJson SurfaceObject(const TSurface& surface)
{
    TJson object = TJson::object();
    if (!surface.Title.empty())
        object["title"] = surface.Title;
    for (const TSurfaceMember& member : SurfaceMembers)
        object[FieldOf(member.Panel).Option] = surface.*member.Surface;
    if (surface.Colour != TColouring::Sides)
        object["colour"] = ColouringName(surface.Colour);
    const TSideColours plain;
    if (surface.Sides.Front != plain.Front)
        object["front"] = RgbText(surface.Sides.Front);
    if (surface.Sides.Back != plain.Back)
        object["back"] = RgbText(surface.Sides.Back);
    return object;
}

// Why a text of object cannot be stored: longer than MaxSceneText or not
// UTF-8; `before` leads the message.
TOutcome<> CheckStorable(const TJson& object, const std::string& before)
{
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string())
            continue;
        if (const TOutcome<> length = CheckLength(key, value.get_ref<const std::string&>()); !length.Ok())
            return TOutcome<>::Failure(before + length.Message());
        try {
            (void)value.dump();  // the one thing dump refuses is a string that is not UTF-8
        } catch (const TJson::type_error&) {
            return TOutcome<>::Failure(before + "the text of \"" + key + "\" is not UTF-8");
        }
    }
    return {};
}

// The list of the further surfaces, or why a text of one cannot be stored.
TOutcome<TJson> SurfaceList(const std::vector<TSurface>& surfaces)
{
    TJson list = TJson::array();
    for (size_t i = 0; i < surfaces.size(); ++i) {
        list.push_back(SurfaceObject(surfaces[i]));
        if (const TOutcome<> storable = CheckStorable(list.back(), SurfaceWords(i)); !storable.Ok())
            return TOutcome<TJson>::Failure(storable.Message());
    }
    return list;
}

} // namespace

bool IsSceneKey(const std::string& key)
{
    return key == "title" || key == "colour" || FieldByOption(key) || IsSurfacesKey(key);
}

TOutcome<> TakeSceneText(const std::string& key, const std::string& text, TScene& scene)
{
    if (key == "format")
        return TOutcome<>::Failure("the value of \"format\" is a string, not a whole number");
    if (!IsSceneKey(key)) {
        if (key == "y2")
            return TOutcome<>::Failure("unknown key \"y2\" (y to is derived from the picture, never stored)");
        return TOutcome<>::Failure("unknown key \"" + key + "\"");
    }
    if (key == "colour")
        return TakeColouring(text, scene.Colour);
    if (key == "front" || key == "back")
        return TakeRgb(key, text, key == "front" ? scene.Sides.Front : scene.Sides.Back);
    if (key == "surfaces") {
        const TOutcome<TParsedJson> parsed = ParseCounted(text, 1);
        if (!parsed.Ok())
            return TOutcome<>::Failure("the list of \"surfaces\" is " + parsed.Message());
        if (!parsed.Value().Duplicate.empty() && parsed.Value().Json.is_array())
            return TOutcome<>::Failure(DuplicateMessage(parsed.Value()));
        return TakeSurfaceList(parsed.Value().Json, scene);
    }
    if (TOutcome<> length = CheckLength(key, text); !length.Ok())
        return length;
    const TPanelField* field = FieldByOption(key);
    (field ? scene.Texts.*field->Member : key == "surface-title" ? scene.SurfaceTitle : scene.Title) = text;
    return {};
}

TOutcome<std::string> SurfacesToJson(const std::vector<TSurface>& surfaces)
{
    const TOutcome<TJson> list = SurfaceList(surfaces);
    if (!list.Ok())
        return TOutcome<std::string>::Failure(list.Message());
    return list.Value().dump();
}

TOutcome<TScene> ParseScene(std::string_view bytes, const std::string& fileName)
{
    if (bytes.size() > MaxSceneBytes)
        return Bad(fileName, "larger than 1 MiB (" + std::to_string(bytes.size()) + " bytes)");
    const TOutcome<TParsedJson> parsed = ParseCounted(bytes, 2);
    if (!parsed.Ok())
        return Bad(fileName, parsed.Message());
    const TJson& json = parsed.Value().Json;
    if (!json.is_object())
        return Bad(fileName, "not a scene: the file holds " + Described(json) + ", not an object");
    if (!parsed.Value().Duplicate.empty())
        return Bad(fileName, DuplicateMessage(parsed.Value()));
    const auto format = json.find("format");
    const bool severalSurfaces = format != json.end() && format->is_number_integer()
                                 && format->get<long long>() == SceneFormatSurfaces;
    TScene read;
    for (const auto& [key, value] : json.items())
        if (const TOutcome<> taken = TakeEntry(key, value, severalSurfaces, read); !taken.Ok())
            return Bad(fileName, taken.Message());
    return read;
}

TOutcome<std::string> ReadSceneBytes(const std::string& path)
{
    const auto unreadable = [&](const char* reason) {
        return TOutcome<std::string>::Failure("cannot read " + path + ": " + reason);
    };
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return unreadable("it is a directory");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return unreadable(std::strerror(errno));
    // One byte past the limit is enough to know the file is too large, and a
    // pipe or device that never ends is read no further.
    std::string bytes(MaxSceneBytes + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get()))
        return unreadable(std::strerror(errno));
    return bytes;
}

TOutcome<TScene> ReadSceneFile(const std::string& path)
{
    const TOutcome<std::string> bytes = ReadSceneBytes(path);
    if (!bytes.Ok())
        return TOutcome<TScene>::Failure(bytes.Message());
    return ParseScene(bytes.Value(), path);
}

TOutcome<std::string> SceneToJson(const TScene& scene)
{
    const int format = SceneFormatOf(scene);
    TJson object = {{"format", format}};
    if (!scene.Title.empty())
        object["title"] = scene.Title;
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            object[field.Option] = scene.Texts.*field.Member;
    if (scene.Colour != TColouring::Sides)
        object["colour"] = ColouringName(scene.Colour);
    if (format == SceneFormatSurfaces) {
        const TJson first = SurfaceObject(FirstSurface(scene));
        for (const char* key : {"title", "front", "back"})
            if (first.contains(key))
                object[key == std::string("title") ? "surface-title" : key] = first[key];
    }
    if (const TOutcome<> storable = CheckStorable(object, ""); !storable.Ok())
        return TOutcome<std::string>::Failure(storable.Message());
    if (!scene.Further.empty()) {
        const TOutcome<TJson> list = SurfaceList(scene.Further);
        if (!list.Ok())
            return TOutcome<std::string>::Failure(list.Message());
        object["surfaces"] = list.Value();
    }
    return object.dump(2) + "\n";
}

TOutcome<> WriteSceneFile(const std::string& path, const TScene& scene)
{
    const TOutcome<std::string> json = SceneToJson(scene);
    if (!json.Ok())
        return TOutcome<>::Failure("cannot write " + path + ": " + json.Message());
    const std::string& text = json.Value();
    return WriteFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string WithSceneExtension(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + std::string(SceneExtension);
}
