// render's SVG and PDF pictures, read back by readers of their own (librsvg's
// rsvg-convert, poppler's pdftoppm) and compared with the PNG of the same
// scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/clirun.h"
#include "scene/gallery.h"
#include "support/readback.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

TCliResult RunCli(std::vector<std::string> args)
{
    return RunCliWith(std::move(args));
}

// How a picture read back from a vector file matches the pixel picture. A
// pixel is inside a face when the pixel picture has one colour all over the
// 5 x 5 pixels around it: the vector's edges, unrounded and stroked half a
// pixel wide, lie within about two pixels of the rounded ones. A few such
// pixels still take a neighbour's colour, where a quad of a colour a few
// steps away lies a little differently or a sliver the rounding hid shows;
// a seam, a lost or a wrongly coloured polygon differs by far more.
struct TMatch {
    double Close = 0;       // share of all pixels within Tolerance in every channel
    int InsideFaces = 0;    // pixels inside a face
    int InsideDiffer = 0;   // of those, the ones not within Tolerance
    int InsideWorst = 0;    // the largest difference of a channel inside a face
};

constexpr int Tolerance = 2;

bool Uniform(const TRgb& picture, int x, int y)
{
    const auto at = [&](int px, int py) { return picture.Pixels.substr((static_cast<size_t>(py) * picture.Width + px) * 3, 3); };
    const std::string centre = at(x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (at(x + dx, y + dy) != centre)
                return false;
    return true;
}

TMatch Compare(const TRgb& pixels, const TRgb& vector)
{
    TMatch match;
    int close = 0;
    for (int y = 0; y < pixels.Height; ++y)
        for (int x = 0; x < pixels.Width; ++x) {
            const size_t i = (static_cast<size_t>(y) * pixels.Width + x) * 3;
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(static_cast<uint8_t>(pixels.Pixels[i + c])
                                                 - static_cast<uint8_t>(vector.Pixels[i + c])));
            const bool near = worst <= Tolerance;
            close += near;
            const bool inside = x >= 2 && y >= 2 && x < pixels.Width - 2 && y < pixels.Height - 2
                                && Uniform(pixels, x, y);
            match.InsideFaces += inside;
            match.InsideDiffer += inside && !near;
            if (inside)
                match.InsideWorst = std::max(match.InsideWorst, worst);
        }
    match.Close = static_cast<double>(close) / (static_cast<double>(pixels.Width) * pixels.Height);
    return match;
}

class VectorPicture : public TTempFolderTest {
protected:
    VectorPicture() : TTempFolderTest("parasurf-vector-") {}
    std::string File(const std::string& name) const { return (Dir / name).string(); }
};

// Every example, as SVG through rsvg-convert and as PDF through pdftoppm at
// 72 dpi (a point a pixel): the size of the PNG, every pixel inside a face
// the same, and nearly all pixels alike; what differs lies along edges.
TEST_F(VectorPicture, ReadersSeeThePixelPicture)
{
    if (!Installed("rsvg-convert") || !Installed("pdftoppm"))
        GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
    struct Case {
        const char* extension;
        std::string (*command)(const std::string& file, const std::string& png);
    } const cases[] = {
        {"svg", [](const std::string& file, const std::string& png) {
             return "rsvg-convert -o '" + png + "' '" + file + "'";
         }},
        {"pdf", [](const std::string& file, const std::string& png) {
             return "pdftoppm -png -r 72 -singlefile '" + file + "' '" + png.substr(0, png.size() - 4) + "'";
         }},
    };
    for (const TExample& example : Examples())
        for (const Case& c : cases) {
            const std::string name = example.Name + "." + c.extension;
            ASSERT_EQ(RunCli({"render", "--example", example.Name, "--size", "320x240", "-o", File("pixels.png")}).Code, 0);
            const TCliResult vector = RunCli({"render", "--example", example.Name, "--size", "320x240", "-o", File(name)});
            ASSERT_EQ(vector.Code, 0) << name << ": " << vector.Err;
            const std::string backPng = File(name + ".png");
            ASSERT_EQ(std::system(c.command(File(name), backPng).c_str()), 0) << name;
            const TRgb pixels = DecodePng(ReadFile(File("pixels.png")));
            const TRgb back = DecodePng(ReadFile(backPng));
            ASSERT_EQ(back.Width, pixels.Width) << name;
            ASSERT_EQ(back.Height, pixels.Height) << name;
            const TMatch match = Compare(pixels, back);
            EXPECT_GT(match.InsideFaces, pixels.Width * pixels.Height / 10) << name;
            EXPECT_LE(match.InsideDiffer, match.InsideFaces / 200) << name;
            EXPECT_LE(match.InsideWorst, 32) << name;
            EXPECT_GE(match.Close, 0.88) << name;
            std::printf("%s: %.4f close, %d of %d inside faces differ, by at most %d\n", name.c_str(),
                        match.Close, match.InsideDiffer, match.InsideFaces, match.InsideWorst);
        }
}

// The format from --format for standard output, and a vector picture of exact
// hidden surfaces refused with the reason.
TEST_F(VectorPicture, FormatsAndRefusals)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string outStart;
        std::string errPart;
    } const cases[] = {
        {{"-o", "-", "--format", "svg"}, 0, "<?xml", ""},
        {{"-o", "-", "--format", "PDF"}, 0, "%PDF-", ""},
        {{"-o", "-", "--format", "svg", "--hidden", "exact"}, 64, "",
         "exact hidden surfaces are decided pixel by pixel"},
        {{"-o", File("x.pdf"), "--hidden", "exact"}, 64, "", "an SVG or PDF picture is whole polygons"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "--size", "40x30"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCli(args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name << ": " << result.Err;
        EXPECT_EQ(result.Out.substr(0, c.outStart.size()), c.outStart) << name;
        EXPECT_NE(result.Err.find(c.errPart), std::string::npos) << name << ": " << result.Err;
    }
    EXPECT_FALSE(fs::exists(File("x.pdf")));
}

// A pass that ends with a message gives no picture: the file that was there
// stays as it was with nothing left beside it, and standard output gets
// nothing, although the picture is written as the pass paints.
TEST_F(VectorPicture, FailedPassWritesNothing)
{
    struct Case {
        const char* output;  // a file name in the folder, or "-"
        const char* format;
    } const cases[] = {{"old.svg", "svg"}, {"old.pdf", "pdf"}, {"-", "svg"}, {"-", "pdf"}};
    for (const Case& c : cases) {
        const bool toFile = std::string(c.output) != "-";
        const std::string target = toFile ? File(c.output) : "-";
        if (toFile)
            std::ofstream(target) << "old";
        const TCliResult result = RunCli({"render", "--size", "40x30", "-o", target, "--format", c.format,
                                          "--fz", "1/(r-r)"});
        const std::string name = std::string(c.output) + " " + c.format;
        EXPECT_EQ(result.Code, 1) << name << ": " << result.Err;
        EXPECT_EQ(result.Out, "") << name;
        if (toFile) {
            EXPECT_EQ(ReadFile(target), "old") << name;
            fs::remove(target);
        }
        EXPECT_TRUE(fs::is_empty(Dir)) << name;
    }
}

// A vector picture that cannot be written leaves the file that was there.
TEST_F(VectorPicture, FailedWriteKeepsTheOldFile)
{
    const std::string target = File("kept.svg");
    { std::ofstream(target) << "old"; }
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
    const TCliResult result = RunCli({"render", "--size", "40x30", "-o", target});
    fs::permissions(Dir, fs::perms::owner_all);
    if (result.Code == 0)
        GTEST_SKIP() << "this user writes into a read-only folder";
    EXPECT_EQ(result.Code, 73) << result.Err;
    EXPECT_EQ(ReadFile(target), "old");
}

} // namespace
