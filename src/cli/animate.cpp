// parasurf-cli animate: render's options, the frame count and the angle that
// turns, and the frames written as one animated WebP or numbered PNGs.
#include <charconv>
#include <ostream>

#include "app/animation.h"
#include "app/filename.h"
#include "cli/commandline.h"
#include "cli/renderargs.h"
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
TOutcome<TAnimation> ReadAnimation(TRenderRequest& request)
{
    TAnimation animation;
    const auto frames = request.Extra.find("--frames");
    if (frames == request.Extra.end())
        return TOutcome<TAnimation>::Failure("animate needs --frames N");
    const TOutcome<int32_t> count = ParseFrames(frames->second);
    if (!count.Ok())
        return TOutcome<TAnimation>::Failure(count.Message());
    animation.Frames = count.Value();
    if (const auto turn = request.Extra.find("--turn"); turn != request.Extra.end()) {
        const TOutcome<TTurn> parsed = ParseTurn(turn->second);
        if (!parsed.Ok())
            return TOutcome<TAnimation>::Failure(parsed.Message());
        animation.Turn = parsed.Value();
    }
    const TOutcome<bool> pattern = IsFramePattern(request.FileName);
    if (!pattern.Ok())
        return TOutcome<TAnimation>::Failure(pattern.Message());
    if (!pattern.Value() && !HasExtension(request.FileName, ".webp"))
        return TOutcome<TAnimation>::Failure("the animation file must end in .webp, or be a pattern "
                                             "such as frames/%03d.png");
    animation.Width = request.Width;
    animation.Height = request.Height;
    animation.Options = request.Options;
    return animation;
}

} // namespace

int Animate(const std::vector<std::string>& args, std::ostream& err)
{
    TOutcome<TRenderRequest> parsed = ParseRenderArgs(args, {"--frames", "--turn"});
    if (!parsed.Ok())
        return Usage(err, parsed.Message());
    TRenderRequest& request = parsed.Value();
    TOutcome<TAnimation> read = ReadAnimation(request);
    if (!read.Ok())
        return Usage(err, read.Message());
    TAnimation& animation = read.Value();
    TDraw3D view;
    TOutcome<> written;
    try {
        TPanelTexts& panel = request.Panel;
        panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1,
                                       request.Width, request.Height);
        animation.Panel = panel;
        written = WriteAnimation(animation, request.FileName);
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
