// parasurf-cli scene: standard input and output as "-", the drawing options
// refused, and texts a scene file cannot hold refused as a bad command line.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "clifiles.h"
#include "clirun.h"
#include "support/tempfolder.h"

namespace {

// Fixture whose constructor passes the prefix "parasurf-scene-" to TTempFolderTest; the tests
// write into its Dir and check Dir afterwards.
class SceneCommand : public TTempFolderTest {
protected:
    SceneCommand() : TTempFolderTest("parasurf-scene-") {}
    // Joins name onto the fixture's Dir, so each file a test names lies in that folder; an empty
    // Dir then shows that a refused command created nothing.
    std::string File(const char* name) const { return (Dir / name).string(); }
};

TEST_F(SceneCommand, RefusesWhatBelongsToRender)
{
    // Each case adds options to "scene -o FILE" and expects a usage exit. With "--fx r --size
    // 10x10 --hidden exact" the expected line names --size, the first drawing option given, so
    // only that one is reported. The length cases bracket the limit: 40001 and 32768 bytes are
    // refused, and 32767, tried after the loop, is taken.
    struct Case {
        std::vector<std::string> args;
        // Only the first strlen(err) bytes of standard error are compared, so the lines after the
        // problem are not checked here.
        const char* err;  // the first line
    } const cases[] = {
        {{"--format", "png"}, "parasurf-cli: --format belongs to render"},
        {{"--format", "gif"}, "parasurf-cli: --format belongs to render"},
        {{"--hidden", "exact"}, "parasurf-cli: --hidden belongs to render"},
        {{"--size", "10x10"}, "parasurf-cli: --size belongs to render"},
        {{"--grid=100x30"}, "parasurf-cli: --grid belongs to render"},
        {{"--skip-undefined"}, "parasurf-cli: --skip-undefined belongs to render"},
        {{"--quiet"}, "parasurf-cli: --quiet belongs to render"},
        {{"--fx", "r", "--size", "10x10", "--hidden", "exact"}, "parasurf-cli: --size belongs to render"},
        {{"--frames", "3"}, "parasurf-cli: unknown option --frames"},
        {{"--fx", std::string(40001, 'r')}, "parasurf-cli: the text of \"fx\" is longer than 32767 bytes"},
        {{"--title", std::string(32768, 't')}, "parasurf-cli: the text of \"title\" is longer than 32767 bytes"},
        {{"--title", "3\xff"}, "parasurf-cli: the text of \"title\" is not UTF-8"},
        {{"--fz", "\xc3("}, "parasurf-cli: the text of \"fz\" is not UTF-8"},
    };
    // The refused commands were all given -o inside Dir, so the is_empty check shows the refusal
    // came before any scene file was made.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"scene", "-o", File("s.parasurf.json")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        // The case's name for failure messages is cut to 60 characters because some cases hold
        // texts of tens of thousands of bytes.
        const std::string name = testing::PrintToString(c.args).substr(0, 60);
        EXPECT_EQ(result.Code, ExitUsage) << name;
        EXPECT_EQ(result.Err.substr(0, std::strlen(c.err)), c.err) << name;
        EXPECT_TRUE(IsUsageProblem(result.Err)) << name;
        EXPECT_TRUE(std::filesystem::is_empty(Dir)) << name;
    }
    // The longest text a scene holds is taken.
    EXPECT_EQ(RunCliWith({"scene", "--fx", std::string(32767, 'r')}).Code, ExitOk);
}

// First writes a scene with "-o -", then reads that text back through "--scene -" in each case,
// and finally has render draw it from standard input.
TEST_F(SceneCommand, DashIsStandardOutputAndStandardInput)
{
    // The relative name "-" is checked in the working directory: a file of that name there would
    // mean "-" was taken as a path.
    const TCliResult written = RunCliWith({"scene", "-o", "-", "--title", "Spiral", "--alpha", "40"});
    ASSERT_EQ(written.Code, ExitOk) << written.Err;
    EXPECT_FALSE(std::filesystem::exists("-"));
    // Without -o, scene prints to standard output, so "-o -" must give exactly the same bytes.
    EXPECT_EQ(written.Out, RunCliWith({"scene", "--title", "Spiral", "--alpha", "40"}).Out);

    // For ExitOk, out is searched anywhere in standard output; otherwise it must begin standard
    // error. "too large" is 1048576 spaces plus "{}", 1048578 bytes, over the 1 MiB a scene may
    // be, and only the "standard input: " prefix is checked.
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> args;
        int code;
        const char* out;  // a line standard output holds, or the start of standard error
    } const cases[] = {
        {"read back", written.Out, {}, ExitOk, "  \"alpha\": \"40\",\n"},
        {"overridden", written.Out, {"--alpha", "50"}, ExitOk, "  \"alpha\": \"50\",\n"},
        {"the title kept", written.Out, {}, ExitOk, "  \"title\": \"Spiral\",\n"},
        {"nothing", "", {}, ExitDataErr, "parasurf-cli: standard input: not JSON"},
        {"no scene", "[1]", {}, ExitDataErr, "parasurf-cli: standard input: not a scene"},
        {"too large", std::string(1 << 20, ' ') + "{}", {}, ExitDataErr, "parasurf-cli: standard input: "},
    };
    for (const Case& c : cases) {
        // "--scene -" reads the scene from standard input; the case's options follow it and
        // replace its values, as the "overridden" case shows with alpha 50.
        std::vector<std::string> args = {"scene", "--scene", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The braced text is what the command finds on standard input.
        const TCliResult result = RunCliWith(args, {c.input});
        EXPECT_EQ(result.Code, c.code) << c.name << result.Err;
        // rfind(x, 0) == 0 below is a starts-with test.
        if (c.code == ExitOk)
            EXPECT_NE(result.Out.find(c.out), std::string::npos) << c.name << result.Out;
        else
            EXPECT_EQ(result.Err.rfind(c.out, 0), 0u) << c.name << result.Err;
    }
    // render reads a scene from standard input alike.
    const TCliResult drawn = RunCliWith({"render", "--scene", "-", "-o", File("p.ppm"), "--size", "40x40"},
                                        {written.Out});
    // p.ppm comes from the scene titled Spiral with alpha 40, and q.ppm from --alpha 40 alone;
    // equal bytes show that the title leaves the picture unchanged and that alpha survived the
    // round trip.
    EXPECT_EQ(drawn.Code, ExitOk) << drawn.Err;
    ASSERT_EQ(RunCliWith({"render", "--alpha", "40", "-o", File("q.ppm"), "--size", "40x40"}).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("p.ppm")), ReadFile(File("q.ppm")));
}

// Texts as a user may type them: leading blanks, decimal commas, Czech
// letters after a number (which the conversion stops at).
const std::vector<std::string> TrickyOptions = {
    "--alpha= 35ž", "--beta=20,5", "--x1=-1,9", "--dist=15 č", "--r2=6,28Ř", "--fz=s*sin(r/2)*1,5",
    "--light-alpha=Ř45",
};

// a is taken by value and returned with b appended, so the shared TrickyOptions list is never
// changed.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Uses the CommandLineFiles fixture for File and Dir. The render of TrickyOptions is the
// reference: the scene printed and the scene written with -o must be the same bytes, and each must
// draw that reference byte for byte.
TEST_F(CommandLineFiles, SceneReadBackDrawsWhatItsOptionsDraw)
{
    ASSERT_EQ(RunCliWith(Joined({"render", "-o", File("options.ppm")}, TrickyOptions)).Code, ExitOk);
    const std::string expected = ReadFile(File("options.ppm"));
    // A non-empty reference keeps the comparison below from passing between two empty files.
    ASSERT_NE(expected, "");
    // The scene by standard output and by -o, then read back by render --scene.
    const TCliResult printed = RunCliWith(Joined({"scene"}, TrickyOptions));
    ASSERT_EQ(printed.Code, ExitOk) << printed.Err;
    // Binary mode writes the printed bytes unchanged, so the file equals printed.Out.
    std::ofstream(File("printed.parasurf.json"), std::ios::binary) << printed.Out;
    ASSERT_EQ(RunCliWith(Joined({"scene", "-o", File("written.parasurf.json")}, TrickyOptions)).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("written.parasurf.json")), printed.Out);
    for (const char* scene : {"printed.parasurf.json", "written.parasurf.json"}) {
        const TCliResult result = RunCliWith({"render", "--scene", File(scene), "-o", File("scene.ppm")});
        ASSERT_EQ(result.Code, ExitOk) << scene << ": " << result.Err;
        // EXPECT_TRUE on == keeps gtest from printing both pictures when they differ.
        EXPECT_TRUE(ReadFile(File("scene.ppm")) == expected) << scene;
    }
}

// The scene holds alpha 50 and x1 -2. A render with --alpha 45 and that scene must equal one with
// --alpha 45 and --x1=-2, although --alpha stands before --scene: the option wins and the scene's
// other values are kept.
TEST_F(CommandLineFiles, OptionsOverrideTheScene)
{
    ASSERT_EQ(RunCliWith({"scene", "-o", File("band.parasurf.json"), "--alpha", "50", "--x1=-2"}).Code, ExitOk);
    ASSERT_EQ(RunCliWith({"render", "-o", File("expected.ppm"), "--alpha", "45", "--x1=-2"}).Code, ExitOk);
    ASSERT_EQ(RunCliWith({"render", "--alpha", "45", "--scene", File("band.parasurf.json"), "-o", File("got.ppm")}).Code,
              ExitOk);
    EXPECT_TRUE(ReadFile(File("got.ppm")) == ReadFile(File("expected.ppm")));
    // The same through scene: the title and one field changed, the rest kept.
    const TCliResult scene = RunCliWith({"scene", "--scene", File("band.parasurf.json"), "--title", "Pás", "--fz", "0"});
    EXPECT_NE(scene.Out.find("\"title\": \"Pás\""), std::string::npos) << scene.Out;
    EXPECT_NE(scene.Out.find("\"alpha\": \"50\""), std::string::npos) << scene.Out;
    EXPECT_NE(scene.Out.find("\"fz\": \"0\""), std::string::npos) << scene.Out;
}

} // namespace

namespace {

// --and-surface adds the first surface of an example or a scene file; the
// scene of several is written in format 2 and draws what that file draws,
// and what cannot be added is refused.
TEST_F(SceneCommand, AndSurfaceAddsTheFirstSurfaceOfAFileOrAnExample)
{
    // A flat surface, fz a constant 0.2 over r and s from -1 to 1, saved as a scene file to add
    // below.
    ASSERT_EQ(RunCliWith({"scene", "-o", File("plane.parasurf.json"), "--fx", "r", "--fy", "s", "--fz", "0.2",
                          "--r1", "-1", "--r2", "1", "--s1", "-1", "--s2", "1"}).Code, ExitOk);
    // The sphere example plus two added surfaces, one from the file and one named by its example,
    // so the output must name format 2 and contain both added surfaces' fz texts.
    const TCliResult written = RunCliWith({"scene", "--example", "sphere", "--and-surface",
                                           File("plane.parasurf.json"), "--and-surface", "saddleplane"});
    ASSERT_EQ(written.Code, ExitOk) << written.Err;
    for (const char* line : {"\"format\": 2", "\"fz\": \"0.2\"", "\"fz\": \"r*s\"", "\"title\": \"saddle z = x*y\""})
        EXPECT_NE(written.Out.find(line), std::string::npos) << line << "\n" << written.Out;
    {
        // The braces close the stream, so the file is flushed before render reads it.
        std::ofstream(File("three.parasurf.json")) << written.Out;
    }
    const TCliResult fromFile = RunCliWith({"render", "--scene", File("three.parasurf.json"), "-o",
                                            File("a.ppm"), "--size", "60x60"});
    const TCliResult fromOptions = RunCliWith({"render", "--example", "sphere", "--and-surface",
                                               File("plane.parasurf.json"), "--and-surface", "saddleplane", "-o",
                                               File("b.ppm"), "--size", "60x60"});
    ASSERT_EQ(fromFile.Code, ExitOk) << fromFile.Err;
    ASSERT_EQ(fromOptions.Code, ExitOk) << fromOptions.Err;
    EXPECT_EQ(ReadFile(File("a.ppm")), ReadFile(File("b.ppm")));
    // The comma operator first draws c.ppm from the sphere alone and then reads it: the added
    // surfaces must change the picture.
    EXPECT_NE(ReadFile(File("a.ppm")),
              (RunCliWith({"render", "--example", "sphere", "-o", File("c.ppm"), "--size", "60x60"}),
               ReadFile(File("c.ppm"))));
    struct Case { std::vector<std::string> args; int code; const char* err; };
    // Run by render. A missing file gives 66 and a picture file gives 65. One added surface makes
    // a scene of 2, which a mesh refuses. Eight added to the one surface makes 9, over the limit
    // of 8.
    const Case cases[] = {
        {{"--and-surface", File("none.json")}, ExitNoInput, "parasurf-cli: --and-surface: cannot read"},
        {{"--and-surface", File("a.ppm")}, ExitDataErr, "parasurf-cli: --and-surface: "},
        {{"-o", File("m.obj"), "--and-surface", "sphere"}, ExitUsage,
         "parasurf-cli: a mesh is written of a scene of one surface: this scene has 2"},
        {{"--and-surface", "sphere", "--and-surface", "sphere", "--and-surface", "sphere", "--and-surface", "sphere",
          "--and-surface", "sphere", "--and-surface", "sphere", "--and-surface", "sphere", "--and-surface", "sphere"},
         ExitUsage, "parasurf-cli: a scene holds at most 8 surfaces"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-o", File("d.ppm")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, c.code) << c.err;
        // find == 0 requires the message at the very start of standard error.
        EXPECT_EQ(result.Err.find(c.err), 0u) << c.err << ": " << result.Err;
    }
}

} // namespace
