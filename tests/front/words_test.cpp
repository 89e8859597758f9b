// Option and scene-key words read onto a scene and the pass's options, as
// every front reads them; and the page's link, read and written.
#include <gtest/gtest.h>

#include <algorithm>

#include "front/words.h"
#include "scene/fields.h"

namespace {

std::string Named(const std::vector<TWord>& words)
{
    std::string name;
    for (const TWord& word : words)
        name += word.Key + "=" + word.Text + " ";
    return name;
}

// Each word's value, and the pass options, size and scene it sets.
TEST(Words, EachKeyReadsItsValues)
{
    struct Case {
        std::vector<TWord> words;
        TPassOptions options;
        TPictureSize size;
        TColouring colour;
    } const cases[] = {
        {{}, {}, {500, 500}, TColouring::Sides},
        {{{"grid", "3x4"}}, {.GridR = 3, .GridS = 4}, {500, 500}, TColouring::Sides},
        {{{"grid", "1000X1"}}, {.GridR = 1000, .GridS = 1}, {500, 500}, TColouring::Sides},
        {{{"size", "8192x1"}}, {}, {8192, 1}, TColouring::Sides},
        {{{"hidden", "exact"}}, {.Hidden = THiddenSurfaces::Exact}, {500, 500}, TColouring::Sides},
        {{{"hidden", "exact"}, {"hidden", "painter"}}, {}, {500, 500}, TColouring::Sides},
        {{{"skip-undefined", ""}}, {.SkipUndefined = true}, {500, 500}, TColouring::Sides},
        {{{"skip-undefined", "1"}}, {.SkipUndefined = true}, {500, 500}, TColouring::Sides},
        {{{"skip-undefined", "1"}, {"skip-undefined", "0"}}, {}, {500, 500}, TColouring::Sides},
        {{{"antialias", "8"}}, {.Antialias = 8}, {500, 500}, TColouring::Sides},
        {{{"antialias", "4"}, {"size", "2048x10"}}, {.Antialias = 4}, {2048, 10}, TColouring::Sides},
        {{{"colour", "height"}}, {.Colour = TColouring::Height}, {500, 500}, TColouring::Height},
        {{{"colour", "s"}}, {.Colour = TColouring::S}, {500, 500}, TColouring::S},
    };
    for (const Case& c : cases) {
        TWordsRead read;
        const TOutcome<> outcome = ReadWords(c.words, read, "--");
        const std::string name = Named(c.words);
        ASSERT_TRUE(outcome.Ok()) << name << outcome.Message();
        EXPECT_EQ(read.Options.Hidden, c.options.Hidden) << name;
        EXPECT_EQ(read.Options.SkipUndefined, c.options.SkipUndefined) << name;
        EXPECT_EQ(read.Options.GridR, c.options.GridR) << name;
        EXPECT_EQ(read.Options.GridS, c.options.GridS) << name;
        EXPECT_EQ(read.Options.Antialias, c.options.Antialias) << name;
        EXPECT_EQ(read.Options.Colour, c.options.Colour) << name;
        EXPECT_EQ(read.Scene.Colour, c.colour) << name;
        EXPECT_EQ(read.Size, c.size) << name;
    }
}

// A value that is none of its key's, named as the front names the key; of
// a repeated key only the last is checked; the checks go in a fixed order.
TEST(Words, AValueThatIsNoneOfItsKeysIsTheOneProblem)
{
    struct Case {
        std::vector<TWord> words;
        const char* prefix;
        const char* message;  // nullptr: read
    } const cases[] = {
        {{{"grid", "3"}}, "--", "--grid takes RxS, each from 1 to 1000"},
        {{{"grid", "0x5"}}, "--", "--grid takes RxS, each from 1 to 1000"},
        {{{"grid", "1001x5"}}, "", "grid takes RxS, each from 1 to 1000"},
        {{{"grid", "5x1001"}}, "", "grid takes RxS, each from 1 to 1000"},
        {{{"grid", "5x5x"}}, "", "grid takes RxS, each from 1 to 1000"},
        {{{"grid", "x5"}}, "", "grid takes RxS, each from 1 to 1000"},
        {{{"grid", "4294967297x5"}}, "", "grid takes RxS, each from 1 to 1000"},
        {{{"size", "8193x1"}}, "--", "--size takes WxH, each from 1 to 8192"},
        {{{"size", "10*10"}}, "--", "--size takes WxH, each from 1 to 8192"},
        {{{"hidden", "Exact"}}, "--", "--hidden takes painter or exact"},
        {{{"antialias", "0"}}, "--", "--antialias takes a whole number from 1 (off) to 8"},
        {{{"antialias", "9"}}, "--", "--antialias takes a whole number from 1 (off) to 8"},
        {{{"antialias", "2x"}}, "--", "--antialias takes a whole number from 1 (off) to 8"},
        {{{"antialias", "2"}, {"size", "4097x1"}}, "--",
         "--antialias 2 draws the picture 2 times larger, and its larger side may be at most 8192 pixels then"},
        {{{"antialias", "2"}, {"size", "4096x1"}}, "--", nullptr},
        {{{"colour", "red"}}, "the link: ", "the link: colour takes sides, height, r or s"},
        {{{"skip-undefined", "yes"}}, "", "skip-undefined takes no value, 1 or 0"},
        {{{"grid", "x"}, {"grid", "2x2"}}, "--", nullptr},  // only the last counts
        {{{"grid", "2x2"}, {"grid", "x"}}, "--", "--grid takes RxS, each from 1 to 1000"},
        // The size first, then the grid, the hidden surfaces, the smoothing, the colouring.
        {{{"colour", "red"}, {"hidden", "x"}, {"grid", "x"}, {"size", "x"}}, "--",
         "--size takes WxH, each from 1 to 8192"},
        {{{"colour", "red"}, {"hidden", "x"}, {"grid", "x"}}, "--", "--grid takes RxS, each from 1 to 1000"},
        {{{"colour", "red"}, {"antialias", "x"}, {"hidden", "x"}}, "--", "--hidden takes painter or exact"},
        {{{"colour", "red"}, {"antialias", "x"}}, "--", "--antialias takes a whole number from 1 (off) to 8"},
        {{{"format", "png"}}, "--", "unknown key --format"},
    };
    for (const Case& c : cases) {
        TWordsRead read;
        const TOutcome<> outcome = ReadWords(c.words, read, c.prefix);
        const std::string name = Named(c.words);
        EXPECT_EQ(outcome.Ok(), c.message == nullptr) << name;
        if (c.message) {
            EXPECT_EQ(outcome.Message(), c.message) << name;
        }
    }
}

// The fields' texts and the title are taken as given, over what the read
// held; each number field read only in part is noted once, with its last
// text, in the order first given.
TEST(Words, TextsAreTakenAsGivenAndPartReadsNoted)
{
    TWordsRead read;
    read.Scene.Texts.EditX1 = "-3";  // from a scene file, say
    const std::vector<TWord> words = {
        {"r2", "x"}, {"fx", "r*2"}, {"alpha", "30deg"}, {"title", "A title"}, {"r2", "2*pi"}, {"dist", "20"},
    };
    ASSERT_TRUE(ReadWords(words, read, "--").Ok());
    EXPECT_EQ(read.Scene.Texts.EditR2, "2*pi");
    EXPECT_EQ(read.Scene.Texts.EditRovX, "r*2");
    EXPECT_EQ(read.Scene.Texts.EditAlfa, "30deg");
    EXPECT_EQ(read.Scene.Texts.EditD, "20");
    EXPECT_EQ(read.Scene.Texts.EditX1, "-3");
    EXPECT_EQ(read.Scene.Texts.EditS2, "0.3");
    EXPECT_EQ(read.Scene.Title, "A title");
    const std::vector<TPartRead> expected = {{"r2", "2*pi", "2"}, {"alpha", "30deg", "30"}};
    EXPECT_EQ(read.PartReads, expected);
    // A failure of a checked key keeps the warnings of the texts.
    TWordsRead failed;
    EXPECT_FALSE(ReadWords({{"s1", "1e"}, {"grid", "0x0"}}, failed, "--").Ok());
    EXPECT_EQ(failed.PartReads, (std::vector<TPartRead>{{"s1", "1e", "1"}}));
}

// Every field is a key; so are the options; the derived y limit is none.
TEST(Words, TheKeysAreTheFieldsAndTheOptions)
{
    for (const TPanelField& field : PanelFields)
        EXPECT_EQ(IsWordKey(field.Option), IsTypedField(field)) << field.ControlName;
    for (const char* key : {"title", "colour", "size", "grid", "hidden", "antialias", "skip-undefined", "axes"})
        EXPECT_TRUE(IsWordKey(key)) << key;
    for (const char* key : {"y2", "format", "output", "quiet", "skip", "--grid", ""})
        EXPECT_FALSE(IsWordKey(key)) << key;
    EXPECT_EQ(FlagKeys(), (std::vector<std::string>{"skip-undefined", "axes"}));
}

// The frame is a flag as skip-undefined is: set by nothing or 1, cleared by 0,
// the last given counting; a link writes it only when set, and reads it back.
TEST(Words, AxesIsAFlag)
{
    struct Case {
        std::vector<TWord> words;
        bool axes;
        const char* problem;
    } const cases[] = {
        {{}, false, nullptr},
        {{{"axes", ""}}, true, nullptr},
        {{{"axes", "1"}}, true, nullptr},
        {{{"axes", "1"}, {"axes", "0"}}, false, nullptr},
        {{{"axes", "yes"}}, false, "--axes takes no value, 1 or 0"},
    };
    for (const Case& c : cases) {
        TWordsRead read;
        const TOutcome<> outcome = ReadWords(c.words, read, "--");
        const std::string name = Named(c.words);
        EXPECT_EQ(outcome.Ok(), c.problem == nullptr) << name;
        if (c.problem) {
            EXPECT_EQ(outcome.Message(), c.problem) << name;
            continue;
        }
        EXPECT_EQ(read.Axes, c.axes) << name;
        const std::vector<TWord> written = LinkWords(read);
        EXPECT_EQ(Named(written).find("axes=1") != std::string::npos, c.axes) << name;
        const TOutcome<TWordsRead> again = ReadLinkWords(written);
        ASSERT_TRUE(again.Ok()) << name << again.Message();
        EXPECT_EQ(again.Value().Axes, c.axes) << name;
    }
}

// A link: scene keys as a scene file takes them, the rest as words, and
// what it writes reads back to the same.
TEST(Words, ALinkReadsItsSceneAndOptions)
{
    const TOutcome<TWordsRead> link = ReadLinkWords({{"fx", "r"}, {"title", "T"}, {"colour", "r"}, {"skip", "1"},
                                                    {"grid", "5x6"}, {"antialias", "2"}, {"hidden", "exact"},
                                                    {"r2", "2*pi"}});
    ASSERT_TRUE(link.Ok()) << link.Message();
    const TWordsRead& read = link.Value();
    EXPECT_EQ(read.Scene.Texts.EditRovX, "r");
    EXPECT_EQ(read.Scene.Texts.EditRovY, "sin(r)+s*cos(r/2)*sin(r)");
    EXPECT_EQ(read.Scene.Title, "T");
    EXPECT_EQ(read.Scene.Colour, TColouring::R);
    EXPECT_EQ(read.Options.Colour, TColouring::R);
    EXPECT_TRUE(read.Options.SkipUndefined);
    EXPECT_EQ(read.Options.GridR, 5);
    EXPECT_EQ(read.Options.GridS, 6);
    EXPECT_EQ(read.Options.Antialias, 2);
    EXPECT_EQ(read.Options.Hidden, THiddenSurfaces::Exact);
    EXPECT_EQ(read.PartReads, (std::vector<TPartRead>{{"r2", "2*pi", "2"}}));

    const std::vector<TWord> written = LinkWords(read);
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0].Key, "title");
    EXPECT_EQ(written[1].Key, "fx");
    const TOutcome<TWordsRead> again = ReadLinkWords(written);
    ASSERT_TRUE(again.Ok()) << again.Message();
    EXPECT_EQ(Named(LinkWords(again.Value())), Named(written));
    EXPECT_EQ(Named(std::vector<TWord>(written.end() - 5, written.end())),
              "colour=r hidden=exact skip-undefined=1 grid=5x6 antialias=2 ");
    // A grid that differs in either side is written.
    for (const char* grid : {"80x21", "81x20"}) {
        TWordsRead gridded;
        ASSERT_TRUE(ReadWords({{"grid", grid}}, gridded, "").Ok());
        EXPECT_EQ(LinkWords(gridded).back().Text, grid);
    }
    // The defaults write no option and no title.
    const std::vector<TWord> plain = LinkWords(TWordsRead());
    EXPECT_EQ(plain.size(), 15u);
    EXPECT_EQ(plain.back().Key, "s2");
}

// Further surfaces ride in a link and in the page's words as the JSON text of
// their list, beside the first surface's own title and colours; the command
// line's options are not among them.
TEST(Words, ALinkCarriesFurtherSurfaces)
{
    TWordsRead read;
    read.Scene.SurfaceTitle = "saddle";
    read.Scene.Sides.Front = {1, 2, 3};
    TSurface plane;
    plane.Title = "plane";
    plane.EditRovZ = "0";
    plane.Colour = TColouring::Height;
    read.Scene.Further = {plane, TSurface()};
    const std::vector<TWord> written = LinkWords(read);
    const std::string named = Named(written);
    EXPECT_NE(named.find("surface-title=saddle front=#010203 surfaces=[{\"title\":\"plane\""), std::string::npos)
        << named;
    for (const auto& reader : {+[](const std::vector<TWord>& words) { return ReadLinkWords(words); },
                               +[](const std::vector<TWord>& words) {
                                   TWordsRead again;
                                   const TOutcome<> taken = ReadWords(words, again, "");
                                   return taken.Ok() ? TOutcome<TWordsRead>(again)
                                                     : TOutcome<TWordsRead>::Failure(taken.Message());
                               }}) {
        const TOutcome<TWordsRead> again = reader(written);
        ASSERT_TRUE(again.Ok()) << again.Message();
        EXPECT_TRUE(SceneSurfaces(again.Value().Scene) == SceneSurfaces(read.Scene)) << named;
    }
    TWordsRead bad;
    const TOutcome<> taken = ReadWords({{"surfaces", "[{\"alpha\": \"1\"}]"}}, bad, "");
    EXPECT_EQ(taken.Message(), "surface 2: unknown key \"alpha\"");
    EXPECT_TRUE(std::find(TextKeys().begin(), TextKeys().end(), "surfaces") == TextKeys().end());
}

TEST(Words, ALinksProblemIsNamedAsTheLinks)
{
    struct Case {
        std::vector<TWord> entries;
        const char* message;
    } const cases[] = {
        {{{"y2", "1"}}, "the link: unknown key \"y2\" (y to is derived from the picture, never stored)"},
        {{{"fx", "r"}, {"nonsense", "1"}}, "the link: unknown key \"nonsense\""},
        {{{"colour", "red"}}, "the link: the colour \"red\" is not known (it is sides, height, r or s)"},
        {{{"format", "1"}}, "the link: the value of \"format\" is a string, not a whole number"},
        {{{"grid", "0x1"}}, "the link: grid takes RxS, each from 1 to 1000"},
        {{{"front", "blue"}}, "the link: the text of \"front\" is \"blue\", not a colour #rrggbb"},
        {{{"surfaces", "[{\"fx\": 1}]"}}, "the link: surface 2: the value of \"fx\" is a number, not a string"},
        {{{"fx", std::string(MaxSceneText + 1, 'r')}}, "the link: the text of \"fx\" is longer than 32767 bytes"},
    };
    for (const Case& c : cases) {
        const TOutcome<TWordsRead> link = ReadLinkWords(c.entries);
        ASSERT_FALSE(link.Ok()) << c.message;
        EXPECT_EQ(link.Message(), c.message);
    }
}

} // namespace
