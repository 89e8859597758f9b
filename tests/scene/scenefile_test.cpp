/*
 * Checks reading and writing scene files. A scene with awkward texts is written as raw UTF-8,
 * without the y limit, and reads back equal. Missing keys take their defaults, and the colouring
 * is written only when it is not the side colours. Each kind of bad file fails with the path
 * followed by its own message. A file of exactly the byte limit still reads, and a failed write
 * leaves the old file and no other file behind. Tests of the SceneFiles fixture each work in a
 * fresh temporary folder named after the test, which the fixture removes afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scene/fields.h"
#include "scene/scenefile.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode and istreambuf_iterator keep every byte as written; a file that cannot be opened
// gives an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the test goes on to read the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Texts as a user may type them: blanks kept, decimal commas, Czech letters,
// quotes and backslashes that JSON must escape.
TScene TrickyScene()
{
    TScene scene;
    // The title holds quotes, a backslash, non-ASCII letters and a trailing blank, so both
    // escaping and the keeping of blanks are tested.
    scene.Title = "Pás \"s\" čárkou \\ ";
    scene.Texts.EditRovX = " cos(r)+s*cos(r/2)*cos(r)";
    scene.Texts.EditAlfa = " 35ž";
    scene.Texts.EditX1 = "-1,9";
    scene.Texts.EditR2 = "6,28Ř ";
    // An empty text must stay empty on reading, not turn back into its default.
    scene.Texts.EditS1 = "";
    return scene;
}

void ExpectSameScene(const TScene& read, const TScene& expected, const std::string& what)
{
    EXPECT_EQ(read.Title, expected.Title) << what;
    EXPECT_EQ(read.Colour, expected.Colour) << what;
    EXPECT_EQ(read.SurfaceTitle, expected.SurfaceTitle) << what;
    EXPECT_TRUE(read.Sides == expected.Sides) << what;
    EXPECT_TRUE(read.Further == expected.Further) << what;
    // The texts are compared through the table, so every field is checked, including any field
    // added later.
    for (const TPanelField& field : PanelFields)
        EXPECT_EQ(read.Texts.*field.Member, expected.Texts.*field.Member) << what << ": " << field.Option;
}

class SceneFiles : public TTempFolderTest {
protected:
    // SetUp appends the test's name and a dash to this prefix, and mkdtemp then adds six
    // characters of its own.
    SceneFiles() : TTempFolderTest("parasurf-scene-") {}
};

TEST_F(SceneFiles, WrittenSceneReadsBackExactly)
{
    const std::string path = (Dir / "band.parasurf.json").string();
    ASSERT_TRUE(WriteSceneFile(path, TrickyScene()).Ok());
    // Letters stay letters (UTF-8), not escapes, and y to is never stored.
    const std::string json = ReadBytes(path);
    // The needle is the title written as JSON: the quotes and the backslash escaped, the accented
    // letters left as raw bytes.
    EXPECT_NE(json.find("\"Pás \\\"s\\\" čárkou \\\\ \""), std::string::npos) << json;
    // Since no "y2" appears anywhere in the text, the derived limit was not written under any key.
    EXPECT_EQ(json.find("y2"), std::string::npos) << json;
    const TOutcome<TScene> read = ReadSceneFile(path);
    ASSERT_TRUE(read.Ok()) << read.Message();
    ExpectSameScene(read.Value(), TrickyScene(), "round trip");
}

TEST(SceneText, MissingKeysTakeTheirDefaults)
{
    struct Case { const char* json; const char* fx; const char* title; };
    const Case cases[] = {
        {"{}", "cos(r)+s*cos(r/2)*cos(r)", ""},
        {R"({"fx": "r"})", "r", ""},
        {R"({"format": 1, "title": "T", "fx": ""})", "", "T"},
        {"\xEF\xBB\xBF{\"fx\": \"s\"}", "s", ""},  // a byte-order mark is allowed
    };
    // Only fx and the title are given by each case; ExpectSameScene then requires every other
    // field to keep its TScene default.
    for (const Case& c : cases) {
        const TOutcome<TScene> scene = ParseScene(c.json, "t.json");
        ASSERT_TRUE(scene.Ok()) << c.json << ": " << scene.Message();
        TScene expected;
        expected.Title = c.title;
        expected.Texts.EditRovX = c.fx;
        ExpectSameScene(scene.Value(), expected, c.json);
    }
}

// The colouring is kept under "colour" when it is not the side colours; a
// scene of the side colours is written without the key, byte for byte as
// before, and a file without it reads as the side colours.
TEST(SceneText, ColouringIsKeptAndTheSideColoursAreNotWritten)
{
    struct Case { TColouring colouring; const char* line; };
    // For the side colours the test expects no "colour" text at all rather than a line with a
    // value.
    const Case cases[] = {
        {TColouring::Sides, nullptr},
        {TColouring::Height, "\"colour\": \"height\""},
        {TColouring::R, "\"colour\": \"r\""},
        {TColouring::S, "\"colour\": \"s\""},
    };
    for (const Case& c : cases) {
        TScene scene = TrickyScene();
        scene.Colour = c.colouring;
        const std::string name = ColouringName(c.colouring);
        const TOutcome<std::string> json = SceneToJson(scene);
        ASSERT_TRUE(json.Ok()) << name;
        // The whole JSON is searched for the bare word, so any key or value containing "colour"
        // would fail the side-colours case.
        if (c.line == nullptr)
            EXPECT_EQ(json.Value().find("colour"), std::string::npos) << name << ": " << json.Value();
        else
            EXPECT_NE(json.Value().find(c.line), std::string::npos) << name << ": " << json.Value();
        const TOutcome<TScene> read = ParseScene(json.Value(), "t.json");
        ASSERT_TRUE(read.Ok()) << name << ": " << read.Message();
        // Each colouring must survive the round trip; for Sides this shows that a file without the
        // key reads as the side colours.
        ExpectSameScene(read.Value(), scene, name);
    }
}

TEST_F(SceneFiles, BadFilesAreNamedWithTheirFault)
{
    struct Case {
        const char* name;
        std::string content;  // written to the file unless the name says otherwise
        // The missing file and the directory fail already in ReadSceneBytes, while every other
        // case reads its bytes and fails only as a scene.
        bool readable;        // the bytes read, and are no scene
        std::string message;  // after the file's path
    };
    // The title alone is MaxSceneBytes long, so with the braces and the key the file is over the
    // limit.
    const std::string big = "{\"title\": \"" + std::string(MaxSceneBytes, 'a') + "\"}";
    // Byte positions count from 1: the stray-comma case fails at byte 13, the closing brace after
    // the newline, and the bad UTF-8 at byte 10, the 0x28 after 0xC3. Surfaces in the list are
    // numbered from 2, since the scene's own surface is the first: list entry two is surface 3,
    // and eight entries give 9.
    const Case cases[] = {
        {"not JSON", "{\"fx\": \"r\",\n}", true, ": not JSON at byte 13: parse error at line 2"},
        {"empty", "", true, ": not JSON at byte 1:"},
        {"not UTF-8", "{\"fx\": \"\xC3\x28\"}", true, ": not JSON at byte 10:"},
        {"huge number", "{\"format\": 1e999}", true, ": a number in it is too large: number overflow parsing '1e999'"},
        {"array", "[]", true, ": not a scene: the file holds an array, not an object"},
        {"string", "\"fx\"", true, ": not a scene: the file holds a string, not an object"},
        {"number text", "{\"alpha\": 30}", true, ": the value of \"alpha\" is a number, not a string"},
        {"null text", "{\"fx\": null}", true, ": the value of \"fx\" is null, not a string"},
        {"object title", "{\"title\": {}}", true, ": the value of \"title\" is an object, not a string"},
        {"unknown key", "{\"fx\": \"r\", \"shade\": \"red\"}", true, ": unknown key \"shade\""},
        {"unknown colour", "{\"fx\": \"r\", \"colour\": \"red\"}", true,
         ": the colour \"red\" is not known (it is sides, height, r or s)"},
        {"colour in capitals", "{\"colour\": \"Height\"}", true, ": the colour \"Height\" is not known"},
        {"colour number", "{\"colour\": 1}", true, ": the value of \"colour\" is a number, not a string"},
        {"y2", "{\"y2\": \"1.7\"}", true, ": unknown key \"y2\" (y to is derived"},
        {"option spelling", "{\"--fx\": \"r\"}", true, ": unknown key \"--fx\""},
        {"twice", "{\"fx\": \"r\", \"fx\": \"s\"}", true, ": the key \"fx\" appears more than once"},
        {"format text", "{\"format\": \"1\"}", true, ": the value of \"format\" is a string, not a whole number"},
        {"format 3", "{\"format\": 3}", true, ": scene format 3 is not known (this program reads formats 1 and 2)"},
        // The keys of several surfaces are as unknown to format 1 as ever.
        {"surfaces in format 1", "{\"format\": 1, \"surfaces\": []}", true, ": unknown key \"surfaces\""},
        {"surfaces without format", "{\"front\": \"#000000\"}", true, ": unknown key \"front\""},
        {"surfaces not a list", "{\"format\": 2, \"surfaces\": {}}", true,
         ": the value of \"surfaces\" is an object, not a list"},
        {"surface not an object", "{\"format\": 2, \"surfaces\": [{}, 3]}", true,
         ": surface 3: it is a number, not an object"},
        {"surface number text", "{\"format\": 2, \"surfaces\": [{\"r1\": 0}]}", true,
         ": surface 2: the value of \"r1\" is a number, not a string"},
        {"surface view key", "{\"format\": 2, \"surfaces\": [{\"alpha\": \"3\"}]}", true,
         ": surface 2: unknown key \"alpha\""},
        {"surface twice", "{\"format\": 2, \"surfaces\": [{}, {\"fx\": \"r\", \"fx\": \"s\"}]}", true,
         ": surface 3: the key \"fx\" appears more than once"},
        {"surface colour", "{\"format\": 2, \"surfaces\": [{\"colour\": \"red\"}]}", true,
         ": surface 2: the colour \"red\" is not known"},
        {"surface side colour", "{\"format\": 2, \"surfaces\": [{\"back\": \"#12345g\"}]}", true,
         ": surface 2: the text of \"back\" is \"#12345g\", not a colour #rrggbb"},
        {"surface long text", "{\"format\": 2, \"surfaces\": [{\"title\": \"" + std::string(MaxSceneText + 1, 't')
         + "\"}]}", true, ": surface 2: the text of \"title\" is longer than 32767 bytes"},
        {"too many surfaces", "{\"format\": 2, \"surfaces\": [{}, {}, {}, {}, {}, {}, {}, {}]}", true,
         ": a scene holds at most 8 surfaces, and this one 9"},
        // A fraction is no format, not even one that begins with a known one.
        {"format 1.5", "{\"format\": 1.5}", true, ": the value of \"format\" is a number, not a whole number"},
        {"format 1.0", "{\"format\": 1.0}", true, ": the value of \"format\" is a number, not a whole number"},
        {"long text", "{\"fx\": \"" + std::string(MaxSceneText + 1, 'r') + "\"}", true,
         ": the text of \"fx\" is longer than 32767 bytes"},
        {"over 1 MiB", big, true, ": larger than 1 MiB"},
        {"missing", "", false, ": No such file or directory"},
        {"directory", "", false, ": it is a directory"},
    };
    for (const Case& c : cases) {
        const fs::path path = Dir / c.name;
        // The missing case creates nothing at its path.
        if (c.readable)
            WriteBytes(path, c.content);
        else if (std::string(c.name) == "directory")
            fs::create_directory(path);
        EXPECT_EQ(ReadSceneBytes(path.string()).Ok(), c.readable) << c.name;
        const TOutcome<TScene> result = ReadSceneFile(path.string());
        EXPECT_FALSE(result.Ok()) << c.name;
        // The expected text must follow the path directly, and a prefix of the message is enough.
        EXPECT_NE(result.Message().find(path.string() + c.message), std::string::npos)
            << c.name << ": " << result.Message().substr(0, 200);
    }
}

// A valid scene padded with JSON's own blanks to a given size.
std::string PaddedScene(size_t size)
{
    // The opening text is 10 bytes and the closing brace 1 byte, so size must be at least 11;
    // blanks before the brace fill the rest, since JSON allows whitespace there.
    const std::string start = "{\"fx\": \"r\"", end = "}";
    return start + std::string(size - start.size() - end.size(), ' ') + end;
}

// The limit is the largest file read, not the smallest refused: a file of
// exactly 1 MiB is a scene, one byte more is not.
TEST_F(SceneFiles, AFileOfExactlyTheLimitReadsAndOneByteMoreDoesNot)
{
    struct Case {
        size_t size;
        bool reads;
    } const cases[] = {
        {MaxSceneBytes - 1, true},
        {MaxSceneBytes, true},
        {MaxSceneBytes + 1, false},
    };
    for (const Case& c : cases) {
        const fs::path path = Dir / ("padded-" + std::to_string(c.size) + ".json");
        WriteBytes(path, PaddedScene(c.size));
        // This confirms the padding reached exactly the size under test before the read is judged.
        ASSERT_EQ(fs::file_size(path), c.size);
        const TOutcome<TScene> read = ReadSceneFile(path.string());
        ASSERT_EQ(read.Ok(), c.reads) << c.size << " bytes: " << (read.Ok() ? "" : read.Message());
        if (c.reads)
            EXPECT_EQ(read.Value().Texts.EditRovX, "r") << c.size << " bytes";
        else
            EXPECT_EQ(read.Message(), path.string() + ": larger than 1 MiB (1048577 bytes)");
    }
}

TEST_F(SceneFiles, FailedWriteKeepsTheOldFile)
{
    const std::string path = (Dir / "keep.parasurf.json").string();
    // A good file is written first; each failing write below must leave its bytes unchanged.
    ASSERT_TRUE(WriteSceneFile(path, TrickyScene()).Ok());
    const std::string before = ReadBytes(path);
    struct Case { const char* name; std::string TPanelTexts::*member; std::string text; const char* error; };
    const Case cases[] = {
        {"not UTF-8", &TPanelTexts::EditRovY, "r\xFF", "the text of \"fy\" is not UTF-8"},
        {"too long", &TPanelTexts::EditRovZ, std::string(MaxSceneText + 1, 's'), "the text of \"fz\" is longer"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh scene, so the case's own text is the only one that cannot
        // be stored.
        TScene scene;
        scene.Texts.*c.member = c.text;
        const TOutcome<> result = WriteSceneFile(path, scene);
        EXPECT_NE(result.Message().find(c.error), std::string::npos) << c.name << ": " << result.Message();
        EXPECT_EQ(ReadBytes(path), before) << c.name;
    }
    // The folder holds only the scene file, so the failed writes left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), {}), 1) << "a temporary file was left behind";
}

TEST(SceneName, ATypedNameWithoutExtensionGetsOne)
{
    struct Case { const char* typed; const char* saved; };
    // Only a name without any extension gets ".parasurf.json". An existing ".json" is kept as it
    // is, and a dot in a folder name does not count as an extension.
    const Case cases[] = {
        {"/home/u/band", "/home/u/band.parasurf.json"},
        {"band", "band.parasurf.json"},
        {"/home/u/band.parasurf.json", "/home/u/band.parasurf.json"},
        {"/home/u/band.json", "/home/u/band.json"},
        {"/home/u.v2/band", "/home/u.v2/band.parasurf.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithSceneExtension(c.typed), c.saved) << c.typed;
}

} // namespace
