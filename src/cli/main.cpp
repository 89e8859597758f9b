#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <unistd.h>

#include "cli/commandline.h"

int main(int argc, char** argv)
{
    // A file-size limit then fails the write, which is reported and cleaned
    // up, instead of killing the program half-way through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto inError = []() -> std::string { return std::ferror(stdin) ? std::strerror(errno) : ""; };
    const TConsole console{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1, {}, inError};
    return RunCommandLine(std::vector<std::string>(argv, argv + argc), console);
}
