// parasurf-cli animate: render's options, the frame count and the angle that
// turns, and the frames written as one animated WebP or numbered PNGs.
#include <charconv>
#include <ostream>

#include "files/animation.h"
#include "files/filename.h"
#include "cli/commandline.h"
#include "cli/sceneargs.h"
#include "platform/floatfault.h"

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
    return animation;
}

} // namespace

int Animate(const std::vector<std::string>& args, std::ostream& err)
{
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, err, read, {"--frames", "--turn"}); code != ExitOk)
        return code;
    TOutcome<TAnimation> asked = ReadAnimation(read);
    if (!asked.Ok())
        return Usage(err, asked.Message());
    TAnimation& animation = asked.Value();
    TDraw3D view;
    TOutcome<> written;
    try {
        TPanelTexts& panel = read.Scene.Texts;
        panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1,
                                       read.Size.Width, read.Size.Height);
        animation.Panel = panel;
        written = WriteAnimation(animation, read.Output);
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n";
        return ExitFault;
    }
    if (!written.Ok()) {
        // Only writing the files fails with a sentence that names one.
        const bool cannotWrite = written.Message().rfind("cannot write ", 0) == 0;
        err << (cannotWrite ? "parasurf-cli: " : "") << written.Message() << "\n";
        return cannotWrite ? ExitCantCreate : ExitMessage;
    }
    return ExitOk;
}
