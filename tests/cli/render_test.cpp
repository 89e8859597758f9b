// parasurf-cli render: the place line names what was being computed where no
// formula failed.
#include <gtest/gtest.h>

#include "clirun.h"
#include "support/tempfolder.h"

namespace {

class RenderCommand : public TTempFolderTest {
protected:
    RenderCommand() : TTempFolderTest("parasurf-render-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

TEST_F(RenderCommand, PlaceLineNamesTheDistanceFromTheEye)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } const cases[] = {
        // Every formula gives a number; the corner's squared distance overflows.
        {{"--fz", "exp(1000*r)"}, ExitFault,
         "Floating point overflow.\nin the distance from the eye at r = 0.3925, s = -0.3000\n"},
        {{"--fx", "exp(r*200)", "--hidden", "exact"}, ExitFault,
         "Floating point overflow.\nin the distance from the eye at r = 1.8055, s = -0.3000\n"},
        // A formula's own failure still names its field.
        {{"--fz", "exp(1000*r)*ln(r)"}, ExitMessage,
         "Nepřípustný argument logaritmu\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        // Drawn around, the quad is left out and the note names the distance.
        {{"--fz", "exp(1000*r)", "--skip-undefined"}, ExitOk,
         "parasurf-cli: Left out 1575 of 1680 quads; the first: Floating point overflow, "
         "in the distance from the eye at r = 0.3925, s = -0.3000\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-o", File("d.png"), "--size", "40x40"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name;
        EXPECT_EQ(result.Err, c.err) << name;
    }
}

} // namespace
