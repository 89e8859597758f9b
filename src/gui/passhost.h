#pragma once
// What the surface pass sees of the desktop program. The pass runs on a
// worker thread and paints a surface of its own; this host hands what the
// windows should show over to their thread. How the pass ended, its message
// and where, comes back to whoever ran it as the pass's outcome.
#include <functional>
#include <string>

#include "files/pictureframe.h"
#include "pass/pass.h"
#include "gui/errorbox.h"

class QObject;
class TPassProgress;
class TViewWindow;

// Turns the pass's place into what the error box shows and focuses.
using TPlaceLocator = std::function<TErrorBoxPlace(const TErrorPlace&)>;

class TWindowHost final : public TPassHost {
public:
    // Growing: the picture repaints after every hundredth quad, as Start
    // shows it. Otherwise the screen holds the last frame until whoever ran
    // the pass shows the finished one. Calls for the windows go through
    // mailbox, an object of the windows' thread; they are dropped there when
    // currentSerial, read on that thread, no longer equals serial.
    TWindowHost(QObject& mailbox, TViewWindow& view, const TDraw3D& surface, bool growing,
                TPassProgress& progress, const int32_t& currentSerial, int32_t serial)
        : Mailbox(mailbox), View(view), Surface(surface), Growing(growing), Busy(progress),
          CurrentSerial(currentSerial), Serial(serial) {}
    void ShowView() override;
    void RepaintNow() override;
    // The outcome carries the message to whoever ran the pass, who shows it
    // once the screen is up to date.
    void ShowError(const std::string& /*message*/) override {}
    bool Progress(TPassStage stage, int32_t done, int32_t total) override;
    // Shown along the bottom of the view at once: not an error.
    void ShowNote(const std::string& note) override;
    // The frame, when the pass draws one, is made from the quads and its
    // far side drawn before them.
    void Sampled(TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette) override
    {
        if (Frame)
            Frame->Sampled(view, quads, palette);
    }

    TPictureFrame* Frame = nullptr;

private:
    QObject& Mailbox;
    TViewWindow& View;
    const TDraw3D& Surface;
    bool Growing;
    TPassProgress& Busy;
    const int32_t& CurrentSerial;
    int32_t Serial;
};
