#pragma once
// The gallery of example scenes. Its files live in the repository's
// examples/ folder and are compiled into the program, one scene a file, the
// file's name (without .parasurf.json) being the example's name.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scene/scenefile.h"

struct TExampleFile {
    const char* Name;
    std::string_view Bytes;
};

// Written by the build from examples/, in name order.
extern const TExampleFile ExampleFiles[];
extern const size_t ExampleFileCount;

struct TExample {
    std::string Name;
    TScene Scene;
};

// Every example that reads as a valid scene, in name order.
const std::vector<TExample>& Examples();
// The example of that name, or nullptr.
const TExample* FindExample(std::string_view name);
