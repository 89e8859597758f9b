#pragma once
// Telling a file's format by its name.
#include <string>

// Whether fileName ends in extension (".png"), letters in either case.
inline bool HasExtension(const std::string& fileName, const std::string& extension)
{
    if (fileName.size() < extension.size())
        return false;
    const size_t start = fileName.size() - extension.size();
    for (size_t i = 0; i < extension.size(); ++i) {
        char c = fileName[start + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i])
            return false;
    }
    return true;
}
