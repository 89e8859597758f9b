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

// Checks one key of the top-level object and, if it holds a text, takes it.
TOutcome<> TakeEntry(const std::string& key, const TJson& value, TScene& scene)
{
    if (key == "format") {
        if (!value.is_number_integer())
            return TOutcome<>::Failure("the value of \"format\" is " + Described(value) + ", not a whole number");
        if (value.get<long long>() != SceneFormat)
            return TOutcome<>::Failure("scene format " + value.dump() + " is not known (this program reads format "
                                       + std::to_string(SceneFormat) + ")");
        return {};
    }
    if (IsSceneKey(key) && !value.is_string())
        return TOutcome<>::Failure("the value of \"" + key + "\" is " + Described(value) + ", not a string");
    return TakeSceneText(key, value.is_string() ? value.get_ref<const std::string&>() : std::string(), scene);
}

} // namespace

bool IsSceneKey(const std::string& key)
{
    return key == "title" || key == "colour" || FieldByOption(key);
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
    if (key == "colour") {
        const std::optional<TColouring> colouring = ColouringFromName(text);
        if (!colouring)
            return TOutcome<>::Failure("the colour "
                                       + TJson(text).dump(-1, ' ', false, TJson::error_handler_t::replace)
                                       + " is not known (it is " + ColouringNames() + ")");
        scene.Colour = *colouring;
        return {};
    }
    if (TOutcome<> length = CheckLength(key, text); !length.Ok())
        return length;
    const TPanelField* field = FieldByOption(key);
    (field ? scene.Texts.*field->Member : scene.Title) = text;
    return {};
}

TOutcome<TScene> ParseScene(std::string_view bytes, const std::string& fileName)
{
    if (bytes.size() > MaxSceneBytes)
        return Bad(fileName, "larger than 1 MiB (" + std::to_string(bytes.size()) + " bytes)");
    // Two values for one key would leave one of them unseen; the library keeps
    // the last without a word, so the keys of the top level are counted here.
    std::set<std::string> keys;
    std::string duplicate;
    const auto noteKeys = [&](int depth, TJson::parse_event_t event, TJson& parsed) {
        if (depth == 1 && event == TJson::parse_event_t::key && !keys.insert(parsed.get<std::string>()).second
            && duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    TJson json;
    try {
        json = TJson::parse(bytes.begin(), bytes.end(), noteKeys);
    } catch (const TJson::parse_error& error) {
        return Bad(fileName, "not JSON at byte " + std::to_string(error.byte) + ": " + LibraryDetail(error.what()));
    } catch (const TJson::out_of_range& error) {
        // A number beyond a double's range, such as 1e999, is valid JSON the
        // library cannot hold; it says so with an error of another kind.
        return Bad(fileName, "a number in it is too large: " + LibraryDetail(error.what()));
    }
    if (!json.is_object())
        return Bad(fileName, "not a scene: the file holds " + Described(json) + ", not an object");
    if (!duplicate.empty())
        return Bad(fileName, "the key \"" + duplicate + "\" appears more than once");
    TScene read;
    for (const auto& [key, value] : json.items())
        if (const TOutcome<> taken = TakeEntry(key, value, read); !taken.Ok())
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
    const auto unstorable = [](const std::string& problem) { return TOutcome<std::string>::Failure(problem); };
    TJson object = {{"format", SceneFormat}};
    if (!scene.Title.empty())
        object["title"] = scene.Title;
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            object[field.Option] = scene.Texts.*field.Member;
    if (scene.Colour != TColouring::Sides)
        object["colour"] = ColouringName(scene.Colour);
    for (const auto& [key, value] : object.items()) {
        if (!value.is_string())
            continue;
        if (const TOutcome<> length = CheckLength(key, value.get_ref<const std::string&>()); !length.Ok())
            return unstorable(length.Message());
        try {
            (void)value.dump();  // the one thing dump refuses is a string that is not UTF-8
        } catch (const TJson::type_error&) {
            return unstorable("the text of \"" + key + "\" is not UTF-8");
        }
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
