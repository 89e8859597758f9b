/*
 * Tests writing an animation: a panel with one field turned a step further in each frame, saved
 * either as one animated WebP or as a set of numbered PNGs. FramePanel and the frame-name pattern
 * checks are tested on their own first. The WriteAnimation tests then decode or read back what was
 * written and compare each frame, byte for byte, with what the renderer draws for FramePanel of
 * that frame. The remaining tests check that failures, cancels and refused names leave the
 * temporary folder Dir as it was, and that every frame's name is checked before any frame is
 * drawn.
 */
#include <gtest/gtest.h>

#include <webp/demux.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/animation.h"
#include "files/imagefile.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Both the width and the height, in pixels, of every animation these tests write.
constexpr int32_t Side = 120;

// The panel is left default, so only the turned field and the frame count vary between tests.
TAnimation SmallAnimation(TTurn turn, int32_t frames)
{
    TAnimation animation;
    animation.Width = animation.Height = Side;
    animation.Turn = turn;
    animation.Frames = frames;
    return animation;
}

// The picture render draws for a panel: red, green, blue, alpha rows.
std::vector<uint8_t> RenderRgba(const TPanelTexts& panel)
{
    TDraw3D view;
    view.SetBitmapSize(Side, Side);
    TRecordingHost host;
    parasurf::Plocha(view, panel, host);
    // A render that reports errors still leaves pixels behind, so this marks the test failed
    // without stopping the comparison.
    EXPECT_TRUE(host.Errors.empty());
    std::vector<uint8_t> rgba;
    // The code reads each scan line as three bytes a pixel with red last in memory (p[2]). It
    // reorders them to red, green, blue and adds an opaque alpha of 255, giving the same layout
    // the decoder's MODE_RGBA output has.
    for (int32_t y = 0; y < Side; ++y) {
        const uint8_t* p = view.ScanLine(y);
        for (int32_t x = 0; x < Side; ++x, p += 3)
            rgba.insert(rgba.end(), {p[2], p[1], p[0], 255});
    }
    return rgba;
}

class Animation : public TTempFolderTest {
protected:
    Animation() : TTempFolderTest("parasurf-animation-test-") {}
};

// Each case adds frame times a full turn divided by frames to the field. For example, 30 + 1 * 360
// / 36 gives 40.00, and 60 + 2 * 120 gives 300.00. Frame 35 gives 380.00, so the sum is not
// wrapped into one turn.
TEST(FramePanel, TurnsOneFieldByItsShareOfAFullTurn)
{
    struct Case {
        TTurn turn;
        const char* text;
        int32_t frame, frames;
        const char* expected;
    } const cases[] = {
        {TTurn::Alpha, "30", 0, 36, "30"},       // frame 0 is the panel as it is
        {TTurn::Alpha, "30", 1, 36, "40.00"},
        {TTurn::Alpha, "30", 35, 36, "380.00"},
        {TTurn::Beta, "25", 1, 7, "76.43"},      // 25 + 51.428...
        {TTurn::Light, "60", 2, 3, "300.00"},
        {TTurn::Alpha, "-12,5", 1, 4, "78.00"},  // read as the pass reads it: -12
        {TTurn::Alpha, "1.7 ", 1, 360, "2.70"},
    };
    for (const Case& c : cases) {
        TPanelTexts panel;
        // Indexing by the enum's integer value assumes Alpha, Beta and Light are 0, 1 and 2 in
        // this order.
        std::string* fields[] = {&panel.EditAlfa, &panel.EditBeta, &panel.EditAlfaLight};
        *fields[static_cast<int>(c.turn)] = c.text;
        const TPanelTexts turned = FramePanel(panel, c.turn, c.frame, c.frames);
        const std::string* turnedFields[] = {&turned.EditAlfa, &turned.EditBeta, &turned.EditAlfaLight};
        // Only the turned field changes; the other two must come back exactly as they were given.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(*turnedFields[i], i == static_cast<int>(c.turn) ? c.expected : *fields[i])
                << c.text << " frame " << c.frame << " of " << c.frames << ", field " << i;
    }
}

// "%%" is a literal percent sign and does not count as the number. A width such as %2d pads 7 to "
// 7". A WebP name with no number is accepted but is not a pattern. A second number, %s, a WebP
// pattern, a lone trailing % and an overlong width are all refused.
TEST(FramePattern, HoldsExactlyOneNumberAndEndsInPng)
{
    struct Case {
        const char* name;
        bool ok, pattern;
        const char* frame7;  // the name of frame 7
    } const cases[] = {
        {"frames/%03d.png", true, true, "frames/007.png"},
        {"f%d.PNG", true, true, "f7.PNG"},
        {"100%%-%2d.png", true, true, "100%- 7.png"},
        {"spin.webp", true, false, ""},
        {"a%d%d.png", false, false, ""},
        {"a%s.png", false, false, ""},
        {"a%d.webp", false, false, ""},
        {"a%%.png", false, false, ""},
        {"a%", false, false, ""},
        {"a%0123456789d.png", false, false, ""},
    };
    for (const Case& c : cases) {
        const TOutcome<bool> pattern = IsFramePattern(c.name);
        EXPECT_EQ(pattern.Ok(), c.ok) << c.name;
        // A refused name has no value to check.
        if (!pattern.Ok())
            continue;
        EXPECT_EQ(pattern.Value(), c.pattern) << c.name;
        if (c.pattern) {
            EXPECT_EQ(FrameFileName(c.name, 7), c.frame7) << c.name;
        }
    }
}

// Every frame of the WebP decodes to exactly the picture render draws with
// the turned text.
TEST_F(Animation, WebPFramesAreTheRenderedPictures)
{
    const TAnimation animation = SmallAnimation(TTurn::Alpha, 6);
    const fs::path file = Dir / "spin.webp";
    int32_t reported = 0;
    // The progress callback must be called once after each frame, with done counting 1 to 6 and
    // frames fixed at 6; returning true lets the writing go on.
    const TOutcome<> written = WriteAnimation(animation, file, [&](int32_t done, int32_t frames) {
        EXPECT_EQ(done, reported + 1);
        EXPECT_EQ(frames, 6);
        reported = done;
        return true;
    });
    ASSERT_TRUE(written.Ok()) << written.Message();
    EXPECT_EQ(reported, 6);

    const std::string bytes = ReadFile(file);
    // The WebPData only points into bytes, so bytes must outlive the decoder. It does, because
    // bytes was declared first and is destroyed last.
    const WebPData data = {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    options.color_mode = MODE_RGBA;
    // The custom deleter frees the decoder on each early return an ASSERT makes.
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
        WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    ASSERT_TRUE(decoder);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder.get(), &info));
    ASSERT_EQ(info.frame_count, 6u);
    EXPECT_EQ(info.canvas_width, static_cast<uint32_t>(Side));
    for (int32_t frame = 0; frame < 6; ++frame) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        // Each call gives the next whole composited canvas in RGBA, so one frame compares with one
        // full render.
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp));
        const std::vector<uint8_t> expected = RenderRgba(FramePanel(animation.Panel, TTurn::Alpha, frame, 6));
        // The comparison is exact, which holds only if the frames survive encoding and decoding
        // without loss.
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), pixels)) << "frame " << frame;
    }
}

TEST_F(Animation, NumberedPngsAreTheRenderedPictures)
{
    const TAnimation animation = SmallAnimation(TTurn::Light, 4);
    // The pattern %02d names the frames f00.png to f03.png.
    ASSERT_TRUE(WriteAnimation(animation, (Dir / "f%02d.png").string()).Ok());
    for (int32_t frame = 0; frame < 4; ++frame) {
        TDraw3D view;
        view.SetBitmapSize(Side, Side);
        TRecordingHost host;
        parasurf::Plocha(view, FramePanel(animation.Panel, TTurn::Light, frame, 4), host);
        // The writer's files must equal this encoder's output for the same render, byte for byte.
        const TOutcome<std::vector<uint8_t>> png = EncodeImage(view, TImageFormat::Png);
        ASSERT_TRUE(png.Ok());
        // Adding "f0" in front matches %02d only for frames below 10, which holds for these 4
        // frames.
        const std::string name = "f0" + std::to_string(frame) + ".png";
        EXPECT_EQ(ReadFile(Dir / name), std::string(png.Value().begin(), png.Value().end())) << name;
    }
    // No file is written past the last frame.
    EXPECT_FALSE(fs::exists(Dir / "f04.png"));
}

// A frame that ends with a message or a fault, or a cancel, leaves no file.
TEST_F(Animation, AFailedFrameLeavesNoFile)
{
    TAnimation message = SmallAnimation(TTurn::Alpha, 4);
    // "sin r" is refused with the message checked below, so the WebP and PNG cases both fail at
    // frame 0.
    message.Panel.EditRovZ = "sin r";
    // This animation differs from a good one only through the cancelling callback below.
    TAnimation cancelled = SmallAnimation(TTurn::Alpha, 4);
    // A view angle of 0 faults: frame 1 of 4 turns -90 to "0.00".
    TAnimation fault = SmallAnimation(TTurn::Alpha, 4);
    // The step is 360 / 4 = 90, so frame 1 gives -90 + 90 = 0.
    fault.Panel.EditAlfa = "-90";
    struct Case {
        const char* name;
        const TAnimation* animation;
        const char* file;
        const char* message;  // nullptr: a fault
    } const cases[] = {
        {"message, WebP", &message, "m.webp", "Chybny vyraz"},
        {"message, PNGs", &message, "m%d.png", "Chybny vyraz"},
        {"fault, WebP", &fault, "f.webp", nullptr},
        {"cancelled, PNGs", &cancelled, "c%d.png", "cancelled"},
    };
    for (const Case& c : cases) {
        // The callback returns false once done reaches 2, so only the cancelled case gets that
        // far; the message case fails at frame 0 and the fault case at frame 1.
        const auto cancel = [](int32_t done, int32_t) { return done < 2; };
        const auto run = [&] {
            return WriteAnimation(*c.animation, (Dir / c.file).string(), cancel);
        };
        if (c.message) {
            const TOutcome<> written = run();
            EXPECT_EQ(written.Message(), c.message) << c.name;
        } else {
            // A floating-point fault leaves WriteAnimation as a FloatFault exception, not as a
            // message.
            EXPECT_THROW(run(), FloatFault) << c.name;
        }
        // All cases share Dir, so each one must leave nothing behind, not even a partly written
        // file.
        EXPECT_TRUE(fs::is_empty(Dir)) << c.name;
    }
}

// Frame 2's name is taken by a folder: the set is refused before any frame
// is written, and the frames that were there stay byte for byte.
TEST_F(Animation, AWriteFailingPartWayLeavesNoHalfSetOfFrames)
{
    // The folder blocks frame 2, and p1.png holds "old" so the test can tell whether it was
    // overwritten.
    fs::create_directories(Dir / "p2.png");
    std::ofstream(Dir / "p1.png") << "old";
    const TOutcome<> written = WriteAnimation(SmallAnimation(TTurn::Alpha, 4), (Dir / "p%d.png").string());
    EXPECT_FALSE(written.Ok());
    // rfind with position 0 tests that the message starts with "cannot write" followed by the
    // blocked path.
    EXPECT_EQ(written.Message().rfind("cannot write " + (Dir / "p2.png").string(), 0), 0u) << written.Message();
    EXPECT_FALSE(fs::exists(Dir / "p0.png"));
    EXPECT_EQ(ReadFile(Dir / "p1.png"), "old");
    EXPECT_TRUE(fs::is_directory(Dir / "p2.png"));
    EXPECT_FALSE(fs::exists(Dir / "p3.png"));
}

// Every frame's name is checked before the first frame is drawn: a folder in
// the place of a later frame fails at once, not after every frame is drawn.
TEST_F(Animation, EveryFrameNameIsCheckedBeforeDrawing)
{
    struct Case {
        const char* name;
        int32_t folderFrame;
    } const cases[] = {{"frame 1", 1}, {"the last frame", 3}};
    for (const Case& c : cases) {
        // Each case works in a fresh subfolder of its own, so the folder from the other case
        // cannot block it.
        fs::remove_all(Dir / c.name);
        fs::create_directories(Dir / c.name / ("p" + std::to_string(c.folderFrame) + ".png"));
        int32_t drawn = 0;
        const TOutcome<> written =
            WriteAnimation(SmallAnimation(TTurn::Alpha, 4), (Dir / c.name / "p%d.png").string(), [&](int32_t, int32_t) {
                ++drawn;
                return true;
            });
        EXPECT_FALSE(written.Ok()) << c.name;
        // drawn counts the progress calls, so zero means the name was refused before frame 0 was
        // finished.
        EXPECT_EQ(drawn, 0) << c.name << ": frames were drawn before the name was refused";
        // The blocking folder must be the folder's first entry. With it as the only entry
        // expected, nothing else was created.
        EXPECT_EQ(fs::directory_iterator(Dir / c.name)->path().filename(),
                  "p" + std::to_string(c.folderFrame) + ".png")
            << c.name;
    }
}

// A shorter set over a longer one replaces its own frames and lists the
// older ones past its end, which stay byte for byte; a set as long lists none.
TEST_F(Animation, AShorterSetListsTheOlderFramesLeft)
{
    struct Case {
        int32_t before, after;
        std::vector<const char*> left;
    } const cases[] = {{6, 4, {"f4.png", "f5.png"}}, {4, 4, {}}, {3, 5, {}}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.before) + " then " + std::to_string(c.after) + " frames";
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        for (int32_t frame = 0; frame < c.before; ++frame)
            std::ofstream(Dir / ("f" + std::to_string(frame) + ".png")) << "old";
        TAnimationResult result;
        // This overload fills a TAnimationResult; the empty {} gives it no progress callback.
        WriteAnimation(SmallAnimation(TTurn::Alpha, c.after), (Dir / "f%d.png").string(), {}, result);
        ASSERT_TRUE(result.Ok()) << name << ": " << result.Message;
        std::vector<std::string> expected;
        for (const char* left : c.left)
            expected.push_back((Dir / left).string());
        EXPECT_EQ(result.LeftFrames, expected) << name;
        // A frame still reads "old" exactly when it lies at or past the new set's end.
        for (int32_t frame = 0; frame < std::max(c.before, c.after); ++frame)
            EXPECT_EQ(ReadFile(Dir / ("f" + std::to_string(frame) + ".png")) == "old", frame >= c.after)
                << name << ", frame " << frame;
    }
}

TEST_F(Animation, BadRequestsAreRefusedBeforeDrawing)
{
    struct Case {
        const char* name;
        int32_t frames;
        const char* file;
    } const cases[] = {
        {"no frames", 0, "a.webp"},
        {"too many frames", MaxFrames + 1, "a.webp"},
        {"a gif", 4, "a.gif"},
        {"two numbers", 4, "a%d%d.png"},
        {"no such folder", 2, "missing/a.webp"},
    };
    for (const Case& c : cases) {
        const TOutcome<> written = WriteAnimation(SmallAnimation(TTurn::Alpha, c.frames), (Dir / c.file).string());
        EXPECT_FALSE(written.Ok()) << c.name;
        // Each refusal must come before anything is created in Dir.
        EXPECT_TRUE(fs::is_empty(Dir)) << c.name;
    }
}

} // namespace
