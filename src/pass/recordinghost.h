#pragma once
// A host with no window that records what the pass asked of it: the command
// line keeps the message to print it once the pass is over; the tests, the
// benchmarks and the fuzz targets check the calls.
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

    int ShowViewCalls = 0;
    int Repaints = 0;
    std::vector<std::string> Errors;
    std::vector<TErrorPlace> Places;
    std::vector<std::string> Notes;
};
