#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <streambuf>

#include <sys/wait.h>

#include <spng.h>
#include <unistd.h>

#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "cli/commandline.h"

namespace {

struct TResult {
    int Code;
    std::string Out, Err;
};

TResult RunCli(std::vector<std::string> args)
{
    args.insert(args.begin(), "parasurf-cli");
    std::ostringstream out, err;
    const int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The body of a PPM file, after checking its header.
std::string PpmPixels(const std::string& ppm, int width, int height)
{
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    return ppm.size() < header.size() ? std::string() : ppm.substr(header.size());
}

// A PNG decoded back by libspng into red, green, blue rows, top row first.
std::string DecodePng(const std::string& png)
{
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    size_t size = 0;
    std::string rgb;
    if (spng_set_png_buffer(ctx.get(), png.data(), png.size()) != 0
        || spng_decoded_image_size(ctx.get(), SPNG_FMT_RGB8, &size) != 0)
        return rgb;
    rgb.resize(size);
    if (spng_decode_image(ctx.get(), rgb.data(), size, SPNG_FMT_RGB8, 0) != 0)
        rgb.clear();
    return rgb;
}

// The pixels of a 24-bit BMP (bottom-up rows of blue, green, red, each padded
// with zeros to a multiple of four bytes) as red, green, blue rows, top row
// first; a padding byte that is not zero fails the test.
std::string BmpPixels(const std::string& bmp, int width, int height)
{
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::string rgb;
    if (bmp.size() != 54 + rowSize * height)
        return rgb;
    for (int y = height - 1; y >= 0; --y) {
        const size_t row = 54 + rowSize * y;
        for (int x = 0; x < width; ++x)
            for (int channel = 2; channel >= 0; --channel)
                rgb += bmp[row + 3 * x + channel];
        for (size_t pad = row + 3 * width; pad < row + rowSize; ++pad)
            EXPECT_EQ(bmp[pad], '\0') << "padding of file row " << y;
    }
    return rgb;
}

// The surface as red, green, blue rows, top row first, like a PPM body.
std::string SurfaceRgb(const TDraw3D& view)
{
    std::string rgb;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* p = view.ScanLine(y);
        for (int32_t x = 0; x < view.BitmapWidth(); ++x, p += 3)
            rgb += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
    }
    return rgb;
}

class CommandLineFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two builds' suites running at once apart.
        Dir = std::filesystem::temp_directory_path() /
              ("parasurf-cli-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(getpid()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::string File(const char* name) const { return (Dir / name).string(); }
    std::filesystem::path Dir;
};

TEST(Eval, PrintsTheValueOnStandardOutputAndFailuresWithTheirPlaceOnStandardError)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out, err;
    } const cases[] = {
        {{"eval", "2^3^2"}, ExitOk, "64\n", ""},
        {{"eval", "-2^2"}, ExitOk, "-4\n", ""},
        {{"eval", "s*r", "--r", "1", "--s", "2"}, ExitOk, "2\n", ""},
        {{"eval", "r-s", "--r=1", "--s=2"}, ExitOk, "-1\n", ""},
        {{"eval", "r", "--r", "1,5"}, ExitOk, "1\n", ""},
        {{"eval", "pi"}, ExitOk, "3.1415926535897931\n", ""},
        {{"eval", "1.0001^4096"}, ExitOk, "1.5061843336133904\n", ""},  // 4096 steps, no squaring
        {{"eval", "cos(r)+s*cos(r/2)*cos(r)", "--r", "1", "--s", "0.1"}, ExitOk, "0.58771829404604359\n", ""},
        {{"eval", "r/0", "--r", "1"}, ExitMessage, "", "Dělení nulou\nat r = 1.0000, s = 0.0000\n"},
        {{"eval", "sin r"}, ExitMessage, "",
         "Chybny vyraz\nat character 4: sin r\n                   ^\n"},
        {{"eval", "COS(r))*SIN(s)"}, ExitMessage, "",
         "Chybny vyraz\nat character 7: COS(r))*SIN(s)\n                      ^\n"},
        {{"eval", "ž+r"}, ExitMessage, "", "Chybny vyraz\nat character 1: ž+r\n                ^\n"},
        {{"eval", "r+ž"}, ExitMessage, "", "Chybny vyraz\nat character 3: r+ž\n                  ^\n"},
        {{"eval", "2r"}, ExitMessage, "", "Chybný výraz\nat r = 0.0000, s = 0.0000\n"},
        {{"eval", "exp(1000)"}, ExitFault, "", "Floating point overflow.\nat r = 0.0000, s = 0.0000\n"},
        {{"eval", "r", "--r", "1e400"}, ExitFault, "", "Floating point overflow.\nwhile reading --r\n"},
        {{"eval", "r", "--s", "1e400"}, ExitFault, "", "Floating point overflow.\nwhile reading --s\n"},
        {{"eval", "--", "--r"}, ExitMessage, "",
         "Chybny vyraz\nat character 2: --r\n                 ^\n"},
    };
    for (const Case& c : cases) {
        const TResult result = RunCli(c.args);
        EXPECT_EQ(result.Code, c.code) << c.args[1];
        EXPECT_EQ(result.Out, c.out) << c.args[1];
        EXPECT_EQ(result.Err, c.err) << c.args[1];
    }
}

// Squared, not walked through two billion factors (the multiplications are
// counted in IntPower's own test): the value is the squaring's.
TEST(Eval, HugeWholeExponentReturnsAtOnce)
{
    const TResult result = RunCli({"eval", "r^2147483647", "--r", "0.9999999999"});
    EXPECT_EQ(result.Code, ExitOk);
    EXPECT_NEAR(std::stod(result.Out), 0.80674440566759476, 1e-10);
    EXPECT_EQ(result.Err, "");
}

TEST(CommandLine, HelpGoesToStandardOutput)
{
    for (const char* option : {"--help", "-h"}) {
        const TResult result = RunCli({option});
        EXPECT_EQ(result.Code, ExitOk) << option;
        EXPECT_EQ(result.Out.rfind("usage: parasurf-cli eval FORMULA", 0), 0u) << option;
        EXPECT_NE(result.Out.find("render -o FILE"), std::string::npos) << option;
        EXPECT_EQ(result.Err, "") << option;
    }
}

TEST(CommandLine, UsageErrors)
{
    const std::vector<std::string> cases[] = {
        {},
        {"draw"},
        {"eval"},
        {"eval", "r", "s"},
        {"eval", "r", "--r"},
        {"eval", "r", "--t", "1"},
        {"render"},
        {"render", "-o", "x.gif"},
        {"render", "-o", "x.png", "--size", "0x10"},
        {"render", "-o", "x.png", "--size", "500"},
        {"render", "-o", "x.png", "--size", "9000x9000"},
        {"render", "-o", "x.png", "--size", "4294967297x5"},  // 1 after wrapping to 32 bits
        {"render", "-o", "x.png", "--size", "5x4294967297"},
        {"render", "-o", "x.png", "--size", "-4294967295x5"},
        {"render", "-o", "x.png", "stray"},
        {"render", "-o", "x.png", "--fx"},
        {"render", "-o", "x.png", "--hidden", "zbuffer"},
        {"render", "-o", "x.png", "--hidden", "Exact"},
        {"render", "-o", "x.png", "--hidden="},
        {"render", "-o", "x.png", "--hidden"},
        {"render", "-o", "x.png", "--skip-undefined=yes"},
        {"render", "-o", "x.stl", "--skip-undefined"},
        {"eval", "r", "--skip-undefined"},
    };
    for (const auto& args : cases) {
        const TResult result = RunCli(args);
        EXPECT_EQ(result.Code, ExitUsage) << testing::PrintToString(args);
        EXPECT_NE(result.Err.find("usage: parasurf-cli"), std::string::npos) << testing::PrintToString(args);
    }
}

TEST_F(CommandLineFiles, RenderWritesTheDefaultPictureInEachFormat)
{
    for (const char* name : {"m.png", "m.ppm", "m.bmp"})
        ASSERT_EQ(RunCli({"render", "-o", File(name)}).Code, ExitOk) << name;
    const std::string png = ReadFile(File("m.png"));
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const std::string ppm = ReadFile(File("m.ppm"));
    const std::string header = "P6\n500 500\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + 500 * 500 * 3);
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    // The top-left pixel is background: red 255, green 255, blue 230.
    EXPECT_EQ(ppm.substr(header.size(), 3), "\xff\xff\xe6");
    const std::string bmp = ReadFile(File("m.bmp"));
    EXPECT_EQ(bmp.size(), 54u + 500 * 500 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Bottom-up rows of blue, green, red: the last row of the file is the top one.
    EXPECT_EQ(bmp.substr(bmp.size() - 1500, 3), "\xe6\xff\xff");
    // The three files hold the same pixels.
    const std::string pixels = PpmPixels(ppm, 500, 500);
    EXPECT_TRUE(DecodePng(png) == pixels) << "PNG pixels differ";
    EXPECT_TRUE(BmpPixels(bmp, 500, 500) == pixels) << "BMP pixels differ";
}

TEST_F(CommandLineFiles, RenderTakesEverySizeUpTo8192)
{
    struct Case {
        const char* size;
        int width, height;
        size_t bmpBytes;  // rows padded to a multiple of four bytes
    } const cases[] = {
        {"3x2", 3, 2, 78}, {"1x1", 1, 1, 58}, {"2x3", 2, 3, 78}, {"5X4", 5, 4, 118},
        {"8192x64", 8192, 64, 54 + 24576 * 64}, {"63x8192", 63, 8192, 54 + 192 * 8192},
    };
    for (const Case& c : cases) {
        for (const char* name : {"s.ppm", "s.bmp"}) {
            const TResult result = RunCli({"render", "-o", File(name), "--size", c.size});
            ASSERT_EQ(result.Code, ExitOk) << c.size << ": " << result.Err;
        }
        const std::string pixels = PpmPixels(ReadFile(File("s.ppm")), c.width, c.height);
        EXPECT_EQ(pixels.size(), 3u * c.width * c.height) << c.size;
        const std::string bmp = ReadFile(File("s.bmp"));
        EXPECT_EQ(bmp.size(), c.bmpBytes) << c.size;
        EXPECT_TRUE(BmpPixels(bmp, c.width, c.height) == pixels) << c.size << ": BMP pixels differ";
    }
}

TEST_F(CommandLineFiles, RenderTakesPanelTextsAndPictureSize)
{
    const TResult result = RunCli({"render", "--output=" + File("s.ppm"), "--size", "64x48", "--x1=-2",
                                "--r2", "3.14", "--fz", "s*sin(r)", "--alpha", "40"});
    ASSERT_EQ(result.Code, ExitOk) << result.Err;
    // The same pass in-process, with y to derived from the 64 x 48 aspect.
    TPanelTexts panel;
    panel.EditX1 = "-2";
    panel.EditR2 = "3.14";
    panel.EditRovZ = "s*sin(r)";
    panel.EditAlfa = "40";
    TDraw3D view;
    view.SetBitmapSize(64, 48);
    panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, 64, 48);
    TRecordingHost host;
    ASSERT_GT(parasurf::Plocha(view, panel, host), 0);
    EXPECT_TRUE(PpmPixels(ReadFile(File("s.ppm")), 64, 48) == SurfaceRgb(view)) << "pixels differ";
}

// The pixels of an in-process pass with the default panel, as a PPM body.
std::string DefaultPassRgb(THiddenSurfaces hidden)
{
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
    const std::string painter = DefaultPassRgb(THiddenSurfaces::Painter);
    const std::string exact = DefaultPassRgb(THiddenSurfaces::Exact);
    ASSERT_TRUE(painter != exact) << "the two modes paint the default panel alike";
    struct Case {
        std::vector<std::string> args;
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
        ASSERT_EQ(RunCli(args).Code, ExitOk) << c.name;
        EXPECT_TRUE(PpmPixels(ReadFile(File("h.ppm")), 500, 500) == c.expected) << c.name;
    }
}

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
        const TResult result = RunCli(args);
        EXPECT_EQ(result.Code, c.code) << c.args[0];
        EXPECT_EQ(result.Err, c.err) << c.args[0];
        EXPECT_EQ(result.Out, "") << c.args[0];
        EXPECT_FALSE(std::filesystem::exists(File("f.png"))) << c.args[0];
    }
}

TEST_F(CommandLineFiles, SkipUndefinedDrawsTheSphereCapAndNotesWhatItLeftOut)
{
    const std::vector<std::string> sphereCap = {
        "render", "-o", File("cap.ppm"), "--fx=r", "--fy=s", "--fz=sqrt(1-r*r-s*s)",
        "--r1=-1", "--r2=1", "--s1=-1", "--s2=1"};
    std::vector<std::string> skipping = sphereCap;
    skipping.push_back("--skip-undefined");
    const TResult drawn = RunCli(skipping);
    EXPECT_EQ(drawn.Code, ExitOk);
    EXPECT_EQ(drawn.Out, "");
    EXPECT_EQ(drawn.Err, "parasurf-cli: Left out 536 of 1680 quads; the first: Záporný argument "
                         "odmocniny, in z(r,s)= at r = -1.0000, s = -1.0000\n");
    const std::string ppm = ReadFile(File("cap.ppm"));
    const std::string header = "P6\n500 500\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + 500 * 500 * 3);
    // Some pixels are no longer the background.
    size_t painted = 0;
    for (size_t i = header.size(); i < ppm.size(); i += 3)
        painted += ppm.compare(i, 3, "\xff\xff\xe6") != 0;
    EXPECT_GT(painted, 500u * 500 / 10);
    std::filesystem::remove(File("cap.ppm"));

    const TResult failed = RunCli(sphereCap);
    EXPECT_EQ(failed.Code, ExitMessage);
    EXPECT_EQ(failed.Err, "Záporný argument odmocniny\nin z(r,s)= at r = -1.0000, s = -1.0000\n");
    EXPECT_FALSE(std::filesystem::exists(File("cap.ppm")));
}

TEST_F(CommandLineFiles, UnwritablePathIsReported)
{
    const TResult result = RunCli({"render", "-o", File("no/such/dir/x.png")});
    EXPECT_EQ(result.Code, ExitCantCreate);
    EXPECT_NE(result.Err.find("cannot write"), std::string::npos);
}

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
        std::filesystem::remove(File("a.ppm"));
        std::filesystem::remove(File("b.ppm"));
        std::vector<std::string> args = {"render", "--size", "8x8"};
        for (const std::string& arg : c.args)
            args.push_back(arg == "--output=b.ppm" ? "--output=" + File("b.ppm")
                                                   : arg.ends_with(".ppm") ? File(arg.c_str()) : arg);
        ASSERT_EQ(RunCli(args).Code, ExitOk) << c.name;
        EXPECT_TRUE(std::filesystem::exists(File(c.written))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(File(c.notWritten))) << c.name;
    }
}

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
        const TResult result = RunCli(args);
        const std::string name = testing::PrintToString(c.args);
        ASSERT_EQ(result.Code, ExitOk) << name << result.Err;
        const std::string bytes = std::string(c.target) == "-" ? result.Out : ReadFile(File(c.target));
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << name;
        if (std::string(c.target) != "-") {
            EXPECT_EQ(result.Out, "") << name;
        }
    }
    const TResult bad = RunCli({"render", "-o", "-", "--format", "gif"});
    EXPECT_EQ(bad.Code, ExitUsage);
    EXPECT_NE(bad.Err.find("--format takes png, ppm or bmp"), std::string::npos);
}

TEST(CommandLine, LastOfARepeatedOptionWins)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string start;  // of standard output
    } const cases[] = {
        {"eval --r twice", {"eval", "r", "--r", "1", "--r", "2"}, "2\n"},
        {"eval --s= after --s", {"eval", "s", "--s", "1", "--s=3"}, "3\n"},
        {"--size twice", {"render", "-o", "-", "--format", "ppm", "--size", "2x2", "--size", "3x1"},
         "P6\n3 1\n255\n"},
        {"a bad --size replaced", {"render", "-o", "-", "--format", "ppm", "--size", "0x0", "--size=3x1"},
         "P6\n3 1\n255\n"},
        {"a bad --grid replaced", {"render", "-o", "-", "--format", "ppm", "--size", "3x1", "--grid", "0x5", "--grid=80x20"},
         "P6\n3 1\n255\n"},
        {"a failing formula replaced", {"render", "-o", "-", "--fz", "1/0", "--fz", "r", "--size", "2x2"},
         "\x89PNG"},
    };
    for (const Case& c : cases) {
        const TResult result = RunCli(c.args);
        EXPECT_EQ(result.Code, ExitOk) << c.name << ": " << result.Err;
        EXPECT_EQ(result.Out.substr(0, c.start.size()), c.start) << c.name;
    }
}

// A stream buffer that takes nothing, like a full disk.
class TFullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenExits74)
{
    const std::vector<std::string> cases[] = {
        {"parasurf-cli", "eval", "r+1"},
        {"parasurf-cli", "--help"},
        {"parasurf-cli", "render", "--size", "8x8", "-o", "-"},
    };
    for (const auto& args : cases) {
        TFullBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(args, out, err), ExitIoError) << args[1];
        EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos) << args[1];
        std::ostringstream okOut;
        std::ostream failingErr(&full);
        EXPECT_EQ(RunCommandLine({"parasurf-cli", "eval"}, okOut, failingErr), ExitIoError) << args[1];
    }
}

// The program itself, through a shell: what a user types.
int RunShell(const std::string& command, std::string& output)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineProgram, ReportsAFullStandardOutput)
{
    const char* cli = std::getenv("PARASURF_CLI");
    if (!cli)
        GTEST_SKIP() << "PARASURF_CLI is not set";
    struct Case {
        const char* args;
        int code;
        const char* err;
    } const cases[] = {
        {"eval 'r+1' >/dev/full", ExitIoError, "cannot write standard output: No space left on device"},
        {"--help >/dev/full", ExitIoError, "cannot write standard output: No space left on device"},
        {"render --size 64x64 -o - >/dev/full", ExitIoError, "cannot write standard output"},
        {"render --size 64x64 -o - | head -c 8 | od -c | head -n 1", ExitOk, "211   P   N   G  \\r  \\n 032  \\n"},
    };
    for (const Case& c : cases) {
        std::string output;
        // Standard error into the pipe first, then standard output where the case says.
        const int code = RunShell(std::string("'") + cli + "' 2>&1 " + c.args, output);
        EXPECT_EQ(code, c.code) << c.args;
        EXPECT_NE(output.find(c.err), std::string::npos) << c.args << ": " << output;
    }
}

// A file-size limit kills a program that writes past it unless SIGXFSZ is
// ignored; parasurf-cli ignores it, so the write fails, is reported, and the
// old picture stays.
TEST_F(CommandLineFiles, FileSizeLimitKeepsTheOldPicture)
{
    const char* cli = std::getenv("PARASURF_CLI");
    if (!cli)
        GTEST_SKIP() << "PARASURF_CLI is not set";
    const std::string old = "P6\n1 1\n255\n\x01\x02\x03";
    std::ofstream(File("good.ppm"), std::ios::binary) << old;
    std::string output;
    const int code = RunShell("ulimit -f 1; '" + std::string(cli) + "' render -o '" + File("good.ppm") + "' 2>&1",
                              output);
    EXPECT_EQ(code, ExitCantCreate) << output;
    EXPECT_EQ(output, "parasurf-cli: cannot write " + File("good.ppm") + ": File too large\n");
    EXPECT_EQ(ReadFile(File("good.ppm")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);
}

// Texts as a user may type them: leading blanks, decimal commas, Czech
// letters after a number (which the conversion stops at).
const std::vector<std::string> TrickyOptions = {
    "--alpha= 35ž", "--beta=20,5", "--x1=-1,9", "--dist=15 č", "--r2=6,28Ř", "--fz=s*sin(r/2)*1,5",
    "--light-alpha=Ř45",
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(CommandLineFiles, SceneReadBackDrawsWhatItsOptionsDraw)
{
    ASSERT_EQ(RunCli(Joined({"render", "-o", File("options.ppm")}, TrickyOptions)).Code, ExitOk);
    const std::string expected = ReadFile(File("options.ppm"));
    ASSERT_NE(expected, "");
    // The scene by standard output and by -o, then read back by render --scene.
    const TResult printed = RunCli(Joined({"scene"}, TrickyOptions));
    ASSERT_EQ(printed.Code, ExitOk) << printed.Err;
    std::ofstream(File("printed.parasurf.json"), std::ios::binary) << printed.Out;
    ASSERT_EQ(RunCli(Joined({"scene", "-o", File("written.parasurf.json")}, TrickyOptions)).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("written.parasurf.json")), printed.Out);
    for (const char* scene : {"printed.parasurf.json", "written.parasurf.json"}) {
        const TResult result = RunCli({"render", "--scene", File(scene), "-o", File("scene.ppm")});
        ASSERT_EQ(result.Code, ExitOk) << scene << ": " << result.Err;
        EXPECT_TRUE(ReadFile(File("scene.ppm")) == expected) << scene;
    }
}

TEST_F(CommandLineFiles, OptionsOverrideTheScene)
{
    ASSERT_EQ(RunCli({"scene", "-o", File("band.parasurf.json"), "--alpha", "50", "--x1=-2"}).Code, ExitOk);
    ASSERT_EQ(RunCli({"render", "-o", File("expected.ppm"), "--alpha", "45", "--x1=-2"}).Code, ExitOk);
    ASSERT_EQ(RunCli({"render", "--alpha", "45", "--scene", File("band.parasurf.json"), "-o", File("got.ppm")}).Code,
              ExitOk);
    EXPECT_TRUE(ReadFile(File("got.ppm")) == ReadFile(File("expected.ppm")));
    // The same through scene: the title and one field changed, the rest kept.
    const TResult scene = RunCli({"scene", "--scene", File("band.parasurf.json"), "--title", "Pás", "--fz", "0"});
    EXPECT_NE(scene.Out.find("\"title\": \"Pás\""), std::string::npos) << scene.Out;
    EXPECT_NE(scene.Out.find("\"alpha\": \"50\""), std::string::npos) << scene.Out;
    EXPECT_NE(scene.Out.find("\"fz\": \"0\""), std::string::npos) << scene.Out;
}

TEST_F(CommandLineFiles, EveryListedExampleRenders)
{
    const TResult list = RunCli({"examples"});
    ASSERT_EQ(list.Code, ExitOk);
    std::istringstream lines(list.Out);
    std::string name, title;
    int count = 0;
    while (lines >> name && std::getline(lines, title)) {
        ++count;
        EXPECT_NE(title.find_first_not_of(' '), std::string::npos) << name << " has no title";
        const TResult result = RunCli({"render", "--example", name, "-o", File("example.png")});
        EXPECT_EQ(result.Code, ExitOk) << name << ": " << result.Err;
        EXPECT_EQ(ReadFile(File("example.png")).substr(1, 3), "PNG") << name;
        std::filesystem::remove(File("example.png"));
    }
    EXPECT_GE(count, 12);
}

TEST_F(CommandLineFiles, BadSceneFilesAreReportedAndDrawNothing)
{
    std::ofstream(File("array.json")) << "[]";
    std::ofstream(File("broken.json")) << "{\"fx\": ";
    struct Case { std::string scene; int code; std::string err; } const cases[] = {
        {File("missing.json"), ExitNoInput, "parasurf-cli: cannot read " + File("missing.json") + ": No such file"},
        {Dir.string(), ExitNoInput, "parasurf-cli: cannot read " + Dir.string() + ": it is a directory"},
        {File("array.json"), ExitDataErr, "parasurf-cli: " + File("array.json") + ": not a scene"},
        {File("broken.json"), ExitDataErr, "parasurf-cli: " + File("broken.json") + ": not JSON at byte 8"},
    };
    for (const Case& c : cases)
        for (const char* command : {"render", "scene"}) {
            const TResult result = RunCli({command, "--scene", c.scene, "-o", File("out.png")});
            EXPECT_EQ(result.Code, c.code) << command << " " << c.scene;
            EXPECT_EQ(result.Err.rfind(c.err, 0), 0u) << command << " " << result.Err;
            EXPECT_FALSE(std::filesystem::exists(File("out.png"))) << command << " " << c.scene;
        }
}

// The scene file's size limit as the command line meets it: a scene of
// exactly 1 MiB is read, one byte more is not a valid scene (65).
TEST_F(CommandLineFiles, ASceneOfExactlyTheSizeLimitIsReadAndOneByteMoreIsRefused)
{
    const std::string start = "{\"fz\": \"r*s\"";
    struct Case {
        const char* name;
        size_t size;
        int code;
    } const cases[] = {
        {"limit.json", 1 << 20, ExitOk},
        {"over.json", (1 << 20) + 1, ExitDataErr},
    };
    for (const Case& c : cases) {
        std::ofstream(File(c.name), std::ios::binary) << start << std::string(c.size - start.size() - 1, '\n') << "}";
        ASSERT_EQ(std::filesystem::file_size(File(c.name)), c.size) << c.name;
        const TResult result = RunCli({"scene", "--scene", File(c.name)});
        EXPECT_EQ(result.Code, c.code) << c.name << ": " << result.Err;
        if (c.code == ExitOk)
            EXPECT_NE(result.Out.find("\"fz\": \"r*s\""), std::string::npos) << result.Out;
        else
            EXPECT_EQ(result.Err, "parasurf-cli: " + File(c.name) + ": larger than 1 MiB (1048577 bytes)\n");
    }
}

// --grid 80x20 is no option at all; a finer grid draws another picture;
// a mesh extension writes the surface instead of a picture.
TEST_F(CommandLineFiles, GridAndMeshOutputs)
{
    ASSERT_EQ(RunCli({"render", "-o", File("plain.png")}).Code, ExitOk);
    ASSERT_EQ(RunCli({"render", "-o", File("80.png"), "--grid", "80x20"}).Code, ExitOk);
    ASSERT_EQ(RunCli({"render", "-o", File("160.png"), "--grid=160x40"}).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("80.png")), ReadFile(File("plain.png")));
    EXPECT_NE(DecodePng(ReadFile(File("160.png"))), DecodePng(ReadFile(File("plain.png"))));
    struct Case {
        const char* file;
        const char* grid;
        size_t size;  // bytes: two triangles a cell of the grid, no more
    } const cases[] = {
        {"band.stl", "80x20", 84 + 50 * 2 * 80 * 20},
        {"fine.STL", "160x40", 84 + 50 * 2 * 160 * 40},
    };
    for (const Case& c : cases) {
        const TResult result = RunCli({"render", "-o", File(c.file), "--grid", c.grid});
        EXPECT_EQ(result.Code, ExitOk) << c.file << result.Err;
        EXPECT_EQ(ReadFile(File(c.file)).size(), c.size) << c.file;
    }
    for (const char* name : {"band.obj", "band.ply"}) {
        EXPECT_EQ(RunCli({"render", "-o", File(name)}).Code, ExitOk) << name;
        EXPECT_GT(ReadFile(File(name)).size(), 1000u) << name;
    }
}

TEST_F(CommandLineFiles, AnimateWritesFramesAsRenderDraws)
{
    // The pass options reach every frame as they reach render's picture.
    const std::vector<std::string> passOptions[] = {{}, {"--hidden", "exact", "--grid", "160x40"}};
    for (const auto& options : passOptions) {
        const std::string name = testing::PrintToString(options);
        // Seven frames: the turned angles have more than two decimals, which
        // the texts round to two.
        std::vector<std::string> animate = {"animate", "-o", File("f%d.png"), "--frames", "7", "--turn", "beta",
                                            "--size", "200x150"};
        animate.insert(animate.end(), options.begin(), options.end());
        const TResult result = RunCli(animate);
        ASSERT_EQ(result.Code, ExitOk) << name << result.Err;
        struct Case {
            const char* file;
            const char* beta;
        } const cases[] = {{"f0.png", "25"}, {"f1.png", "76.43"}, {"f3.png", "179.29"}, {"f6.png", "333.57"}};
        for (const Case& c : cases) {
            std::vector<std::string> render = {"render", "-o", File("r.png"), "--beta", c.beta, "--size", "200x150"};
            render.insert(render.end(), options.begin(), options.end());
            ASSERT_EQ(RunCli(render).Code, ExitOk) << name;
            EXPECT_EQ(ReadFile(File(c.file)), ReadFile(File("r.png"))) << c.file << " " << name;
        }
        EXPECT_FALSE(std::filesystem::exists(File("f7.png"))) << name;
    }
    ASSERT_EQ(RunCli({"animate", "-o", File("spin.webp"), "--frames", "3", "--size", "40x40"}).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("spin.webp")).substr(8, 4), "WEBP");
}

// Bad values get their exit code and leave no file behind.
TEST_F(CommandLineFiles, BadGridFramesAndOutputsWriteNoFile)
{
    struct Case {
        std::vector<std::string> args;
        const char* file;
        int code;
        const char* err;  // the first line
    } const cases[] = {
        {{"render", "--grid", "0x5"}, "g.png", ExitUsage, "parasurf-cli: --grid takes RxS, each from 1 to 1000"},
        {{"render", "--grid", "5000x5000"}, "g.stl", ExitUsage, "parasurf-cli: --grid takes RxS, each from 1 to 1000"},
        {{"render", "--grid", "80x"}, "g.png", ExitUsage, "parasurf-cli: --grid takes RxS, each from 1 to 1000"},
        {{"render"}, "g.gif", ExitUsage, "parasurf-cli: the picture file must end in .png, .ppm or .bmp"},
        {{"render", "--fz", "sin r"}, "g.obj", ExitMessage, "Chybny vyraz"},
        {{"render", "--alpha", "0"}, "g.ply", ExitFault, "Floating point division by zero."},
        {{"animate", "--frames", "0"}, "a.webp", ExitUsage, "parasurf-cli: --frames takes a whole number from 1 to 3600"},
        {{"animate"}, "a.webp", ExitUsage, "parasurf-cli: animate needs --frames N"},
        {{"animate", "--frames", "2", "--format", "png"}, "a%d.png", ExitUsage, "parasurf-cli: animate takes no --format"},
        {{"animate", "--frames", "2", "--example", "nosuch"}, "a.webp", ExitUsage, "parasurf-cli: no example is named 'nosuch'"},
        {{"animate", "--frames", "2", "--turn", "gamma"}, "a.webp", ExitUsage, "parasurf-cli: --turn takes alpha, beta or light"},
        {{"animate", "--frames", "2"}, "a%d%d.png", ExitUsage, "parasurf-cli: a frame pattern holds exactly one %d (such as %03d) and ends in .png: "},
        {{"animate", "--frames", "2"}, "a.gif", ExitUsage, "parasurf-cli: the animation file must end in .webp, or be a pattern such as frames/%03d.png"},
        {{"animate", "--frames", "3", "--fz", "sin r"}, "a.webp", ExitMessage, "Chybny vyraz"},
        {{"animate", "--frames", "4", "--alpha", "-90"}, "a%d.png", ExitFault, "Floating point division by zero."},
        {{"render"}, "no/such/dir/m.stl", ExitCantCreate, "parasurf-cli: cannot write "},
        {{"animate", "--frames", "2", "--size", "30x30"}, "no/such/dir/a.webp", ExitCantCreate, "parasurf-cli: cannot write "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, {"-o", File(c.file)});
        const TResult result = RunCli(args);
        EXPECT_EQ(result.Code, c.code) << c.file << " " << c.args.back();
        EXPECT_EQ(result.Err.substr(0, std::strlen(c.err)), c.err) << c.file << " " << c.args.back();
        EXPECT_TRUE(std::filesystem::is_empty(Dir)) << c.file << " " << c.args.back();
    }
}

} // namespace

