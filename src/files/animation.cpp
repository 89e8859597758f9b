/*
 * Writes an animation of the scene's panel turned through 360 degrees by one angle, either as one
 * animated WebP or as a set of numbered PNG files. WriteAnimation first checks the frame count and
 * the file name, then that every target file can be written, and only then draws anything.
 * DrawFrames runs the pass once per frame into one shared view and workspace, and hands each frame
 * to a sink. The sink either adds the frame to the WebP encoder or keeps its PNG bytes until every
 * frame is done. A TAnimationResult, reset at the start, collects the frame reached, how the run
 * ended, the error places, the notes and any older frame files left behind. Frame patterns are
 * parsed by FindConversions for both IsFramePattern and FrameFileName.
 */
#include "files/animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <sys/stat.h>

#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

#include "files/filename.h"
#include "files/imagefile.h"
#include "files/pictureframe.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/safefile.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"
#include "platform/checked.h"
#include "platform/floatfault.h"

namespace {

using TBytes = std::vector<uint8_t>;
// Given each drawn frame in turn; a failure ends the animation.
using TFrameSink = std::function<TOutcome<>(const TDraw3D& view, int32_t frame)>;

// The sink receives the view while it still holds this frame's pixels. The next pass draws over
// the same view, so a sink that needs the frame later must copy it.
TOutcome<> DrawFrames(const TAnimation& animation, const TFrameSink& sink, const TFrameProgress& progress,
                      TAnimationResult& result)
{
    TDraw3D view;
    view.SetBitmapSize(animation.Width, animation.Height);
    // The frames turn the view alone: the corners of the first serve them all.
    TPassWorkspace workspace;
    for (int32_t frame = 0; frame < animation.Frames; ++frame) {
        // A fresh host each frame keeps Errors, Notes and Places to that frame alone.
        TRecordingHost host;
        // The frame follows the box round as the view turns: each frame's own.
        std::optional<TPictureFrame> framed;
        if (animation.Axes) {
            framed.emplace(animation.Title);
            // The host calls this once the quads are sampled, so the frame's box and palette range
            // come from this frame's view.
            host.OnSampled = [&framed](TDraw3D& drawn, std::span<const TQuad> quads, const TPaletteRange& palette) {
                framed->Sampled(drawn, quads, palette);
            };
        }
        const TPanelTexts panel = FramePanel(animation.Panel, animation.Turn, frame, animation.Frames);
        result.Frame = frame;
        // This is set before the pass, so a throw or an error return leaves FrameFailed, with
        // result.Frame naming the frame.
        result.End = TAnimationEnd::FrameFailed;  // until the pass returns
        try {
            parasurf::Plocha(view, panel, host, animation.Options, workspace);
        } catch (const FloatFault&) {
            result.Places = host.Places;
            // The places of the fault are recorded first, then the fault is rethrown for the
            // caller to report.
            throw;
        }
        if (!host.Errors.empty()) {
            result.Places = host.Places;
            return TOutcome<>::Failure(host.Errors.back());
        }
        if (framed)
            framed->PaintFront(view);
        // This is set before the sink runs. If the sink fails, End stays Written, and
        // WriteAnimation turns that into NotWritten.
        result.End = TAnimationEnd::Written;
        for (const std::string& note : host.Notes)
            result.Notes.push_back({frame, note});
        if (TOutcome<> taken = sink(view, frame); !taken.Ok())
            return taken;
        // progress receives the count of frames done and the total; for 36 frames, the first call
        // is progress(1, 36). A false return cancels, after this frame has already gone to the
        // sink.
        if (progress && !progress(frame + 1, animation.Frames)) {
            result.End = TAnimationEnd::Cancelled;
            return TOutcome<>::Failure(CancelledMessage);
        }
    }
    return {};
}

struct TEncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Every frame whole and lossless into one animated WebP, written at the end.
TOutcome<> WriteWebP(const TAnimation& animation, const std::string& fileName,
                     const TFrameProgress& progress, TAnimationResult& result)
{
    WebPAnimEncoderOptions options;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config) ||
        !WebPConfigLosslessPreset(&config, 1))
        return TOutcome<>::Failure("the WebP library does not match its headers");
    // A loop count of 0 makes the WebP repeat for ever.
    options.anim_params.loop_count = 0;  // for ever
    std::unique_ptr<WebPAnimEncoder, TEncoderDeleter> encoder(
        WebPAnimEncoderNew(animation.Width, animation.Height, &options));
    // The size is in bounds and the options are the library's own: what
    // fails here is its memory.
    if (!encoder)
        throw std::bad_alloc();
    // Each frame's timestamp is its start in milliseconds. Example: frame 3 at 40 ms a frame
    // starts at 120.
    const auto add = [&](const TDraw3D& view, int32_t frame) -> TOutcome<> {
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = view.BitmapWidth();
        picture.height = view.BitmapHeight();
        // Importing fails only for want of memory.
        const bool imported = WebPPictureImportBGR(&picture, view.Bits(), static_cast<int>(view.Stride()));
        const bool added =
            imported && WebPAnimEncoderAdd(encoder.get(), &picture, frame * animation.FrameMilliseconds, &config);
        // Out-of-memory is told apart from other encoder failures so that it becomes bad_alloc
        // rather than a message.
        const bool outOfMemory = !imported || picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY;
        // The picture is freed before any throw or return, so neither path leaks it.
        WebPPictureFree(&picture);
        if (outOfMemory)
            throw std::bad_alloc();
        if (!added)
            return TOutcome<>::Failure(std::string("WebP encoding failed: ") +
                                       WebPAnimEncoderGetError(encoder.get()));
        return {};
    };
    if (TOutcome<> drawn = DrawFrames(animation, add, progress, result); !drawn.Ok())
        return drawn;
    WebPData data;
    WebPDataInit(&data);
    // Adding a null frame at Frames * FrameMilliseconds marks where the last frame ends, which
    // gives it its duration. Only then is the animation assembled.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, animation.Frames * animation.FrameMilliseconds, nullptr) ||
        !WebPAnimEncoderAssemble(encoder.get(), &data))
        return TOutcome<>::Failure(std::string("WebP encoding failed: ") +
                                   WebPAnimEncoderGetError(encoder.get()));
    TOutcome<> written = WriteFileSafely(fileName, std::span<const uint8_t>(data.bytes, data.size));
    // The assembled bytes are released whether or not the write succeeded.
    WebPDataClear(&data);
    return written;
}

// The frames of an earlier set under the pattern from `from` on, which a
// shorter set leaves where they are.
std::vector<std::string> LeftFrames(const std::string& pattern, int32_t from)
{
    std::vector<std::string> left;
    // Every index from the new count up to MaxFrames is probed. Example: an earlier set of 36 and
    // a new set of 24 report frames 24 to 35.
    for (int32_t frame = from; frame < MaxFrames; ++frame) {
        std::string name = FrameFileName(pattern, frame);
        struct stat info;
        // lstat does not follow a link, so a link counts as a left frame. Only directories are
        // skipped.
        if (::lstat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            left.push_back(std::move(name));
    }
    return left;
}

// Every frame encoded as PNG first; the files are written once all are.
TOutcome<> WritePngFrames(const TAnimation& animation, const std::string& pattern,
                          const TFrameProgress& progress, TAnimationResult& result)
{
    // Every frame's PNG is held in memory, so a frame that fails to draw or encode writes no file
    // at all.
    std::vector<TBytes> frames;
    const auto keep = [&](const TDraw3D& view, int32_t) -> TOutcome<> {
        TOutcome<TBytes> png = EncodeImage(view, TImageFormat::Png);
        if (!png.Ok())
            return TOutcome<>::Failure(png.Message());
        frames.push_back(std::move(png.Value()));
        return {};
    };
    if (TOutcome<> drawn = DrawFrames(animation, keep, progress, result); !drawn.Ok())
        return drawn;
    // The set is one file: a frame that cannot be written leaves every old
    // frame as it was and no new one.
    std::vector<std::string> names;
    for (size_t frame = 0; frame < frames.size(); ++frame)
        names.push_back(FrameFileName(pattern, static_cast<int32_t>(frame)));
    TOutcome<> written = WriteFilesSafely(names, [&frames](size_t frame, std::ostream& out) {
        out.write(reinterpret_cast<const char*>(frames[frame].data()),
                  static_cast<std::streamsize>(frames[frame].size()));
    });
    // Left frames are looked for only after a successful write.
    if (written.Ok())
        result.LeftFrames = LeftFrames(pattern, animation.Frames);
    return written;
}

// Every file the animation will write, checked before the first frame is
// drawn: a missing folder or a name taken by a folder fails at once.
TOutcome<> CheckTargets(const std::string& fileName, bool pattern, int32_t frames)
{
    if (!pattern)
        return CheckWritable(fileName);
    // Stops at the first frame file that cannot be written and reports that one.
    for (int32_t frame = 0; frame < frames; ++frame)
        if (TOutcome<> ready = CheckWritable(FrameFileName(fileName, frame)); !ready.Ok())
            return ready;
    return {};
}

// The one conversion of a frame pattern: where it starts and ends, its width
// and whether it pads with zeros.
struct TConversion {
    // Start is the index of the '%' and End is one past the 'd'.
    size_t Start = 0, End = 0;
    int Width = 0;
    bool Zeros = false;
};

// Finds the conversions of a pattern; false when a '%' starts anything else.
bool FindConversions(const std::string& pattern, std::vector<TConversion>& found)
{
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        // "%%" is a literal percent sign and is skipped whole.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        TConversion conversion;
        conversion.Start = i;
        size_t j = i + 1;
        if (j < pattern.size() && pattern[j] == '0') {
            conversion.Zeros = true;
            ++j;
        }
        // Digit reading stops once Width reaches 100, so a long run of digits cannot overflow. The
        // check that follows rejects any width above 9.
        for (; j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && conversion.Width < 100; ++j)
            conversion.Width = conversion.Width * 10 + (pattern[j] - '0');
        // The conversion must end in 'd' before the pattern ends. Example: "%03d" gives Zeros
        // true, Width 3 and End = Start + 4.
        if (j >= pattern.size() || pattern[j] != 'd' || conversion.Width > 9)
            return false;
        conversion.End = j + 1;
        found.push_back(conversion);
        // i is left on the 'd'; the loop's increment moves past it.
        i = j;
    }
    return true;
}

} // namespace

std::string TPanelTexts::*TurnedMember(TTurn turn)
{
    switch (turn) {
    case TTurn::Alpha: return &TPanelTexts::EditAlfa;
    case TTurn::Beta: return &TPanelTexts::EditBeta;
    case TTurn::Light: return &TPanelTexts::EditAlfaLight;
    }
    // Reached only for a value outside the three named turns; it falls back to alpha.
    return &TPanelTexts::EditAlfa;
}

TPanelTexts FramePanel(const TPanelTexts& panel, TTurn turn, int32_t frame, int32_t frames)
{
    TPanelTexts turned = panel;
    // Frame 0 keeps the text exactly as given, with no reformatting.
    if (frame == 0)
        return turned;
    std::string& text = turned.*TurnedMember(turn);
    // Example: frame 9 of 36 adds 9*360/36 = 90 degrees to the angle read from the text.
    const Extended increase = static_cast<Extended>(frame) * 360 / frames;
    text = FixedText(StoreDouble(TextToNumber(text) + increase), 0, 2);
    return turned;
}

TOutcome<bool> IsFramePattern(const std::string& fileName)
{
    // A name with no '%' is a plain file name, not a pattern.
    if (fileName.find('%') == std::string::npos)
        return false;
    std::vector<TConversion> conversions;
    // A name holding only "%%" has no conversion, so it also fails here.
    if (!FindConversions(fileName, conversions) || conversions.size() != 1 || !HasExtension(fileName, ".png"))
        return TOutcome<bool>::Failure(
            "a frame pattern holds exactly one %d (such as %03d) and ends in .png: " + fileName);
    return true;
}

std::string FrameFileName(const std::string& pattern, int32_t frame)
{
    std::vector<TConversion> conversions;
    FindConversions(pattern, conversions);
    std::string name;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only the first conversion is expanded.
        if (!conversions.empty() && i == conversions[0].Start) {
            std::string number = std::to_string(frame);
            if (number.size() < static_cast<size_t>(conversions[0].Width))
                number.insert(0, conversions[0].Width - number.size(), conversions[0].Zeros ? '0' : ' ');
            name += number;
            // i is set to the 'd', so the loop's increment resumes just after the conversion.
            i = conversions[0].End - 1;
        } else {
            name += pattern[i];
            // Of a "%%" only one '%' is copied; the second is skipped.
            if (pattern[i] == '%')
                ++i;  // "%%"
        }
    }
    return name;
}

TOutcome<> WriteAnimation(const TAnimation& animation, const std::string& fileName,
                          const TFrameProgress& progress)
{
    TAnimationResult result;
    // Wraps the full overload, keeping only whether it succeeded and its message.
    WriteAnimation(animation, fileName, progress, result);
    return result.Ok() ? TOutcome<>() : TOutcome<>::Failure(result.Message);
}

void WriteAnimation(const TAnimation& animation, const std::string& fileName,
                    const TFrameProgress& progress, TAnimationResult& result)
{
    // The result is reset, so a reused result carries nothing over from an earlier run.
    result = {};
    const auto written = [&]() -> TOutcome<> {
        if (animation.Frames < 1 || animation.Frames > MaxFrames)
            return TOutcome<>::Failure("an animation has from 1 to " + std::to_string(MaxFrames) + " frames");
        const TOutcome<bool> pattern = IsFramePattern(fileName);
        if (!pattern.Ok())
            return TOutcome<>::Failure(pattern.Message());
        if (!pattern.Value() && !HasExtension(fileName, ".webp"))
            return TOutcome<>::Failure("an animation is written as .webp or as numbered .png files: " + fileName);
        // Every target is checked before the first frame is drawn.
        if (TOutcome<> ready = CheckTargets(fileName, pattern.Value(), animation.Frames); !ready.Ok())
            return ready;
        if (pattern.Value())
            return WritePngFrames(animation, fileName, progress, result);
        return WriteWebP(animation, fileName, progress, result);
    }();
    // What fails once no frame has is the files: the name, the encoder or the write.
    if (!written.Ok() && result.End == TAnimationEnd::Written)
        result.End = TAnimationEnd::NotWritten;
    result.Message = written.Message();
}
