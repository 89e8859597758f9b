#pragma once
// Runs another program and collects what it printed.
#include <string>
#include <vector>

struct TChildResult {
    int ExitCode;        // the program's exit status; -1 when it did not exit normally
    std::string Output;  // standard output and standard error, interleaved
};

// Runs argv[0] (searched on PATH) with the arguments argv and waits for it.
TChildResult RunChild(const std::vector<std::string>& argv);
