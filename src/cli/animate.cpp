// parasurf-cli animate: render's options, the frame count and the angle that
// turns, and the frames written as one animated WebP or numbered PNGs.
#include <charconv>
#include <ostream>

#include "files/animation.h"
#include "files/filename.h"
#include "front/passstart.h"
#include "cli/console.h"
#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/sceneargs.h"
#include "pass/errorplace.h"
#include "platform/floatfault.h"
#include "scene/fields.h"

namespace {

TOutcome<int32_t> ParseFrames(const std::string& text)
{
    int frames = 0;
    const char* end = text.data() + text.size();
    const auto [after, error] = std::from_chars(text.data(), end, frames);
    if (error != std::errc() || after != end || frames < 1 || frames > MaxFrames)
        return TOutcome<int32_t>::Failure("--frames takes a whole number from 1 to " +
                                          std::to_string(MaxFrames));
    return frames;
}

TOutcome<TTurn> ParseTurn(const std::string& text)
{
    if (text == "alpha")
        return TTurn::Alpha;
    if (text == "beta")
        return TTurn::Beta;
    if (text == "light")
        return TTurn::Light;
    return TOutcome<TTurn>::Failure("--turn takes alpha, beta or light");
}

// The animation the options ask for, or the usage problem.
TOutcome<TAnimation> ReadAnimation(const TSceneArgs& read)
{
    TAnimation animation;
    if (read.Output.empty())
        return TOutcome<TAnimation>::Failure("animate needs -o FILE");
    if (!read.FormatName.empty())
        return TOutcome<TAnimation>::Failure("animate takes no --format: it writes .webp or numbered .png files");
    const auto frames = read.Extra.find("--frames");
    if (frames == read.Extra.end())
        return TOutcome<TAnimation>::Failure("animate needs --frames N");
    const TOutcome<int32_t> count = ParseFrames(frames->second);
    if (!count.Ok())
        return TOutcome<TAnimation>::Failure(count.Message());
    animation.Frames = count.Value();
    if (const auto turn = read.Extra.find("--turn"); turn != read.Extra.end()) {
        const TOutcome<TTurn> parsed = ParseTurn(turn->second);
        if (!parsed.Ok())
            return TOutcome<TAnimation>::Failure(parsed.Message());
        animation.Turn = parsed.Value();
    }
    const TOutcome<bool> pattern = IsFramePattern(read.Output);
    if (!pattern.Ok())
        return TOutcome<TAnimation>::Failure(pattern.Message());
    if (!pattern.Value() && !HasExtension(read.Output, ".webp"))
        return TOutcome<TAnimation>::Failure("the animation file must end in .webp, or be a pattern "
                                             "such as frames/%03d.png");
    animation.Width = read.Size.Width;
    animation.Height = read.Size.Height;
    animation.Options = read.Options;
    animation.Axes = read.Axes;
    animation.Title = read.Scene.Title;
    return animation;
}

// The option of the angle that turns, as render takes it.
std::string TurnOption(TTurn turn)
{
    return std::string("--") + FieldOf(TurnedMember(turn)).Option;
}

// Under a failed frame's message: where its pass failed, as render prints it,
// then which frame it was and its turned angle, enough to draw that frame
// alone with render.
std::string FailedFrameLines(const TAnimation& animation, const TAnimationResult& result)
{
    if (result.Frame < 0)
        return {};
    std::string lines = result.Places.empty() ? std::string() : PlaceLines(result.Places.back(), animation.Panel);
    const TPanelField& turned = FieldOf(TurnedMember(animation.Turn));
    const TPanelTexts panel = FramePanel(animation.Panel, animation.Turn, result.Frame, animation.Frames);
    return lines + "in frame " + std::to_string(result.Frame) + " (frames 0 to " +
           std::to_string(animation.Frames - 1) + "), where " + TurnOption(animation.Turn) + " is " +
           panel.*turned.Member + "\n";
}

// A frame's note is printed when it differs from the last one printed: a
// turning surface mostly leaves out the same quads in every frame.
void PrintNotes(const TAnimationResult& result, const TConsole& console)
{
    const std::string* last = nullptr;
    for (const TFrameNote& note : result.Notes) {
        if (last && *last == note.Note)
            continue;
        console.Err << "parasurf-cli: frame " << note.Frame << ": " << Translated(note.Note, console.Language) << "\n";
        last = &note.Note;
    }
}

// Frames of an earlier, longer set stay beside the new ones; the user is told
// which, since a video tool reading the pattern would take them along.
void PrintLeftFrames(const TAnimationResult& result, std::ostream& err)
{
    const std::vector<std::string>& left = result.LeftFrames;
    if (left.empty())
        return;
    err << "parasurf-cli: ";
    if (left.size() == 1)
        err << "1 frame of an earlier set is left after the new ones: " << left[0] << "\n";
    else
        err << left.size() << " frames of an earlier set are left after the new ones: " << left.front()
            << " to " << left.back() << "\n";
}

} // namespace

int Animate(const std::vector<std::string>& args, const TConsole& console)
{
    std::ostream& err = console.Err;
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, console, read, {"--frames", "--turn"}); code != ExitOk)
        return code;
    TOutcome<TAnimation> asked = ReadAnimation(read);
    if (!asked.Ok())
        return Usage(err, asked.Message());
    TAnimation& animation = asked.Value();
    TDraw3D view;
    TAnimationResult result;
    TProgressLine line(console, !read.Quiet, 1.0 / animation.Frames);
    const auto progress = [&line](int32_t done, int32_t frames) {
        if (done < frames)
            line.Update("frame " + std::to_string(done + 1) + " of " + std::to_string(frames),
                        static_cast<double>(done) / frames);
        return true;
    };
    progress(0, animation.Frames);
    bool derived = false;
    try {
        TPanelTexts& panel = read.Scene.Texts;
        DeriveY2(view, panel, read.Size.Width, read.Size.Height);
        derived = true;
        animation.Panel = panel;
        WriteAnimation(animation, read.Output, progress, result);
    } catch (const FloatFault& fault) {
        line.Erase();
        err << Translated(FaultReport(fault), console.Language) << "\n"
            << (derived ? FailedFrameLines(animation, result) : PlaceLines(DerivingY2Place, read.Scene.Texts));
        return ExitFault;
    }
    line.Erase();
    PrintNotes(result, console);
    switch (result.End) {
    case TAnimationEnd::Written:
        PrintLeftFrames(result, err);
        return ExitOk;
    case TAnimationEnd::FrameFailed:
    case TAnimationEnd::Cancelled:
        err << Translated(result.Message, console.Language) << "\n" << FailedFrameLines(animation, result);
        return ExitMessage;
    case TAnimationEnd::NotWritten:
        break;
    }
    err << "parasurf-cli: " << result.Message << "\n";
    return ExitCantCreate;
}
