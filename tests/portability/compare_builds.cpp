// Compares two builds of parasurf-cli, such as the x86-64 one and the aarch64
// one under an emulator: the same scenes must give the same picture bytes, and
// the same formulas values that differ by no more than their bound in units in
// the last place. Each build is named by its parasurf-cli.command file, one
// argument a line. Exit status 0 when everything is within bounds, 1 when not,
// 64 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "childprocess.h"
#include "comparison_cases.h"
#include "ulp.h"

namespace {

namespace fs = std::filesystem;
using TCommand = std::vector<std::string>;

TCommand ReadCommand(const char* fileName)
{
    std::ifstream file(fileName);
    TCommand command;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            command.push_back(line);
    return command;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TChildResult Run(TCommand command, const std::vector<std::string>& args)
{
    command.insert(command.end(), args.begin(), args.end());
    return RunChild(command);
}

// Renders every scene with both builds; returns how many pictures differ or
// could not be drawn.
int ComparePictures(const TCommand& first, const TCommand& second, const fs::path& dir)
{
    int differing = 0, count = 0;
    for (const TSceneCase& scene : ComparedScenes()) {
        const fs::path a = dir / ("a-" + std::string(scene.File)), b = dir / ("b-" + std::string(scene.File));
        std::vector<std::string> args = {"render", "-o", a.string()};
        args.insert(args.end(), scene.Options.begin(), scene.Options.end());
        const TChildResult ra = Run(first, args);
        args[2] = b.string();
        const TChildResult rb = Run(second, args);
        ++count;
        if (ra.ExitCode != 0 || rb.ExitCode != 0) {
            std::cout << "  scene '" << scene.Name << "' not drawn: " << ra.Output << rb.Output;
            ++differing;
        } else if (ReadBytes(a) != ReadBytes(b)) {
            std::cout << "  scene '" << scene.Name << "': pictures differ\n";
            ++differing;
        }
    }
    std::cout << "Pictures: " << count << " scenes, " << differing << " differ\n";
    return differing;
}

bool ParseValue(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && std::string(end) == "\n";
}

struct TValueTally {
    int Count = 0;
    int Texts = 0;                     // messages and faults, which must agree exactly
    std::map<uint64_t, int> ByUlps;    // values by their difference, 0 included
    int OverBound = 0;
};

// Evaluates every formula at every point with both builds; returns how many
// results differ beyond their bound.
int CompareValues(const TCommand& first, const TCommand& second)
{
    TValueTally tally;
    for (const TEvalCase& formula : ComparedFormulas()) {
        for (const TEvalPoint& point : ComparedPoints()) {
            const std::vector<std::string> args = {"eval", formula.Formula, "--r", point.R, "--s", point.S};
            const TChildResult ra = Run(first, args), rb = Run(second, args);
            const std::string where =
                std::string(formula.Formula) + " at r=" + point.R + ", s=" + point.S;
            ++tally.Count;
            double va = 0, vb = 0;
            if (ra.ExitCode == 0 && rb.ExitCode == 0 && ParseValue(ra.Output, va) && ParseValue(rb.Output, vb)) {
                const uint64_t ulps = UlpDistance(va, vb);
                ++tally.ByUlps[ulps];
                if (ulps == 0)
                    continue;
                const bool over = ulps > static_cast<uint64_t>(formula.MaxUlps);
                tally.OverBound += over;
                std::cout << "  " << where << ": " << ulps << " ulp" << (ulps == 1 ? "" : "s")
                          << (over ? " (over the bound of " + std::to_string(formula.MaxUlps) + ")" : "") << "\n";
                continue;
            }
            ++tally.Texts;
            if (ra.ExitCode != rb.ExitCode || ra.Output != rb.Output) {
                ++tally.OverBound;
                std::cout << "  " << where << ": results differ: " << ra.Output << " / " << rb.Output;
            }
        }
    }
    std::cout << "Values: " << tally.Count << " evaluations, " << tally.Texts << " of them messages or faults\n";
    for (const auto& [ulps, count] : tally.ByUlps)
        std::cout << "  " << count << " value" << (count == 1 ? "" : "s") << " " << ulps << " ulp"
                  << (ulps == 1 ? "" : "s") << " apart\n";
    std::cout << "  " << tally.OverBound << " over their bound\n";
    return tally.OverBound;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: compare_builds FIRST.command SECOND.command\n";
        return 64;
    }
    const TCommand first = ReadCommand(argv[1]), second = ReadCommand(argv[2]);
    if (first.empty() || second.empty()) {
        std::cerr << "compare_builds: cannot read " << (first.empty() ? argv[1] : argv[2]) << "\n";
        return 64;
    }
    const fs::path dir = fs::temp_directory_path() / ("parasurf-compare-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const int differingPictures = ComparePictures(first, second, dir);
    fs::remove_all(dir);
    const int differingValues = CompareValues(first, second);
    return differingPictures == 0 && differingValues == 0 ? 0 : 1;
}
