/*
 * Checks the built-in example scenes. Each example has a single lower-case word as its name and a
 * non-empty title, and FindExample finds it again by that name. The "mobius" example holds exactly
 * the panel defaults. The last test draws each example with all its surfaces into a square view of
 * ViewSide pixels. That drawing must paint something without errors or floating-point faults, keep
 * clear of the picture's border and span at least six tenths of its side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "scene/fields.h"
#include "scene/gallery.h"
#include "pass/pass.h"
#include "pass/passoptions.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"

namespace {

TEST(Gallery, EveryExampleFileIsAValidScene)
{
    // At least twelve examples are expected, and the list from Examples() must match the file
    // count exactly.
    EXPECT_GE(ExampleFileCount, 12u);
    EXPECT_EQ(Examples().size(), ExampleFileCount);
    for (const TExample& example : Examples()) {
        EXPECT_FALSE(example.Name.empty());
        EXPECT_TRUE(std::all_of(example.Name.begin(), example.Name.end(),
                                [](unsigned char c) { return std::islower(c); }))
            << example.Name << " is not one lower-case word";
        EXPECT_FALSE(example.Scene.Title.empty()) << example.Name;
        // The address must match, so FindExample returns the entry in the list itself.
        EXPECT_EQ(FindExample(example.Name), &example);
    }
    EXPECT_EQ(FindExample("nosuch"), nullptr);
}

TEST(Gallery, TheMobiusBandIsTheDefaults)
{
    const TExample* mobius = FindExample("mobius");
    ASSERT_NE(mobius, nullptr);
    const TPanelTexts defaults;
    for (const TPanelField& field : PanelFields)
        EXPECT_EQ(mobius->Scene.Texts.*field.Member, defaults.*field.Member) << field.Option;
}

// The bounds of the pixels that are not background.
struct TPainted {
    // The start is empty: left and top at the far side, right and bottom before the first pixel,
    // so the first painted pixel sets all four, and an unpainted view keeps these values.
    int32_t Left = ViewSide, Top = ViewSide, Right = -1, Bottom = -1;
};

TPainted PaintedBounds(const TDraw3D& view)
{
    TPainted painted;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* p = view.ScanLine(y);
        // Each pixel is three bytes; only the triple 230, 255, 255 in memory order is background,
        // and any other byte value counts as painted.
        for (int32_t x = 0; x < view.BitmapWidth(); ++x, p += 3)
            if (p[0] != 230 || p[1] != 255 || p[2] != 255) {
                painted.Left = std::min(painted.Left, x);
                painted.Right = std::max(painted.Right, x);
                painted.Top = std::min(painted.Top, y);
                painted.Bottom = std::max(painted.Bottom, y);
            }
    }
    return painted;
}

TEST(Gallery, EachExampleDrawsWholeAndFillsThePicture)
{
    for (const TExample& example : Examples()) {
        // Being static, one view serves every example and is sized again on each pass.
        static TDraw3D view;
        view.SetBitmapSize(ViewSide, ViewSide);
        TRecordingHost host;
        TPanelTexts texts = example.Scene.Texts;
        try {
            // The y limit is derived from x from, x to and y from and the view's width and height
            // before drawing, so the picture's aspect is kept.
            texts.EditY2 = parasurf::SetY2(view, texts.EditX1, texts.EditX2, texts.EditY1, ViewSide, ViewSide);
            // Every surface of the example is drawn, as the fronts draw it.
            TPassOptions options;
            TakeSceneSurfaces(example.Scene, options);
            // Plocha's result must be positive for the example to count as drawn.
            EXPECT_GT(parasurf::Plocha(view, texts, host, options), 0) << example.Name;
        } catch (const FloatFault& fault) {
            ADD_FAILURE() << example.Name << ": " << FaultReport(fault);
            continue;
        }
        EXPECT_TRUE(host.Errors.empty()) << example.Name << ": " << host.Errors.front();
        // Nothing is cut off at the edges, and the surface spans most of the
        // picture one way or the other.
        const TPainted painted = PaintedBounds(view);
        // The comparisons are strict, so a painted pixel in the first or last row or column counts
        // as touching the edge.
        EXPECT_TRUE(painted.Left > 0 && painted.Top > 0 && painted.Right < ViewSide - 1
                    && painted.Bottom < ViewSide - 1)
            << example.Name << " touches the edge";
        // The larger of the width and height spans must reach ViewSide*6/10, which integer
        // division rounds down.
        const int32_t span = std::max(painted.Right - painted.Left, painted.Bottom - painted.Top);
        EXPECT_GE(span, ViewSide * 6 / 10) << example.Name << " spans only " << span << " pixels";
    }
}

} // namespace
