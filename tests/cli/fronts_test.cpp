// The same words through the command line's options, a scene file and the
// page's request: the same texts, options, warnings, outcome and pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "clirun.h"
#include "front/passstart.h"
#include "front/words.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"
#include "support/tempfolder.h"

namespace {

constexpr int Side = 40;

// What a road ended with: its exit status as the command line gives it, the
// lines it said (warnings named without dashes, then notes or the message
// and its place), the scene as read and the picture's RGB rows.
struct TRoadEnd {
    int Code = 0;
    std::string Said;
    std::string Scene;
    std::string Pixels;
};

bool IsSceneWord(const TWord& word)
{
    return IsSceneKey(word.Key);
}

// The scene as a scene file writes it, to compare the texts read.
std::string SceneText(const TScene& scene)
{
    const TOutcome<std::string> text = SceneToJson(scene);
    return text.Ok() ? text.Value() : text.Message();
}

std::string PixelsOfPpm(const std::string& ppm)
{
    const std::string header = "P6\n" + std::to_string(Side) + " " + std::to_string(Side) + "\n255\n";
    return ppm.rfind(header, 0) == 0 ? ppm.substr(header.size()) : std::string();
}

// The page's request: the words read by the function its export calls, then
// the pass as the page runs it, on a picture of Side x Side.
TRoadEnd ThroughThePage(const std::vector<TWord>& words)
{
    TRoadEnd end;
    TWordsRead read;
    const TOutcome<> taken = ReadWords(words, read, "");
    for (const TPartRead& part : read.PartReads)
        end.Said += PartReadText(part, part.Key) + "\n";
    if (!taken.Ok()) {
        end.Code = ExitUsage;
        end.Said += taken.Message() + "\n";
        return end;
    }
    end.Scene = SceneText(read.Scene);
    TDraw3D view;
    view.SetBitmapSize(Side, Side);
    TRecordingHost host;
    try {
        TPanelTexts texts = read.Scene.Texts;
        // The page derives y to before the pass and names it when that faults.
        host.ShowErrorPlace(DerivingY2Place);
        texts.EditY2 = parasurf::SetY2(view, texts.EditX1, texts.EditX2, texts.EditY1, Side, Side);
        host.Places.clear();
        parasurf::Plocha(view, texts, host, read.Options);
    } catch (const FloatFault& fault) {
        end.Code = ExitFault;
        end.Said += FaultReport(fault) + "\n";
    }
    if (end.Code == 0 && !host.Errors.empty()) {
        end.Code = ExitMessage;
        end.Said += host.Errors.back() + "\n";
    }
    if (end.Code != 0 && !host.Places.empty())
        end.Said += PlaceText(host.Places.back()) + "\n";
    for (const std::string& note : host.Notes)
        end.Said += note + "\n";
    if (end.Code != 0)
        return end;
    for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x)
            for (int c = 2; c >= 0; --c)
                end.Pixels += static_cast<char>(view.ScanLine(y)[3 * x + c]);
    return end;
}

class Fronts : public TTempFolderTest {
protected:
    Fronts() : TTempFolderTest("parasurf-fronts-") {}

    // The command line's render and scene over the arguments; the words
    // named without their dashes, and the usage's pointer left out.
    TRoadEnd ThroughTheCommandLine(const std::vector<std::string>& args)
    {
        TRoadEnd end;
        const std::string picture = (Dir / "picture.ppm").string();
        std::filesystem::remove(picture);
        std::vector<std::string> render = {"render", "-o", picture};
        render.insert(render.end(), args.begin(), args.end());
        const TCliResult drawn = RunCliWith(render);
        end.Code = drawn.Code;
        std::istringstream lines(drawn.Err);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Try '", 0) == 0)
                continue;
            for (const char* prefix : {"parasurf-cli: --", "parasurf-cli: "})
                if (line.rfind(prefix, 0) == 0) {
                    line = line.substr(std::string(prefix).size());
                    break;
                }
            end.Said += line + "\n";
        }
        if (end.Code == ExitUsage)
            return end;
        std::vector<std::string> scene = {"scene"};
        for (size_t i = 0; i < args.size(); i += 2)
            if (args[i] == "--scene" || IsSceneKey(args[i].substr(2)))
                scene.insert(scene.end(), {args[i], args[i + 1]});
        end.Scene = RunCliWith(scene).Out;
        end.Pixels = PixelsOfPpm(ReadFile(picture));
        return end;
    }

    TRoadEnd ThroughOptions(const std::vector<TWord>& words)
    {
        std::vector<std::string> args = {"--size", std::to_string(Side) + "x" + std::to_string(Side)};
        for (const TWord& word : words) {
            args.push_back("--" + word.Key);
            if (word.Key != "skip-undefined")
                args.push_back(word.Text);
        }
        return ThroughTheCommandLine(args);
    }

    // The scene keys in a scene file, the other words as options.
    TRoadEnd ThroughASceneFile(const std::vector<TWord>& words)
    {
        const std::string file = (Dir / "scene.parasurf.json").string();
        TScene scene;
        std::vector<std::string> args = {"--scene", file, "--size", std::to_string(Side) + "x" + std::to_string(Side)};
        for (const TWord& word : words)
            if (IsSceneWord(word)) {
                EXPECT_TRUE(TakeSceneText(word.Key, word.Text, scene).Ok()) << word.Key;
            } else {
                args.push_back("--" + word.Key);
                if (word.Key != "skip-undefined")
                    args.push_back(word.Text);
            }
        std::ofstream(file) << SceneText(scene);
        return ThroughTheCommandLine(args);
    }
};

TEST_F(Fronts, TheSameWordsReadAlikeOnEveryRoad)
{
    struct Case {
        const char* name;
        std::vector<TWord> words;  // scene keys first: a scene file keeps no order of options
        int code;
        const char* said;
    } const cases[] = {
        {"plain", {}, ExitOk, ""},
        {"a fine grid", {{"grid", "30x9"}}, ExitOk, ""},
        {"numbers read in part",
         {{"alpha", "40deg"}, {"r2", "2*pi"}, {"s1", "-.3,"}},
         ExitOk,
         "alpha: read '40deg' as 40\nr2: read '2*pi' as 2\ns1: read '-.3,' as -.3\n"},
        {"a look",
         {{"title", "Look"}, {"fx", "r"}, {"fy", "s"}, {"fz", "r*s"}, {"colour", "height"}, {"hidden", "exact"},
          {"antialias", "2"}},
         ExitOk, ""},
        {"coloured by r, painted", {{"colour", "r"}, {"hidden", "painter"}, {"grid", "12x4"}}, ExitOk, ""},
        {"drawn around a pole", {{"fx", "1/r"}, {"fy", "s"}, {"fz", "r"}, {"skip-undefined", ""}}, ExitOk, nullptr},
        {"a formula message", {{"fz", "s*"}, {"beta", "20x"}}, ExitMessage, nullptr},
        {"a window that faults", {{"x1", "1e308"}, {"x2", "-1e308"}}, ExitFault, nullptr},
        {"a grid that is none", {{"r2", "3x"}, {"grid", "0x5"}}, ExitUsage,
         "r2: read '3x' as 3\ngrid takes RxS, each from 1 to 1000\n"},
        {"a colour that is none", {{"hidden", "exact"}, {"antialias", "9"}}, ExitUsage,
         "antialias takes a whole number from 1 (off) to 8\n"},
    };
    for (const Case& c : cases) {
        std::vector<TWord> words = c.words;
        words.insert(words.begin(), {"size", std::to_string(Side) + "x" + std::to_string(Side)});
        const TRoadEnd page = ThroughThePage(words);
        const TRoadEnd options = ThroughOptions(c.words);
        const TRoadEnd file = ThroughASceneFile(c.words);
        EXPECT_EQ(page.Code, c.code) << c.name << "\n" << page.Said;
        if (c.said) {
            EXPECT_EQ(page.Said, c.said) << c.name;
        }
        for (const TRoadEnd* road : {&options, &file}) {
            const char* roadName = road == &options ? " (options)" : " (scene file)";
            EXPECT_EQ(road->Code, page.Code) << c.name << roadName;
            EXPECT_EQ(road->Said, page.Said) << c.name << roadName;
            EXPECT_EQ(road->Scene, page.Scene) << c.name << roadName;
            EXPECT_EQ(road->Pixels.size(), page.Pixels.size()) << c.name << roadName;
            EXPECT_TRUE(road->Pixels == page.Pixels) << c.name << roadName;
        }
        if (c.code == ExitOk) {
            EXPECT_EQ(page.Pixels.size(), 3u * Side * Side) << c.name;
        }
    }
}

} // namespace
