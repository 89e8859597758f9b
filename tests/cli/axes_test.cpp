// render --axes: the frame round the surfaces in each kind of picture, read
// back by readers of their own (pdftotext and pdftoppm for PDF, rsvg-convert
// for SVG, libspng for PNG), and every picture without it as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "cli/clirun.h"
#include "front/passstart.h"
#include "front/words.h"
#include "pass/axesframe.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "support/readback.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

// The plane z = -x over the square of side 2: its box is about the cube from
// (-1, -1, -1) to (1, 1, 1), and from the default eye (above, beyond x and
// y) it hides most of the box's edge at low x and z and lies behind the one
// at high x and z.
const std::vector<std::string> Plane = {"--fx", "r", "--fy", "s", "--fz", "-r", "--r1", "-1", "--r2", "1",
                                        "--s1", "-1", "--s2", "1", "--title", "Tilted plane"};

class Axes : public TTempFolderTest {
protected:
    Axes() : TTempFolderTest("parasurf-axes-") {}
    std::string File(const std::string& name) const { return (Dir / name).string(); }

    // render of the plane with more options into the folder's file name.
    std::string Render(const std::string& name, std::vector<std::string> more)
    {
        std::vector<std::string> args = {"render", "-o", File(name)};
        args.insert(args.end(), Plane.begin(), Plane.end());
        args.insert(args.end(), more.begin(), more.end());
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, 0) << name << ": " << result.Err;
        return ReadFile(File(name));
    }

    // The words a command prints for a file, split at white space.
    std::vector<std::string> Words(const std::string& command)
    {
        const std::string out = File("words.txt");
        EXPECT_EQ(std::system((command + " > '" + out + "'").c_str()), 0) << command;
        std::istringstream in(ReadFile(out));
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        return words;
    }
};

size_t Count(const std::vector<std::string>& words, const std::string& word)
{
    return static_cast<size_t>(std::count(words.begin(), words.end(), word));
}

// A frame pixel: the frame's dark grey, or a blend of it with the light
// background or the plane, darker than either.
bool Dark(const TRgb& picture, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * picture.Width + x) * 3;
    for (int c = 0; c < 3; ++c)
        if (static_cast<uint8_t>(picture.Pixels[i + c]) > 110)
            return false;
    return true;
}

int DarkPixels(const TRgb& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            dark += Dark(picture, x, y);
    return dark;
}

// The frame is drawn only when asked for: every format's picture without it
// is the one drawn by a second run (the pinned pictures hold its bytes), and
// with it a different one, whose size alone tells nothing but that.
TEST_F(Axes, OnlyWhenAskedFor)
{
    for (const char* extension : {"png", "svg", "pdf", "ppm"}) {
        const std::string ext = extension;
        const std::string plain = Render("plain." + ext, {});
        const std::string framed = Render("on." + ext, {"--axes"});
        EXPECT_TRUE(Render("again." + ext, {}) == plain) << ext;
        EXPECT_FALSE(framed == plain) << ext;
        EXPECT_EQ(framed.size() > 0, true) << ext;
    }
}

// The PDF's text holds the ticks' numbers, the axes' names and the title as
// text; its pixels hold the frame's lines; the colour bar's range and its name
// come only with a palette.
TEST_F(Axes, PdfHoldsTextAndLines)
{
    if (!Installed("pdftotext") || !Installed("pdftoppm"))
        GTEST_SKIP() << "poppler's tools are not installed";
    // The bar's range is that of the quads' mean heights: half a step of r
    // inside the plane's.
    struct Case {
        std::vector<std::string> colour;
        size_t zNames;       // z's axis, and the bar's name for height
        size_t rangeLabels;  // "-0.9875" and "0.9875": the bar's ends
    } const cases[] = {{{}, 1, 0}, {{"--colour", "height"}, 2, 2}};
    for (const Case& c : cases) {
        const std::string name = c.colour.empty() ? "sides.pdf" : "height.pdf";
        std::vector<std::string> more = {"--axes"};
        more.insert(more.end(), c.colour.begin(), c.colour.end());
        Render(name, more);
        const std::vector<std::string> words = Words("pdftotext -raw '" + File(name) + "' -");
        for (const char* tick : {"-1.0", "-0.5", "0.0", "0.5", "1.0", "x", "y", "Tilted", "plane"})
            EXPECT_GE(Count(words, tick), 1u) << name << ": " << tick;
        // Each axis's five numbers, on three edges.
        EXPECT_EQ(Count(words, "-0.5"), 3u) << name;
        EXPECT_EQ(Count(words, "z"), c.zNames) << name;
        EXPECT_EQ(Count(words, "-0.9875") + Count(words, "0.9875"), c.rangeLabels) << name;

        Render("plain.pdf", c.colour);
        for (const char* pdf : {"plain", "framed"}) {
            const std::string file = std::string(pdf) == "plain" ? File("plain.pdf") : File(name);
            ASSERT_EQ(std::system(("pdftoppm -png -r 72 -singlefile '" + file + "' '" + File(pdf) + "'").c_str()), 0);
        }
        const TRgb plain = DecodePng(ReadFile(File("plain.png")));
        const TRgb framed = DecodePng(ReadFile(File("framed.png")));
        ASSERT_EQ(framed.Width, ViewSide) << name;
        // Twelve edges of a few hundred pixels and the ticks, less what the plane hides.
        EXPECT_GT(DarkPixels(framed) - DarkPixels(plain), 1500) << name;
    }
}

// The SVG's text elements are the labels, and librsvg draws it.
TEST_F(Axes, SvgTextElements)
{
    const std::string svg = Render("framed.svg", {"--axes", "--colour", "height"});
    std::multiset<std::string> texts;
    for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const size_t start = svg.find('>', at) + 1;
        texts.insert(svg.substr(start, svg.find("</text>", start) - start));
    }
    const std::multiset<std::string> expected = {
        "-1.0", "-0.5", "0.0", "0.5", "1.0", "-1.0", "-0.5", "0.0", "0.5", "1.0", "-1.0", "-0.5", "0.0", "0.5", "1.0",
        "x",    "y",    "z",   "z",   "-0.9875",  "0.9875",    "Tilted plane"};
    EXPECT_EQ(texts, expected);
    if (!Installed("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert is not installed";
    ASSERT_EQ(std::system(("rsvg-convert -o '" + File("back.png") + "' '" + File("framed.svg") + "'").c_str()), 0);
    const TRgb back = DecodePng(ReadFile(File("back.png")));
    EXPECT_EQ(back.Width, ViewSide);
    EXPECT_GT(DarkPixels(back), 1500);
}

// The plane's scene drawn by a pass of its own, for the projection alone,
// and the box of the quads it sampled: the sampling may step once past an
// upper limit, here s's, so the box reaches a little beyond y = 1.
struct TPlaneView {
    TDraw3D View;
    TBox Box;

    TPlaneView()
    {
        std::vector<TWord> words;
        for (size_t i = 0; i + 1 < Plane.size(); i += 2)
            words.push_back({Plane[i].substr(2), Plane[i + 1]});
        TWordsRead read;
        EXPECT_TRUE(ReadWords(words, read, "--").Ok());
        View.SetBitmapSize(ViewSide, ViewSide);
        DeriveY2(View, read.Scene.Texts, ViewSide, ViewSide);
        TRecordingHost host;
        host.OnSampled = [this](TDraw3D&, std::span<const TQuad> quads, const TPaletteRange&) {
            Box = *BoxOfQuads(quads);
        };
        EXPECT_GT(parasurf::Plocha(View, read.Scene.Texts, host), 0);
    }

    // The pixel of the point at share t (0 to 1) of y's side of the box, at
    // the low or high end of x and of z.
    TPixelPoint Pixel(bool highX, double t, bool highZ) const
    {
        const TPoint3D p{highX ? Box.High.X : Box.Low.X, Box.Low.Y + t * (Box.High.Y - Box.Low.Y),
                         highZ ? Box.High.Z : Box.Low.Z};
        return View.ImageOf(p).Pixel;
    }
};

// Along the box's edge behind the plane, at its low x and z, a pixel the
// plane covers is the plain picture's, the plane's own, and one it leaves is
// the frame's; the plane covers most of the edge, not all. Along the edge in
// front, at its high x and z, every pixel is the frame's, much of it over the
// plane.
TEST_F(Axes, PngFarEdgeHiddenNearEdgeOver)
{
    Render("plain.png", {});
    Render("framed.png", {"--axes"});
    const TRgb plain = DecodePng(ReadFile(File("plain.png")));
    const TRgb framed = DecodePng(ReadFile(File("framed.png")));
    ASSERT_EQ(framed.Width, plain.Width);
    const auto at = [](const TRgb& picture, TPixelPoint p) {
        return picture.Pixels.substr((static_cast<size_t>(p.Y) * picture.Width + p.X) * 3, 3);
    };
    const std::string background = at(plain, {0, 0});
    // A line drawn over a pixel darkens it by far more than this (the three
    // channels together), even where it covers half of it.
    const auto drawn = [&](TPixelPoint p) {
        int darker = 0;
        for (int c = 0; c < 3; ++c)
            darker += static_cast<uint8_t>(at(plain, p)[c]) - static_cast<uint8_t>(at(framed, p)[c]);
        return darker > 90;
    };
    // The near upright edge at the box's high x and y crosses the far edge
    // in the picture: a few pixels beside it are its own.
    const TPlaneView plane;
    const TPixelPoint bottom = plane.View.ImageOf({plane.Box.High.X, plane.Box.High.Y, plane.Box.Low.Z}).Pixel;
    const TPixelPoint top = plane.View.ImageOf(plane.Box.High).Pixel;
    const auto besideUpright = [&](TPixelPoint p) {
        const double du = top.X - bottom.X, dv = top.Y - bottom.Y;
        return std::abs((p.X - bottom.X) * dv - (p.Y - bottom.Y) * du) / std::hypot(du, dv) <= 3;
    };
    int hidden = 0, shown = 0, over = 0;
    // The ends stay out: two edges meet there.
    for (int i = 2; i <= 38; ++i) {
        const double t = i / 40.0;
        const TPixelPoint far = plane.Pixel(false, t, false);
        if (besideUpright(far)) {
        } else if (at(plain, far) != background) {
            EXPECT_EQ(at(framed, far), at(plain, far)) << "far edge at " << t;
            ++hidden;
        } else {
            EXPECT_TRUE(drawn(far)) << "far edge at " << t;
            ++shown;
        }
        const TPixelPoint near = plane.Pixel(true, t, true);
        EXPECT_TRUE(drawn(near)) << "near edge at " << t;
        over += at(plain, near) != background;
    }
    EXPECT_GT(hidden, 20);
    EXPECT_GT(shown, 2);
    EXPECT_GT(over, 15);
}

// A larger picture gets a larger frame: the labels and lines grow with it.
TEST_F(Axes, FrameGrowsWithThePicture)
{
    Render("small.png", {"--axes", "--size", "500x500"});
    Render("large.png", {"--axes", "--size", "1000x1000"});
    const int small = DarkPixels(DecodePng(ReadFile(File("small.png"))));
    const int large = DarkPixels(DecodePng(ReadFile(File("large.png"))));
    EXPECT_GT(large, 3 * small);
    EXPECT_LT(large, 5 * small);
}

// A mesh has no frame; scene files hold none.
TEST_F(Axes, RefusedWhereThereIsNoPicture)
{
    struct Case {
        std::vector<std::string> args;
        std::string errPart;
    } const cases[] = {
        {{"render", "-o", File("m.obj"), "--axes"}, "--axes says how a picture is drawn"},
        {{"scene", "--axes"}, "--axes belongs to render"},
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args);
        EXPECT_EQ(result.Code, 64) << c.args[0];
        EXPECT_NE(result.Err.find(c.errPart), std::string::npos) << c.args[0] << ": " << result.Err;
    }
}

} // namespace
