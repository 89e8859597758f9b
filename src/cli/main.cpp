#include <csignal>
#include <iostream>

#include "cli/commandline.h"

int main(int argc, char** argv)
{
    // A file-size limit then fails the write, which is reported and cleaned
    // up, instead of killing the program half-way through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    return RunCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
