#include <iostream>

#include "cli/commandline.h"

int main(int argc, char** argv)
{
    return RunCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
