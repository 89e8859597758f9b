// --scene: a scene file read, or refused with the reason and its status, and
// nothing drawn.
#include <gtest/gtest.h>

#include <fstream>

#include "clifiles.h"
#include "clirun.h"

namespace {

TEST_F(CommandLineFiles, BadSceneFilesAreReportedAndDrawNothing)
{
    std::ofstream(File("array.json")) << "[]";
    std::ofstream(File("broken.json")) << "{\"fx\": ";
    struct Case { std::string scene; int code; std::string err; } const cases[] = {
        {File("missing.json"), ExitNoInput, "parasurf-cli: cannot read " + File("missing.json") + ": No such file"},
        {Dir.string(), ExitNoInput, "parasurf-cli: cannot read " + Dir.string() + ": it is a directory"},
        {File("array.json"), ExitDataErr, "parasurf-cli: " + File("array.json") + ": not a scene"},
        {File("broken.json"), ExitDataErr, "parasurf-cli: " + File("broken.json") + ": not JSON at byte 8"},
    };
    for (const Case& c : cases)
        for (const char* command : {"render", "scene"}) {
            const TCliResult result = RunCliWith({command, "--scene", c.scene, "-o", File("out.png")});
            EXPECT_EQ(result.Code, c.code) << command << " " << c.scene;
            EXPECT_EQ(result.Err.rfind(c.err, 0), 0u) << command << " " << result.Err;
            EXPECT_FALSE(std::filesystem::exists(File("out.png"))) << command << " " << c.scene;
        }
}

// The scene file's size limit as the command line meets it: a scene of
// exactly 1 MiB is read, one byte more is not a valid scene (65).
TEST_F(CommandLineFiles, ASceneOfExactlyTheSizeLimitIsReadAndOneByteMoreIsRefused)
{
    const std::string start = "{\"fz\": \"r*s\"";
    struct Case {
        const char* name;
        size_t size;
        int code;
    } const cases[] = {
        {"limit.json", 1 << 20, ExitOk},
        {"over.json", (1 << 20) + 1, ExitDataErr},
    };
    for (const Case& c : cases) {
        std::ofstream(File(c.name), std::ios::binary) << start << std::string(c.size - start.size() - 1, '\n') << "}";
        ASSERT_EQ(std::filesystem::file_size(File(c.name)), c.size) << c.name;
        const TCliResult result = RunCliWith({"scene", "--scene", File(c.name)});
        EXPECT_EQ(result.Code, c.code) << c.name << ": " << result.Err;
        if (c.code == ExitOk)
            EXPECT_NE(result.Out.find("\"fz\": \"r*s\""), std::string::npos) << result.Out;
        else
            EXPECT_EQ(result.Err, "parasurf-cli: " + File(c.name) + ": larger than 1 MiB (1048577 bytes)\n");
    }
}
// Standard input that cannot be read (a folder, a closed descriptor) is a
// scene that could not be read, not one that is no JSON.
TEST(SceneArgs, StandardInputThatCannotBeReadExits66)
{
    TCliConsole console;
    console.InError = "Is a directory";
    const TCliResult result = RunCliWith({"render", "-o", "x.png", "--scene", "-"}, console);
    EXPECT_EQ(result.Code, ExitNoInput);
    EXPECT_EQ(result.Err, "parasurf-cli: cannot read standard input: Is a directory\n");
    // Empty is read, and is no scene.
    EXPECT_EQ(RunCliWith({"scene", "--scene", "-"}).Code, ExitDataErr);
}

} // namespace
