// An animation's typed outcome: a frame's failure, with its number and place,
// told apart from files that could not be written and from a cancel.
#include <gtest/gtest.h>

#include <functional>

#include "files/animation.h"
#include "platform/floatfault.h"
#include "support/tempfolder.h"

namespace {

// Each test gets its own temporary folder, Dir, from the base class.
class AnimationResult : public TTempFolderTest {
protected:
    AnimationResult() : TTempFolderTest("parasurf-animationresult-") {}
};

TEST_F(AnimationResult, TellsHowTheAnimationEnded)
{
    // Only the "%d.png" case collides with this folder, when frame 1 would be written as 1.png.
    std::filesystem::create_directory(Dir / "1.png");  // frame 1's name taken by a folder
    struct Case {
        const char* name;
        std::function<void(TAnimation&)> edit;
        const char* file;
        // With cancelAfter 2, the callback returns false once 2 frames are done.
        int32_t cancelAfter;  // frames; 0: never
        TAnimationEnd end;
        int32_t frame;        // the failed frame; -1 when none failed
        bool place;           // whether the frame's place came with it
        bool fault;
    } const cases[] = {
        {"written", [](TAnimation&) {}, "ok.webp", 0, TAnimationEnd::Written, -1, false, false},
        {"a message in frame 0", [](TAnimation& a) { a.Panel.EditRovZ = "ln(2-r)"; }, "m.webp", 0,
         TAnimationEnd::FrameFailed, 0, true, false},
        {"a fault in frame 2", [](TAnimation& a) { a.Panel.EditAlfa = "-180"; }, "f.webp", 0,
         TAnimationEnd::FrameFailed, 2, true, true},
        {"no such folder", [](TAnimation&) {}, "no/such/a.webp", 0, TAnimationEnd::NotWritten, -1, false, false},
        {"a frame's name taken", [](TAnimation&) {}, "%d.png", 0, TAnimationEnd::NotWritten, -1, false, false},
        {"cancelled", [](TAnimation&) {}, "c.webp", 2, TAnimationEnd::Cancelled, -1, false, false},
    };
    for (const Case& c : cases) {
        TAnimation animation;
        animation.Width = animation.Height = 24;
        animation.Frames = 4;
        // The animation is rebuilt for each case, so one case's edit never carries into the next.
        c.edit(animation);
        const TFrameProgress progress = [&c](int32_t done, int32_t) {
            return c.cancelAfter == 0 || done < c.cancelAfter;
        };
        TAnimationResult result;
        bool faulted = false;
        // A fault still leaves result filled in, with End, Frame and Places, before the exception
        // is caught here.
        try {
            WriteAnimation(animation, (Dir / c.file).string(), progress, result);
        } catch (const FloatFault&) {
            faulted = true;
        }
        EXPECT_EQ(faulted, c.fault) << c.name;
        EXPECT_EQ(result.End, c.end) << c.name;
        EXPECT_EQ(result.Ok(), c.end == TAnimationEnd::Written) << c.name;
        // A fault carries no message, unlike a refused formula, so its case shows an empty
        // Message.
        EXPECT_EQ(result.Message.empty(), c.end == TAnimationEnd::Written || c.fault) << c.name;
        if (c.end == TAnimationEnd::FrameFailed) {
            EXPECT_EQ(result.Frame, c.frame) << c.name;
        }
        EXPECT_EQ(!result.Places.empty(), c.place) << c.name;
        // The older outcome says the same in words.
        if (!c.fault) {
            EXPECT_EQ(WriteAnimation(animation, (Dir / c.file).string(), progress).Message(), result.Message)
                << c.name;
        }
    }
}

TEST_F(AnimationResult, FramesDrawnAroundUndefinedPointsKeepTheirNotes)
{
    TAnimation animation;
    animation.Width = animation.Height = 24;
    animation.Frames = 3;
    // sqrt(1-r*r-s*s) is undefined outside the unit disc, so these quads are skipped rather than
    // failing the frame.
    animation.Options.SkipUndefined = true;
    animation.Panel.EditRovX = "r";
    animation.Panel.EditRovY = "s";
    animation.Panel.EditRovZ = "sqrt(1-r*r-s*s)";
    animation.Panel.EditR1 = animation.Panel.EditS1 = "-1";
    animation.Panel.EditR2 = animation.Panel.EditS2 = "1";
    TAnimationResult result;
    WriteAnimation(animation, (Dir / "cap.webp").string(), {}, result);
    ASSERT_TRUE(result.Ok()) << result.Message;
    // Expects one note for each of the 3 frames, in frame order, each tagged with its own frame
    // number and starting with the same skipped-quad count.
    ASSERT_EQ(result.Notes.size(), 3u);
    for (int32_t frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(result.Notes[frame].Frame, frame);
        EXPECT_EQ(result.Notes[frame].Note.rfind("Left out 536 of 1680 quads", 0), 0u) << frame;
    }
}

} // namespace
