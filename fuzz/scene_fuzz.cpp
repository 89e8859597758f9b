// Any bytes as a scene file. A message that names the file is an outcome; a
// crash, a sanitizer report or a broken rule below is a finding. A scene that
// reads must write again, and what it writes must read back as the very same
// scene and write as the very same text: a scene saved from the panel opens
// as it was saved.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzsupport.h"
#include "scene/fields.h"
#include "scene/scenefile.h"

namespace {

const std::string FileName = "fuzz.parasurf.json";

bool SameScene(const TScene& a, const TScene& b)
{
    if (a.Title != b.Title || a.Colour != b.Colour)
        return false;
    for (const TPanelField& field : PanelFields)
        if (a.Texts.*field.Member != b.Texts.*field.Member)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TOutcome<TScene> read = ParseScene(bytes, FileName);
    if (!read.Ok()) {
        Require(read.Message().starts_with(FileName + ": ") && read.Message().size() > FileName.size() + 2);
        return 0;
    }
    // The derived y limit is never read from a scene.
    Require(read.Value().Texts.EditY2 == TPanelTexts().EditY2);

    const TOutcome<std::string> written = SceneToJson(read.Value());
    Require(written.Ok());
    const TOutcome<TScene> again = ParseScene(written.Value(), FileName);
    Require(again.Ok() && SameScene(again.Value(), read.Value()));
    const TOutcome<std::string> rewritten = SceneToJson(again.Value());
    Require(rewritten.Ok() && rewritten.Value() == written.Value());
    return 0;
}
