// A number text read only in part: what was read of it, said as each front
// names the field.
#include <gtest/gtest.h>

#include "front/numberwarning.h"
#include "scene/fields.h"

namespace {

TEST(NumberWarning, SaysWhatWasReadOfATextThatIsANumberOnlyInPart)
{
    struct Case {
        const char* key;
        const char* text;
        const char* warning;  // nullptr: none
    } const cases[] = {
        {"r2", "2*pi", "--r2: read '2*pi' as 2"},
        {"alpha", "45,5", "--alpha: read '45,5' as 45"},
        {"dist", "abc", "--dist: read 'abc' as 0"},
        {"x1", " -1.7e1x", "--x1: read ' -1.7e1x' as -1.7e1"},
        {"s1", "1e", "--s1: read '1e' as 1"},
        {"s2", "  x", "--s2: read '  x' as 0"},
        {"beta", "1e400x", "--beta: read '1e400x' as 1e400"},  // the pass reports the overflow
        {"r2", "6.28", nullptr},
        {"r2", " 6.28\t ", nullptr},  // blanks round a number are no part of it
        {"light-beta", "-.5E+2", nullptr},
        {"r1", "", nullptr},
        {"dist", "   ", nullptr},
        {"fx", "2*pi", nullptr},     // a formula is no number
        {"title", "2*pi", nullptr},  // nor is any other key
    };
    for (const Case& c : cases) {
        const auto read = PartlyRead(c.key, c.text);
        ASSERT_EQ(read.has_value(), c.warning != nullptr) << c.key << " " << c.text;
        if (c.warning) {
            EXPECT_EQ(PartReadText(*read, std::string("--") + c.key), c.warning) << c.key << " " << c.text;
            EXPECT_EQ(read->Key, c.key);
            EXPECT_EQ(read->Text, c.text);
        }
    }
}

// A scene's texts: each number field read only in part, in the table's order.
TEST(NumberWarning, PartReadsOfTextsFollowTheTable)
{
    TPanelTexts texts;
    texts.EditR2 = "2*pi";
    texts.EditAlfa = "30deg";
    texts.EditRovX = "r*";  // a formula, whatever it holds
    texts.EditY2 = "1.7x";  // derived, never typed: not named
    const std::vector<TPartRead> expected = {{"alpha", "30deg", "30"}, {"r2", "2*pi", "2"}};
    EXPECT_EQ(PartReads(texts), expected);
    EXPECT_TRUE(PartReads(TPanelTexts()).empty());
}

TEST(NumberWarning, FormulasAreNoNumberFields)
{
    struct Case {
        const char* key;
        bool number;
    } const cases[] = {
        {"fx", false}, {"fy", false}, {"fz", false},   {"title", false}, {"size", false},
        {"y2", false}, {"", false},   {"--r2", false},
        {"alpha", true}, {"beta", true}, {"dist", true}, {"light-alpha", true},
        {"light-beta", true}, {"x1", true}, {"x2", true}, {"y1", true},
        {"r1", true}, {"r2", true}, {"s1", true}, {"s2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberKey(c.key), c.number) << c.key;
}

} // namespace
