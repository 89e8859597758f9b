/*
 * Turns key-and-text words into a scene, pass options and a picture size, and back into words for
 * a link. Keys fall into three lists, text, flag and surface keys, which IsWordKey searches.
 * ReadWords keeps each key's last text in first-given order, writes field, title and surface texts
 * onto the scene, then runs the checked keys' readers from the CheckedKeys table in its order.
 * ReadLinkWords splits a link into scene texts and option words before handing both to ReadWords;
 * LinkWords writes words back, leaving out defaults.
 */
#include "front/words.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "scene/fields.h"

namespace {

// What a checked key does with its last text; the failure's words follow
// its name.
struct TCheckedKey {
    const char* Key;
    // Reports a bad text as a failure naming `name`, and writes onto the read only once the text
    // has passed.
    TOutcome<> (*Read)(const std::string& text, const std::string& name, TWordsRead& read);
};

// "WxH" and nothing else, each from 1 to max. from_chars, unlike scanf's %d,
// reports a number too large for an int instead of wrapping it
// ("4294967297" is not 1).
TOutcome<TPictureSize> ParsePair(const std::string& text, const std::string& name, const std::string& form,
                                 int32_t max)
{
    const auto bad =
        TOutcome<TPictureSize>::Failure(name + " takes " + form + ", each from 1 to " + std::to_string(max));
    int32_t w = 0, h = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, so "80x20" passes while " 80x20" and
    // "+80x20" fail; a minus sign is read, then fails the range check. An empty text, or one
    // ending at the x, fails to parse.
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X'))
        return bad;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    // The height must reach the end of the text, so "80x20px" fails.
    if (heightError != std::errc() || afterHeight != end)
        return bad;
    if (w < 1 || h < 1 || w > max || h > max)
        return bad;
    return TPictureSize{w, h};
}

TOutcome<> ReadSize(const std::string& text, const std::string& name, TWordsRead& read)
{
    const TOutcome<TPictureSize> size = ParsePair(text, name, "WxH", MaxPictureSide);
    if (!size.Ok())
        return TOutcome<>::Failure(size.Message());
    read.Size = size.Value();
    return {};
}

TOutcome<> ReadGrid(const std::string& text, const std::string& name, TWordsRead& read)
{
    const TOutcome<TPictureSize> grid = ParsePair(text, name, "RxS", MaxGridSide);
    if (!grid.Ok())
        return TOutcome<>::Failure(grid.Message());
    read.Options.GridR = grid.Value().Width;
    read.Options.GridS = grid.Value().Height;
    return {};
}

// "painter" or "exact", as written.
TOutcome<> ReadHidden(const std::string& text, const std::string& name, TWordsRead& read)
{
    if (text == "painter")
        read.Options.Hidden = THiddenSurfaces::Painter;
    else if (text == "exact")
        read.Options.Hidden = THiddenSurfaces::Exact;
    else
        return TOutcome<>::Failure(name + " takes painter or exact");
    return {};
}

// A whole number from 1 to MaxAntialias.
TOutcome<> ReadAntialias(const std::string& text, const std::string& name, TWordsRead& read)
{
    int32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [after, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || after != end || n < 1 || n > MaxAntialias)
        return TOutcome<>::Failure(name + " takes a whole number from 1 (off) to " + std::to_string(MaxAntialias));
    // The picture is drawn n times larger; the size is read before this.
    const int32_t side = std::max(read.Size.Width, read.Size.Height);
    // Widened to 64 bits so a large side times n cannot overflow an int. The side is read.Size,
    // which the size key, earlier in CheckedKeys, has already set when given, else what read held:
    // 4000x3000 with antialias 3 compares 12000.
    if (static_cast<int64_t>(side) * n > MaxSmoothSide)
        return TOutcome<>::Failure(name + " " + text + " draws the picture " + text +
                                   " times larger, and its larger side may be at most " +
                                   std::to_string(MaxSmoothSide) + " pixels then");
    read.Options.Antialias = n;
    return {};
}

TOutcome<> ReadColour(const std::string& text, const std::string& name, TWordsRead& read)
{
    const std::optional<TColouring> colouring = ColouringFromName(text);
    if (!colouring)
        return TOutcome<>::Failure(name + " takes " + ColouringNames());
    read.Scene.Colour = *colouring;
    return {};
}

TOutcome<> ReadFlag(const std::string& text, const std::string& name, bool& flag)
{
    // Any other text, "true" or "yes" among them, fails and leaves the flag as it was.
    if (text != "" && text != "1" && text != "0")
        return TOutcome<>::Failure(name + " takes no value, 1 or 0");
    flag = text != "0";
    return {};
}

TOutcome<> ReadSkip(const std::string& text, const std::string& name, TWordsRead& read)
{
    return ReadFlag(text, name, read.Options.SkipUndefined);
}

TOutcome<> ReadAxes(const std::string& text, const std::string& name, TWordsRead& read)
{
    return ReadFlag(text, name, read.Axes);
}

// In the order they are checked.
constexpr TCheckedKey CheckedKeys[] = {
    {"size", ReadSize},           {"grid", ReadGrid},     {"hidden", ReadHidden},
    {"antialias", ReadAntialias}, {"colour", ReadColour}, {"skip-undefined", ReadSkip},
    {"axes", ReadAxes},
};

constexpr const char* TitleKey = "title";

// The words of the surfaces beyond the panel's texts, where the scene has them.
void AddSurfaceWords(const TScene& scene, std::vector<TWord>& words)
{
    // A default TSideColours holds the plain colours, so only sides changed from them become
    // words.
    const TSideColours plain;
    if (!scene.SurfaceTitle.empty())
        words.push_back({"surface-title", scene.SurfaceTitle});
    if (scene.Sides.Front != plain.Front)
        words.push_back({"front", RgbText(scene.Sides.Front)});
    if (scene.Sides.Back != plain.Back)
        words.push_back({"back", RgbText(scene.Sides.Back)});
    if (!scene.Further.empty()) {
        // The page's texts are UTF-8 and no longer than a scene holds, so
        // the list is left out only of a scene no front could have made.
        if (const TOutcome<std::string> list = SurfacesToJson(scene.Further); list.Ok())
            words.push_back({"surfaces", list.Value()});
    }
}

} // namespace

const std::vector<std::string>& TextKeys()
{
    // Built once, on the first call: the typed fields' keys, then title, then the checked keys
    // that are not flags, in table order.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const TPanelField& field : PanelFields)
            if (IsTypedField(field))
                all.push_back(field.Option);
        all.push_back(TitleKey);
        for (const TCheckedKey& checked : CheckedKeys)
            if (std::find(FlagKeys().begin(), FlagKeys().end(), checked.Key) == FlagKeys().end())
                all.push_back(checked.Key);
        return all;
    }();
    return keys;
}

const std::vector<std::string>& FlagKeys()
{
    // The order matters: ReadLinkWords and LinkWords take the first entry as the skip-undefined
    // key.
    static const std::vector<std::string> keys = {"skip-undefined", "axes"};
    return keys;
}

const std::vector<std::string>& SurfaceKeys()
{
    static const std::vector<std::string> keys = {"surface-title", "front", "back", "surfaces"};
    return keys;
}

bool IsWordKey(const std::string& key)
{
    for (const std::vector<std::string>* keys : {&TextKeys(), &FlagKeys(), &SurfaceKeys()})
        if (std::find(keys->begin(), keys->end(), key) != keys->end())
            return true;
    return false;
}

TOutcome<> ReadWords(const std::vector<TWord>& words, TWordsRead& read, const std::string& prefix)
{
    std::map<std::string, std::string> last;
    std::vector<std::string> order;  // each key once, as first given
    for (const TWord& word : words) {
        // Every key is checked before any is applied, so an unknown key fails with read untouched.
        if (!IsWordKey(word.Key))
            return TOutcome<>::Failure("unknown key " + prefix + word.Key);
        // A repeated key keeps its first place but takes its last text: "grid" "10x10" then "grid"
        // "80x20" is read once, as 80x20.
        if (last.find(word.Key) == last.end())
            order.push_back(word.Key);
        last[word.Key] = word.Text;
    }
    for (const std::string& key : order) {
        const std::string& text = last[key];
        // Field keys are written through the panel field's member pointer onto the scene's texts.
        // A surface key's failure returns at once, with the keys before it already written onto
        // read.
        if (const TPanelField* field = FieldByOption(key))
            read.Scene.Texts.*field->Member = text;
        else if (key == TitleKey)
            read.Scene.Title = text;
        else if (std::find(SurfaceKeys().begin(), SurfaceKeys().end(), key) != SurfaceKeys().end())
            if (TOutcome<> taken = TakeSceneText(key, text, read.Scene); !taken.Ok())
                return taken;
        if (std::optional<TPartRead> part = PartlyRead(key, text))
            read.PartReads.push_back(*part);
    }
    // Runs in table order over the last texts, not in the words' order, so size is read before
    // antialias is checked against it, whichever was given first.
    for (const TCheckedKey& checked : CheckedKeys)
        if (const auto given = last.find(checked.Key); given != last.end())
            if (TOutcome<> outcome = checked.Read(given->second, prefix + checked.Key, read); !outcome.Ok())
                return outcome;
    // Reached only when every check has passed.
    TakeSceneSurfaces(read.Scene, read.Options);
    return {};
}

TOutcome<TWordsRead> ReadLinkWords(const std::vector<TWord>& entries)
{
    const std::string source = "the link: ";
    TWordsRead read;
    std::vector<TWord> options;
    for (const TWord& entry : entries) {
        const std::string key = entry.Key == "skip" ? FlagKeys()[0] : entry.Key;
        // Word keys that are not scene keys wait for ReadWords; scene keys and any other key go to
        // TakeSceneText at once, its failure prefixed with the source.
        if (IsWordKey(key) && !IsSceneKey(key))
            options.push_back({key, entry.Text});
        else if (const TOutcome<> taken = TakeSceneText(key, entry.Text, read.Scene); !taken.Ok())
            return TOutcome<TWordsRead>::Failure(source + taken.Message());
    }
    // The scene's texts are words as much as the options are, for their warnings.
    std::vector<TWord> words;
    // The options follow the fields' texts, so where a key is in both, the option, given later, is
    // the one ReadWords keeps.
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            words.push_back({field.Option, read.Scene.Texts.*field.Member});
    words.insert(words.end(), options.begin(), options.end());
    // ReadWords has already named the source through its prefix, so its message is passed on as it
    // is.
    if (const TOutcome<> taken = ReadWords(words, read, source); !taken.Ok())
        return TOutcome<TWordsRead>::Failure(taken.Message());
    return read;
}

std::vector<TWord> LinkWords(const TWordsRead& read)
{
    std::vector<TWord> words;
    if (!read.Scene.Title.empty())
        words.push_back({TitleKey, read.Scene.Title});
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            words.push_back({field.Option, read.Scene.Texts.*field.Member});
    if (read.Scene.Colour != TColouring::Sides)
        words.push_back({"colour", ColouringName(read.Scene.Colour)});
    AddSurfaceWords(read.Scene, words);
    const TPassOptions plain;
    const TPassOptions& options = read.Options;
    // Only options that differ from a default TPassOptions are written, so a link read back starts
    // from those defaults for the rest; a changed Hidden is always written as "exact", and flags
    // only as "1" when set.
    if (options.Hidden != plain.Hidden)
        words.push_back({"hidden", "exact"});
    if (options.SkipUndefined)
        words.push_back({FlagKeys()[0], "1"});
    if (read.Axes)
        words.push_back({"axes", "1"});
    // Written as RxS so that ParsePair reads it back: GridR 80 and GridS 20 give "80x20".
    if (options.GridR != plain.GridR || options.GridS != plain.GridS)
        words.push_back({"grid", std::to_string(options.GridR) + "x" + std::to_string(options.GridS)});
    if (options.Antialias != plain.Antialias)
        words.push_back({"antialias", std::to_string(options.Antialias)});
    return words;
}
