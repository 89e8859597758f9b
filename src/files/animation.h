#pragma once
// A turning animation: the same pass drawn again with one angle moved on by
// a step of 360 / N degrees each frame, written as a lossless animated WebP or
// as numbered PNG files.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pass/pass.h"

// Which of the panel's angles turns.
enum class TTurn {
    Alpha,  // the eye's horizontal angle (EditAlfa)
    Beta,   // the eye's vertical angle (EditBeta)
    Light,  // the light's horizontal angle (EditAlfaLight)
};

// The panel's text that turns.
std::string TPanelTexts::*TurnedMember(TTurn turn);

// Bounds of an animation's frame count.
constexpr int32_t MaxFrames = 3600;

struct TAnimation {
    TPanelTexts Panel;  // EditY2 as the pass is to read it
    TPassOptions Options;
    int32_t Width = ViewSide, Height = ViewSide;
    TTurn Turn = TTurn::Alpha;
    int32_t Frames = 36;
    int32_t FrameMilliseconds = 80;  // how long a WebP frame shows
    bool Axes = false;               // each frame framed as render frames its picture
    std::string Title;               // the frame's title
};

// The panel of frame k of n. Frame 0 is the panel as given; frame k > 0 has
// the turned field's text replaced by its value (as the pass converts it)
// plus k x 360 / n, written with two decimals ("30" turns to "40.00" in
// frame 1 of 36).
TPanelTexts FramePanel(const TPanelTexts& panel, TTurn turn, int32_t frame, int32_t frames);

// Whether fileName is a pattern for numbered files: it holds exactly one
// conversion %d (a zero flag and a width allowed, as in %03d; "%%" is a
// percent sign) and ends in .png. Gives the message when it has a '%' but is
// no such pattern; a name without '%' is no pattern and no failure.
TOutcome<bool> IsFramePattern(const std::string& fileName);

// The name of frame k under a pattern ("frames/%03d.png", 7 -> "frames/007.png").
std::string FrameFileName(const std::string& pattern, int32_t frame);

// The message of an animation whose progress callback cancelled it.
inline const std::string CancelledMessage = "cancelled";

// Told after each frame is drawn (done of frames); returning false cancels.
using TFrameProgress = std::function<bool(int32_t done, int32_t frames)>;

// How an animation ended. A frame's message or fault and a file that could
// not be written are different failures with different exits, so they are
// told apart here, not by the words of the message.
enum class TAnimationEnd {
    Written,      // every frame drawn and written
    FrameFailed,  // a frame's pass ended with a message or a fault
    Cancelled,    // the progress callback said stop
    NotWritten,   // the frames were drawn but the file or files were not written
};

// A frame drawn around points it could not compute, and the pass's note.
struct TFrameNote {
    int32_t Frame = 0;
    std::string Note;
};

// An animation's typed outcome: how it ended, the message when it failed,
// and for a failed frame which one and where its pass failed.
struct TAnimationResult {
    TAnimationEnd End = TAnimationEnd::Written;
    std::string Message;
    int32_t Frame = -1;               // the failed frame, from 0
    std::vector<TErrorPlace> Places;  // where its pass failed, when it told
    std::vector<TFrameNote> Notes;
    // Numbered frames of an earlier, longer set past the new set's end, left
    // as they were: the set written replaces only its own names.
    std::vector<std::string> LeftFrames;
    bool Ok() const { return End == TAnimationEnd::Written; }
};

// Draws every frame and then writes them: an animated .webp, or numbered PNG
// files when fileName is a frame pattern. Every file is checked for writing
// before the first frame is drawn. A frame that ends with a message ends the
// animation with that message, and nothing is written; a fault leaves as
// FloatFault, also before anything is written. A cancel gives
// CancelledMessage. Numbered frames are written as one file: all of them
// replace the old ones, or none does, also when a signal ends the program
// meanwhile (WriteFilesSafely); older frames past the last are listed in
// LeftFrames.
TOutcome<> WriteAnimation(const TAnimation& animation, const std::string& fileName,
                          const TFrameProgress& progress = {});

// WriteAnimation with the typed outcome. A fault still leaves as FloatFault;
// result then holds the frame and the place it left.
void WriteAnimation(const TAnimation& animation, const std::string& fileName,
                    const TFrameProgress& progress, TAnimationResult& result);
