#include "app/gallery.h"

const std::vector<TExample>& Examples()
{
    static const std::vector<TExample> examples = [] {
        std::vector<TExample> read;
        for (size_t i = 0; i < ExampleFileCount; ++i) {
            TExample example{ExampleFiles[i].Name, {}};
            // A file that does not read is left out; the gallery's tests
            // insist that none is.
            if (ParseScene(ExampleFiles[i].Bytes, example.Name, example.Scene).Ok())
                read.push_back(example);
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
