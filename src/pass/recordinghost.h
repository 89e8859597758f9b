#pragma once
// A host with no window that records what the pass asked of it: the command
// line keeps the message to print it once the pass is over; the tests, the
// benchmarks and the fuzz targets check the calls.
#include <functional>
#include <string>
#include <vector>

#include "pass/passhost.h"

class TRecordingHost : public TPassHost {
public:
    void ShowView() override { ++ShowViewCalls; }
    void RepaintNow() override { ++Repaints; }
    void ShowError(const std::string& message) override { Errors.push_back(message); }
    void ShowErrorPlace(const TErrorPlace& place) override { Places.push_back(place); }
    void ShowNote(const std::string& note) override { Notes.push_back(note); }
    bool Progress(TPassStage stage, int32_t done, int32_t total) override
    {
        return !OnProgress || OnProgress(stage, done, total);
    }

    void Sampled(TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette) override
    {
        if (OnSampled)
            OnSampled(view, quads, palette);
    }

    // Told of the sampled quads before they are painted when set (a frame).
    std::function<void(TDraw3D&, std::span<const TQuad>, const TPaletteRange&)> OnSampled;
    // Told of the pass's progress when set (the command line's progress line).
    std::function<bool(TPassStage, int32_t, int32_t)> OnProgress;

    int ShowViewCalls = 0;
    int Repaints = 0;
    std::vector<std::string> Errors;
    std::vector<TErrorPlace> Places;
    std::vector<std::string> Notes;
};
