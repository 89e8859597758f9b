// The vector picture writer: numbers as written, a quad's two triangles as
// one shape, both formats read back by readers of their own (librsvg's
// rsvg-convert, poppler's pdftoppm), the PDF's table of objects, and what a
// failed or faulting pass leaves.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>

#include "files/vectorfile.h"
#include "support/readback.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;

class VectorFile : public TTempFolderTest {
protected:
    VectorFile() : TTempFolderTest("parasurf-vectorfile-") {}
};

TEST_F(VectorFile, NumbersAreWrittenBriefly)
{
    struct Case {
        int64_t value;
        int decimals;
        const char* expected;
    } const cases[] = {
        {1234, 2, "12.34"}, {1230, 2, "12.3"}, {1200, 2, "12"},     {5, 2, ".05"},
        {-50, 2, "-.5"},    {0, 2, "0"},       {-1234, 2, "-12.34"}, {100, 2, "1"},
        {1000, 3, "1"},     {314, 3, ".314"},  {7, 0, "7"},          {-9007199254740993, 2, "-90071992547409.93"},
    };
    for (const Case& c : cases) {
        std::string text = "x";
        AppendFixed(text, c.value, c.decimals);
        EXPECT_EQ(text, std::string("x") + c.expected) << c.value << " in " << c.decimals << " decimals";
    }
}

constexpr int PageSide = 40;
constexpr uint8_t Paper[3] = {255, 255, 255};

TPaintedTriangle Triangle(TPoint2D a, TPoint2D b, TPoint2D c, uint8_t red = 200)
{
    TPaintedTriangle t;
    t.Corner[0] = a;
    t.Corner[1] = b;
    t.Corner[2] = c;
    t.Red = red;
    return t;
}

std::string Write(TVectorFormat format, const std::vector<TPaintedTriangle>& triangles)
{
    std::ostringstream out;
    TVectorWriter writer(out, format, TVectorPage{PageSide, PageSide, {Paper[0], Paper[1], Paper[2]}});
    for (const TPaintedTriangle& t : triangles)
        writer.Add(t);
    writer.Finish();
    return out.str();
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The pass paints a quad as (p1, p2, p3) and then (p3, p4, p1). Two such
// triangles of one colour become one shape: one ring when they lie on either
// side of their diagonal, two rings running the same way round when the quad
// is folded over it, so that their overlap is filled, not left a hole. Both
// formats, read back, show every probe in the shape's colour.
TEST_F(VectorFile, AQuadIsOneShapeWhoseEveryPartIsFilled)
{
    if (!Installed("rsvg-convert") || !Installed("pdftoppm"))
        GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
    const TPoint2D p1{5, 20}, p3{35, 20};
    struct Case {
        const char* name;
        std::vector<TPaintedTriangle> triangles;
        size_t shapes, rings;
        std::vector<TPoint2D> painted;  // probes in the colour 200, 0, 0
    } const cases[] = {
        {"on either side of the diagonal", {Triangle(p1, {20, 5}, p3), Triangle(p3, {20, 35}, p1)}, 1, 1,
         {{20, 10}, {20, 30}, {10, 20}}},
        {"folded over the diagonal", {Triangle(p1, {20, 38}, p3), Triangle(p3, {20, 28}, p1)}, 1, 2,
         {{20, 23}, {20, 33}}},
        {"folded the other way", {Triangle(p3, {20, 38}, p1), Triangle(p1, {20, 28}, p3)}, 1, 2,
         {{20, 23}, {20, 33}}},
        {"two colours", {Triangle(p1, {20, 5}, p3), Triangle(p3, {20, 35}, p1, 201)}, 2, 2, {{20, 10}}},
        {"no shared diagonal", {Triangle(p1, {20, 5}, p3), Triangle(p1, {20, 35}, p3)}, 2, 2,
         {{20, 10}, {20, 30}}},
        {"a triangle alone", {Triangle(p1, {20, 5}, p3)}, 1, 1, {{20, 15}}},
    };
    const std::string svgFile = (Dir / "shape.svg").string(), pdfFile = (Dir / "shape.pdf").string();
    const std::string svgBack = (Dir / "svg.png").string(), pdfBack = (Dir / "pdf").string();
    for (const Case& c : cases) {
        const std::string svg = Write(TVectorFormat::Svg, c.triangles);
        EXPECT_EQ(Count(svg, "<path"), c.shapes) << c.name;
        EXPECT_EQ(Count(svg, "z"), c.rings) << c.name;
        std::ofstream(svgFile, std::ios::binary) << svg;
        std::ofstream(pdfFile, std::ios::binary) << Write(TVectorFormat::Pdf, c.triangles);
        ASSERT_EQ(std::system(("rsvg-convert -o '" + svgBack + "' '" + svgFile + "'").c_str()), 0);
        ASSERT_EQ(std::system(("pdftoppm -png -r 72 -singlefile '" + pdfFile + "' '" + pdfBack + "'").c_str()), 0);
        for (const std::string& back : {svgBack, pdfBack + ".png"}) {
            const std::string name = c.name + (", " + back);
            const TRgb picture = DecodePng(ReadFile(back));
            const std::string& pixels = picture.Pixels;
            ASSERT_EQ(picture.Width, PageSide) << name;
            ASSERT_EQ(pixels.size(), size_t{3} * PageSide * PageSide) << name;
            for (const TPoint2D p : c.painted) {
                const size_t at = (static_cast<size_t>(p.v) * PageSide + static_cast<size_t>(p.u)) * 3;
                EXPECT_NEAR(static_cast<uint8_t>(pixels[at]), 200, 1) << name << " at " << p.u << ", " << p.v;
                EXPECT_EQ(static_cast<uint8_t>(pixels[at + 1]), 0) << name << " at " << p.u << ", " << p.v;
            }
            // A corner of the page stays paper.
            EXPECT_EQ(pixels.substr(0, 3), std::string(3, '\xff')) << name;
        }
    }
}

// A reader finds every object where the table says, the stream's length where
// its object says, and in the inflated drawing one path for each shape.
TEST_F(VectorFile, ThePdfTableFindsEveryObject)
{
    std::vector<TPaintedTriangle> triangles;
    for (int i = 0; i < 3000; ++i)
        triangles.push_back(Triangle({i % 37 + 0.5, i % 29 + 0.25}, {i % 31 + 3.125, 1}, {2, i % 23 + 4.0},
                                     static_cast<uint8_t>(i)));
    const std::string pdf = Write(TVectorFormat::Pdf, triangles);
    std::smatch found;
    ASSERT_TRUE(std::regex_search(pdf, found, std::regex("startxref\n(\\d+)\n%%EOF\n$")));
    const size_t table = std::stoul(found[1]);
    ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
    std::istringstream rows(pdf.substr(table + 5));
    int first = 0, count = 0;
    rows >> first >> count;
    ASSERT_EQ(count, 6);
    std::string row;
    std::getline(rows, row);
    std::vector<size_t> places;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(std::getline(rows, row));
        EXPECT_EQ(row.size(), 19u) << row;  // and the newline: 20 bytes a row
        if (i > 0) {
            places.push_back(std::stoul(row.substr(0, 10)));
            const std::string head = std::to_string(i) + " 0 obj\n";
            EXPECT_EQ(pdf.compare(places.back(), head.size(), head), 0) << "object " << i;
        }
    }
    // Object 4 is the drawing, object 5 its length.
    const size_t begin = pdf.find("stream\n", places[3]) + 7;
    const size_t end = pdf.find("\nendstream", begin);
    const size_t length = std::stoul(pdf.substr(places[4] + 8));
    EXPECT_EQ(end - begin, length);
    std::string drawing(1 << 20, '\0');
    uLongf size = drawing.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(drawing.data()), &size,
                         reinterpret_cast<const Bytef*>(pdf.data() + begin), length),
              Z_OK);
    drawing.resize(size);
    EXPECT_EQ(Count(drawing, "b\n"), triangles.size());
    EXPECT_EQ(Count(drawing, " RG\n"), triangles.size());
}

// What PaintVector and WriteVectorFile leave after a pass that completes, one
// that fails and one that faults: the picture whole or no picture, the old
// file kept until a new one is complete, and the view handing its triangles
// to nobody afterwards.
TEST_F(VectorFile, APassThatDoesNotCompleteLeavesNoPicture)
{
    enum class TEnd { Complete, Failure, Fault };
    struct Case {
        const char* name;
        TEnd end;
    } const cases[] = {{"complete", TEnd::Complete}, {"failure", TEnd::Failure}, {"fault", TEnd::Fault}};
    const std::string path = (Dir / "picture.svg").string();
    for (const Case& c : cases) {
        std::ofstream(path) << "old";
        TDraw3D view;
        view.SetBitmapSize(PageSide, PageSide);
        const auto paint = [&]() -> TOutcome<> {
            view.Painted(Triangle({5, 5}, {30, 5}, {5, 30}));
            if (c.end == TEnd::Fault)
                throw FloatFault{FloatFaultKind::DivisionByZero};
            return c.end == TEnd::Failure ? TOutcome<>::Failure("stopped") : TOutcome<>();
        };
        // The outcome, or none for a fault that came through.
        const auto run = [](const auto& call) -> std::optional<TOutcome<>> {
            try {
                return call();
            } catch (const FloatFault&) {
                return std::nullopt;
            }
        };
        std::ostringstream out;
        const std::optional<TOutcome<>> streamed =
            run([&] { return PaintVector(out, TVectorFormat::Svg, view, paint); });
        EXPECT_FALSE(view.Painted) << c.name;
        const std::optional<TOutcome<>> written =
            run([&] { return WriteVectorFile(path, TVectorFormat::Svg, view, paint); });
        EXPECT_FALSE(view.Painted) << c.name;
        const bool complete = c.end == TEnd::Complete;
        ASSERT_EQ(streamed.has_value(), c.end != TEnd::Fault) << c.name;
        ASSERT_EQ(written.has_value(), c.end != TEnd::Fault) << c.name;
        if (streamed) {
            EXPECT_EQ(streamed->Message(), complete ? "" : "stopped") << c.name;
            EXPECT_EQ(written->Message(), complete ? "" : "stopped") << c.name;
            EXPECT_EQ(out.good(), complete) << c.name;
            EXPECT_EQ(Count(out.str(), "</svg>"), complete ? 1u : 0u) << c.name;
        }
        const std::string file = ReadFile(path);
        if (complete)
            EXPECT_TRUE(file.substr(0, 5) == "<?xml" && Count(file, "<path") == 1 && Count(file, "</svg>") == 1)
                << file;
        else
            EXPECT_EQ(file, "old") << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1) << c.name;
    }
}

} // namespace
