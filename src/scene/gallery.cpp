#include "scene/gallery.h"

const std::vector<TExample>& Examples()
{
    static const std::vector<TExample> examples = [] {
        std::vector<TExample> read;
        for (size_t i = 0; i < ExampleFileCount; ++i) {
            // A file that does not read is left out; the gallery's tests
            // insist that none is.
            const TOutcome<TScene> scene = ParseScene(ExampleFiles[i].Bytes, ExampleFiles[i].Name);
            if (scene.Ok())
                read.push_back({ExampleFiles[i].Name, scene.Value()});
        }
        return read;
    }();
    return examples;
}

const TExample* FindExample(std::string_view name)
{
    for (const TExample& example : Examples())
        if (example.Name == name)
            return &example;
    return nullptr;
}
