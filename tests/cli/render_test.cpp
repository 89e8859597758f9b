// parasurf-cli render: the place line names what was being computed where no
// formula failed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include "clifiles.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "clirun.h"
#include "support/tempfolder.h"

namespace {

// File turns a bare name into a path under the fixture's Dir, so each test writes only into its
// own temporary folder.
class RenderCommand : public TTempFolderTest {
protected:
    RenderCommand() : TTempFolderTest("parasurf-render-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

// Each case appends its options to a fixed render of a 40x40 PNG. It compares the exit code and
// the whole of standard error, so the message, the field named and the r and s values printed to
// four decimals must all match exactly.
TEST_F(RenderCommand, PlaceLineNamesTheDistanceFromTheEye)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } const cases[] = {
        // Every formula gives a number; the corner's squared distance overflows.
        {{"--fz", "exp(1000*r)"}, ExitFault,
         "Floating point overflow.\nin the distance from the eye at r = 0.3925, s = -0.3000\n"},
        {{"--fx", "exp(r*200)", "--hidden", "exact"}, ExitFault,
         "Floating point overflow.\nin the distance from the eye at r = 1.8055, s = -0.3000\n"},
        // A formula's own failure still names its field.
        {{"--fz", "exp(1000*r)*ln(r)"}, ExitMessage,
         "Nepřípustný argument logaritmu\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        // Drawn around, the quad is left out and the note names the distance.
        {{"--fz", "exp(1000*r)", "--skip-undefined"}, ExitOk,
         "parasurf-cli: Left out 1575 of 1680 quads; the first: Floating point overflow, "
         "in the distance from the eye at r = 0.3925, s = -0.3000\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-o", File("d.png"), "--size", "40x40"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        // The case's own options, printed, label any failure.
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name;
        EXPECT_EQ(result.Err, c.err) << name;
    }
}

// Renders the default surface once per picture format. It checks each file's header and length,
// then that all three decode to the same pixels.
TEST_F(CommandLineFiles, RenderWritesTheDefaultPictureInEachFormat)
{
    for (const char* name : {"m.png", "m.ppm", "m.bmp"})
        ASSERT_EQ(RunCliWith({"render", "-o", File(name)}).Code, ExitOk) << name;
    const std::string png = ReadFile(File("m.png"));
    // The first byte of the PNG signature is 0x89, so the readable "PNG" starts at offset 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const std::string ppm = ReadFile(File("m.ppm"));
    const std::string header = "P6\n500 500\n255\n";
    // 500 x 500 pixels at three bytes each is 750000 bytes after the 15-byte header. This is the
    // size the picture has when no --size is given.
    ASSERT_EQ(ppm.size(), header.size() + 500 * 500 * 3);
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    // The top-left pixel is background: red 255, green 255, blue 230.
    EXPECT_EQ(ppm.substr(header.size(), 3), "\xff\xff\xe6");
    const std::string bmp = ReadFile(File("m.bmp"));
    // A 54-byte header, and no padding, since a 1500-byte row is already a multiple of four.
    EXPECT_EQ(bmp.size(), 54u + 500 * 500 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Bottom-up rows of blue, green, red: the last row of the file is the top one.
    EXPECT_EQ(bmp.substr(bmp.size() - 1500, 3), "\xe6\xff\xff");
    // The three files hold the same pixels.
    const std::string pixels = PpmPixels(ppm, 500, 500);
    // EXPECT_TRUE on == keeps a mismatch from printing both 750000-byte strings, as EXPECT_EQ
    // would.
    EXPECT_TRUE(PngPixels(png) == pixels) << "PNG pixels differ";
    EXPECT_TRUE(BmpPixels(bmp, 500, 500) == pixels) << "BMP pixels differ";
}

TEST_F(CommandLineFiles, RenderTakesEverySizeUpTo8192)
{
    // BMP length is 54 plus height times the row, and the row is 3 x width rounded up to four
    // bytes. For 3x2, 9 rounds to 12, giving 54 + 24 = 78. For 5X4, 15 rounds to 16, giving 54 +
    // 64 = 118. For 63 wide, 189 rounds to 192. The upper-case X in 5X4 is accepted as a
    // separator.
    struct Case {
        const char* size;
        int width, height;
        size_t bmpBytes;  // rows padded to a multiple of four bytes
    } const cases[] = {
        {"3x2", 3, 2, 78}, {"1x1", 1, 1, 58}, {"2x3", 2, 3, 78}, {"5X4", 5, 4, 118},
        {"8192x64", 8192, 64, 54 + 24576 * 64}, {"63x8192", 63, 8192, 54 + 192 * 8192},
    };
    for (const Case& c : cases) {
        // Both files reuse the names s.ppm and s.bmp, so each case overwrites the previous one
        // before its checks.
        for (const char* name : {"s.ppm", "s.bmp"}) {
            const TCliResult result = RunCliWith({"render", "-o", File(name), "--size", c.size});
            ASSERT_EQ(result.Code, ExitOk) << c.size << ": " << result.Err;
        }
        const std::string pixels = PpmPixels(ReadFile(File("s.ppm")), c.width, c.height);
        // Three bytes per pixel: the PPM must hold exactly width x height pixels.
        EXPECT_EQ(pixels.size(), 3u * c.width * c.height) << c.size;
        const std::string bmp = ReadFile(File("s.bmp"));
        EXPECT_EQ(bmp.size(), c.bmpBytes) << c.size;
        EXPECT_TRUE(BmpPixels(bmp, c.width, c.height) == pixels) << c.size << ": BMP pixels differ";
    }
}

// Mixes the --name=value and spaced option forms. It then rebuilds the same pass in-process from a
// TPanelTexts holding the same strings and compares the pixels.
TEST_F(CommandLineFiles, RenderTakesPanelTextsAndPictureSize)
{
    const TCliResult result = RunCliWith({"render", "--output=" + File("s.ppm"), "--size", "64x48", "--x1=-2",
                                "--r2", "3.14", "--fz", "s*sin(r)", "--alpha", "40"});
    ASSERT_EQ(result.Code, ExitOk) << result.Err;
    // The same pass in-process, with y to derived from the 64 x 48 aspect.
    TPanelTexts panel;
    // The fields mirror the options one to one: --x1, --r2, --fz and --alpha.
    panel.EditX1 = "-2";
    panel.EditR2 = "3.14";
    panel.EditRovZ = "s*sin(r)";
    panel.EditAlfa = "40";
    TDraw3D view;
    view.SetBitmapSize(64, 48);
    // EditY2 must be filled before Plocha runs, so the in-process pass uses the same y range that
    // the command line derives.
    panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, 64, 48);
    TRecordingHost host;
    // A result above zero is taken as a finished pass; SurfaceRgb then reads the pixels from view.
    ASSERT_GT(parasurf::Plocha(view, panel, host), 0);
    EXPECT_TRUE(PpmPixels(ReadFile(File("s.ppm")), 64, 48) == SurfaceRgb(view)) << "pixels differ";
}

// The pixels of an in-process pass with the default panel, as a PPM body.
std::string DefaultPassRgb(THiddenSurfaces hidden)
{
    // Only the hidden-surface mode differs from the default panel. Plocha's result is not checked
    // here, because callers compare pixels instead.
    TDraw3D view;
    view.SetBitmapSize(500, 500);
    TRecordingHost host;
    TPassOptions options;
    options.Hidden = hidden;
    parasurf::Plocha(view, TPanelTexts{}, host, options);
    return SurfaceRgb(view);
}

TEST_F(CommandLineFiles, HiddenChoosesHowSurfacesHide)
{
    // Both modes are computed in-process first. The assert that they differ matters: with equal
    // pixels, every case below would pass whatever --hidden did.
    const std::string painter = DefaultPassRgb(THiddenSurfaces::Painter);
    const std::string exact = DefaultPassRgb(THiddenSurfaces::Exact);
    ASSERT_TRUE(painter != exact) << "the two modes paint the default panel alike";
    struct Case {
        std::vector<std::string> args;
        // A reference to painter or exact, both of which outlive the array.
        const std::string& expected;
        const char* name;
    } const cases[] = {
        {{}, painter, "no option"},
        {{"--hidden", "painter"}, painter, "painter"},
        {{"--hidden=exact"}, exact, "exact"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-o", File("h.ppm")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(RunCliWith(args).Code, ExitOk) << c.name;
        EXPECT_TRUE(PpmPixels(ReadFile(File("h.ppm")), 500, 500) == c.expected) << c.name;
    }
}

// Each case must give its exit code and exactly the expected standard error, with nothing on
// standard output and no f.png written. Messages exit with ExitMessage and floating-point faults
// with ExitFault. An empty --fx= is reported at character 1.
TEST_F(CommandLineFiles, FailuresWriteNoFileAndSayWhere)
{
    // The first line is the message or fault exactly as the error box shows
    // it; the second names the place.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } const cases[] = {
        {{"--fx", "sin r"}, ExitMessage, "Chybny vyraz\nin x(r,s)= at character 4\n"},
        {{"--fy", "SIN(r))+(s"}, ExitMessage, "Chybny vyraz\nin y(r,s)= at character 7\n"},
        {{"--fz", "1..5"}, ExitMessage, "Chybne cislo\nin z(r,s)= at character 1\n"},
        {{"--r1", "1", "--r2", "1"}, ExitMessage, "Nepřípustné meze parametrů\nin r= to at r = 1.0000, s = 0.3300\n"},
        {{"--fz", "ln(2-r)"}, ExitMessage, "Nepřípustný argument logaritmu\nin z(r,s)= at r = 2.0410, s = -0.2700\n"},
        {{"--fy", "exp((r-3)*20000)"}, ExitFault, "Floating point overflow.\nin y(r,s)= at r = 3.0615, s = -0.2700\n"},
        {{"--alpha", "0"}, ExitFault, "Floating point division by zero.\nin Horizont. angle (Perspective), while setting up the camera\n"},
        {{"--light-beta", "1e400"}, ExitFault, "Floating point overflow.\nin Vertical angle (Light), while reading the fields\n"},
        {{"--x2", "-1.7"}, ExitFault, "Floating point division by zero.\nin x = to, while setting up the camera\n"},
        {{"--fx="}, ExitMessage, "Chybny vyraz\nin x(r,s)= at character 1\n"},
        {{"--beta=90", "--fx=s", "--fy=0", "--fz=r", "--r2=15"}, ExitFault,
         "Invalid floating point operation.\nwhile projecting the surface\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-o", File("f.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        // Only the first option labels a failure, so the two --fy cases share a label.
        EXPECT_EQ(result.Code, c.code) << c.args[0];
        EXPECT_EQ(result.Err, c.err) << c.args[0];
        EXPECT_EQ(result.Out, "") << c.args[0];
        EXPECT_FALSE(std::filesystem::exists(File("f.png"))) << c.args[0];
    }
}

// The unit-sphere cap over the square -1..1 has corners outside the disc. At r = -1, s = -1 the
// root's argument is 1 - 1 - 1 = -1. With --skip-undefined, those quads (536 of 1680) are left out
// and noted. Without it, the run fails.
TEST_F(CommandLineFiles, SkipUndefinedDrawsTheSphereCapAndNotesWhatItLeftOut)
{
    const std::vector<std::string> sphereCap = {
        "render", "-o", File("cap.ppm"), "--fx=r", "--fy=s", "--fz=sqrt(1-r*r-s*s)",
        "--r1=-1", "--r2=1", "--s1=-1", "--s2=1"};
    std::vector<std::string> skipping = sphereCap;
    skipping.push_back("--skip-undefined");
    const TCliResult drawn = RunCliWith(skipping);
    EXPECT_EQ(drawn.Code, ExitOk);
    EXPECT_EQ(drawn.Out, "");
    EXPECT_EQ(drawn.Err, "parasurf-cli: Left out 536 of 1680 quads; the first: Záporný argument "
                         "odmocniny, in z(r,s)= at r = -1.0000, s = -1.0000\n");
    const std::string ppm = ReadFile(File("cap.ppm"));
    const std::string header = "P6\n500 500\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + 500 * 500 * 3);
    // Some pixels are no longer the background.
    size_t painted = 0;
    // Counts pixels that differ from the background ff ff e6. More than a tenth, 25000 of 250000,
    // must be painted.
    for (size_t i = header.size(); i < ppm.size(); i += 3)
        painted += ppm.compare(i, 3, "\xff\xff\xe6") != 0;
    EXPECT_GT(painted, 500u * 500 / 10);
    // Removed so that the failing run below can be shown to write nothing.
    std::filesystem::remove(File("cap.ppm"));

    // Without the flag, the message and the place stand on two lines with no "parasurf-cli:"
    // prefix.
    const TCliResult failed = RunCliWith(sphereCap);
    EXPECT_EQ(failed.Code, ExitMessage);
    EXPECT_EQ(failed.Err, "Záporný argument odmocniny\nin z(r,s)= at r = -1.0000, s = -1.0000\n");
    EXPECT_FALSE(std::filesystem::exists(File("cap.ppm")));
}

// A path through missing folders exits with ExitCantCreate; only the words "cannot write" are
// checked.
TEST_F(CommandLineFiles, UnwritablePathIsReported)
{
    const TCliResult result = RunCliWith({"render", "-o", File("no/such/dir/x.png")});
    EXPECT_EQ(result.Code, ExitCantCreate);
    EXPECT_NE(result.Err.find("cannot write"), std::string::npos);
}

// -o and --output fill one slot, so the last one names the file and the other name is never
// created.
TEST_F(CommandLineFiles, LastOutputOptionWins)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* written;
        const char* notWritten;
    } const cases[] = {
        {"--output then -o", {"--output", "b.ppm", "-o", "a.ppm"}, "a.ppm", "b.ppm"},
        {"-o then --output", {"-o", "a.ppm", "--output", "b.ppm"}, "b.ppm", "a.ppm"},
        {"-o then --output=", {"-o", "a.ppm", "--output=b.ppm"}, "b.ppm", "a.ppm"},
        {"-o twice", {"-o", "b.ppm", "-o", "a.ppm"}, "a.ppm", "b.ppm"},
    };
    for (const Case& c : cases) {
        // Both files are removed first, so that output from an earlier case cannot satisfy the
        // exists checks.
        std::filesystem::remove(File("a.ppm"));
        std::filesystem::remove(File("b.ppm"));
        std::vector<std::string> args = {"render", "--size", "8x8"};
        // "--output=b.ppm" ends in .ppm too, so it is matched before the extension test; passing
        // it whole to File would make a wrong path.
        for (const std::string& arg : c.args)
            args.push_back(arg == "--output=b.ppm" ? "--output=" + File("b.ppm")
                                                   : arg.ends_with(".ppm") ? File(arg.c_str()) : arg);
        ASSERT_EQ(RunCliWith(args).Code, ExitOk) << c.name;
        EXPECT_TRUE(std::filesystem::exists(File(c.written))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(File(c.notWritten))) << c.name;
    }
}

// --format overrides the extension and takes any letter case. Of two --format options, the last
// wins, and a name with no extension is accepted. "-" writes to standard output, in PNG when no
// format is given.
TEST_F(CommandLineFiles, FormatOptionAndStandardOutput)
{
    struct Case {
        std::vector<std::string> args;
        const char* target;  // "-" for standard output
        std::string start;   // of the bytes written
    } const cases[] = {
        {{"-o", "-"}, "-", "\x89PNG"},
        {{"-o", "-", "--format", "ppm"}, "-", "P6\n8 8\n255\n"},
        {{"--format=BMP", "-o", "-"}, "-", "BM"},
        {{"-o", "x", "--format", "ppm"}, "x", "P6\n8 8\n255\n"},
        {{"-o", "x.png", "--format", "bmp"}, "x.png", "BM"},
        {{"-o", "x.bmp", "--format", "png", "--format", "ppm"}, "x.bmp", "P6\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "--size", "8x8"};
        for (const std::string& arg : c.args)
            args.push_back(arg == c.target && arg != "-" ? File(c.target) : arg);
        const TCliResult result = RunCliWith(args);
        const std::string name = testing::PrintToString(c.args);
        ASSERT_EQ(result.Code, ExitOk) << name << result.Err;
        const std::string bytes = std::string(c.target) == "-" ? result.Out : ReadFile(File(c.target));
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << name;
        // Writing to a file must leave standard output empty.
        if (std::string(c.target) != "-") {
            EXPECT_EQ(result.Out, "") << name;
        }
    }
    // An unknown format exits with ExitUsage. The message is followed by UsagePointer.
    const TCliResult bad = RunCliWith({"render", "-o", "-", "--format", "gif"});
    EXPECT_EQ(bad.Code, ExitUsage);
    EXPECT_EQ(bad.Err, std::string("parasurf-cli: --format takes png, ppm, bmp, svg or pdf (a mesh's format is its file "
                                   "name's: .obj, .stl or .ply)\n") + UsagePointer);
}

// --grid 80x20 is no option at all; a finer grid draws another picture;
// a mesh extension writes the surface instead of a picture.
TEST_F(CommandLineFiles, GridAndMeshOutputs)
{
    // The plain and 80x20 runs are compared byte for byte. The finer grid is compared only by its
    // decoded pixels.
    ASSERT_EQ(RunCliWith({"render", "-o", File("plain.png")}).Code, ExitOk);
    ASSERT_EQ(RunCliWith({"render", "-o", File("80.png"), "--grid", "80x20"}).Code, ExitOk);
    ASSERT_EQ(RunCliWith({"render", "-o", File("160.png"), "--grid=160x40"}).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("80.png")), ReadFile(File("plain.png")));
    EXPECT_NE(PngPixels(ReadFile(File("160.png"))), PngPixels(ReadFile(File("plain.png"))));
    struct Case {
        const char* file;
        const char* grid;
        // A binary STL has an 84-byte header and count, then 50 bytes per triangle. For 80x20,
        // that is 1600 cells, 3200 triangles, and 84 + 160000 = 160084 bytes.
        size_t size;  // bytes: two triangles a cell of the grid, no more
    } const cases[] = {
        {"band.stl", "80x20", 84 + 50 * 2 * 80 * 20},
        {"fine.STL", "160x40", 84 + 50 * 2 * 160 * 40},
    };
    // fine.STL shows the upper-case extension is accepted.
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith({"render", "-o", File(c.file), "--grid", c.grid});
        EXPECT_EQ(result.Code, ExitOk) << c.file << result.Err;
        EXPECT_EQ(ReadFile(File(c.file)).size(), c.size) << c.file;
    }
    // OBJ and PLY output is checked only for being longer than 1000 bytes.
    for (const char* name : {"band.obj", "band.ply"}) {
        EXPECT_EQ(RunCliWith({"render", "-o", File(name)}).Code, ExitOk) << name;
        EXPECT_GT(ReadFile(File(name)).size(), 1000u) << name;
    }
}

// Bad values of render get their exit code and leave no file behind.
TEST_F(CommandLineFiles, BadGridAndOutputsWriteNoFile)
{
    // Only the first line of standard error is compared, as a prefix. An empty Dir afterwards
    // shows that neither the named file nor anything else was left.
    struct Case {
        std::vector<std::string> args;
        const char* file;
        int code;
        const char* err;  // the first line
    } const cases[] = {
        {{"render", "--grid", "0x5"}, "g.png", ExitUsage, "parasurf-cli: --grid takes RxS, each from 1 to 1000"},
        {{"render", "--grid", "5000x5000"}, "g.stl", ExitUsage, "parasurf-cli: --grid takes RxS, each from 1 to 1000"},
        {{"render", "--grid", "80x"}, "g.png", ExitUsage, "parasurf-cli: --grid takes RxS, each from 1 to 1000"},
        {{"render"}, "g.gif", ExitUsage, "parasurf-cli: the file must end in .png, .ppm, .bmp, .svg or .pdf (a picture) or .obj, .stl or .ply (a mesh)"},
        {{"render", "--fz", "sin r"}, "g.obj", ExitMessage, "Chybny vyraz"},
        {{"render", "--alpha", "0"}, "g.ply", ExitFault, "Floating point division by zero."},
        {{"render"}, "no/such/dir/m.stl", ExitCantCreate, "parasurf-cli: cannot write "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // -o and its file go just after the command name, so "render" stays first.
        args.insert(args.begin() + 1, {"-o", File(c.file)});
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, c.code) << c.file << " " << c.args.back();
        EXPECT_EQ(result.Err.substr(0, std::strlen(c.err)), c.err) << c.file << " " << c.args.back();
        EXPECT_TRUE(std::filesystem::is_empty(Dir)) << c.file << " " << c.args.back();
    }
}

// A mesh is the sampled surface: every option of how a picture is drawn is
// refused with it, as --antialias is, and the file is not written.
TEST_F(CommandLineFiles, AMeshRefusesThePicturesOptions)
{
    // Each of the three mesh extensions is tried with each picture option, 21 runs in all. Each
    // run must exit with ExitUsage, start with the prefix and the problem, pass IsUsageProblem and
    // leave Dir empty.
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    } const cases[] = {
        {{"--size", "30x30"}, "--size says how a picture is drawn"},
        {{"--hidden", "painter"}, "--hidden says how a picture is drawn"},
        {{"--hidden", "exact"}, "--hidden says how a picture is drawn"},
        {{"--colour", "height"}, "--colour says how a picture is drawn"},
        {{"--colour", "sides"}, "--colour says how a picture is drawn"},
        {{"--antialias", "2"}, "--antialias smooths the edges of pixel pictures"},
        {{"--skip-undefined"}, "--skip-undefined draws pictures"},
    };
    for (const char* mesh : {"m.obj", "m.stl", "m.ply"})
        for (const Case& c : cases) {
            std::vector<std::string> args = {"render", "-o", File(mesh), "--grid", "4x4"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const TCliResult result = RunCliWith(args);
            const std::string name = std::string(mesh) + " " + testing::PrintToString(c.args);
            EXPECT_EQ(result.Code, ExitUsage) << name;
            EXPECT_EQ(result.Err.rfind(std::string("parasurf-cli: ") + c.problem, 0), 0u) << name << result.Err;
            EXPECT_TRUE(IsUsageProblem(result.Err)) << name;
            EXPECT_TRUE(std::filesystem::is_empty(Dir)) << name;
        }
    // A scene's colouring is no option given: the mesh is written.
    const std::string scene = File("height.parasurf.json");
    // The scene file is written after the loop, whose checks need an empty Dir. Colouring that
    // comes from a scene is not refused, so the OBJ is written.
    std::ofstream(scene) << R"({"format": 1, "colour": "height"})";
    EXPECT_EQ(RunCliWith({"render", "-o", File("m.obj"), "--grid", "4x4", "--scene", scene}).Code, ExitOk);
}

} // namespace
