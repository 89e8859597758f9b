#pragma once
// The fixed scenes and formulas that two builds of parasurf-cli are compared on.
#include <span>
#include <string>
#include <vector>

struct TSceneCase {
    const char* Name;
    const char* File;                  // picture file name; its ending picks the format
    std::vector<std::string> Options;  // render options besides -o
};

struct TEvalCase {
    const char* Formula;
    int MaxUlps;  // largest difference in units in the last place that passes
};

struct TEvalPoint {
    const char* R;
    const char* S;
};

std::span<const TSceneCase> ComparedScenes();
std::span<const TEvalCase> ComparedFormulas();
std::span<const TEvalPoint> ComparedPoints();
