#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "pass/quadstore.h"

namespace {

// Each record carries its original position in A.X so a test can tell which
// record ended where.
void Load(const std::vector<double>& keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        QuadStore[i] = TQuad{};
        QuadStore[i].A.X = static_cast<double>(i);
        QuadStore[i].D.W = 7;  // whole records travel, W included
        QuadStore[i].Depth = keys[i];
    }
}

std::vector<int> Order(size_t count)
{
    std::vector<int> order;
    for (size_t i = 0; i < count; ++i)
        order.push_back(static_cast<int>(QuadStore[i].A.X));
    return order;
}

TEST(SortQuads, OrdersEveryKindOfRangeAndKeepsWholeRecords)
{
    std::mt19937 random(42);
    std::vector<double> shuffled(2000);
    for (double& key : shuffled)
        key = std::uniform_real_distribution<double>(0, 100)(random);
    std::vector<double> ascending(1680), descending(1680), fewValues(997);
    for (size_t i = 0; i < ascending.size(); ++i) {
        ascending[i] = static_cast<double>(i);
        descending[i] = static_cast<double>(ascending.size() - i);
    }
    for (size_t i = 0; i < fewValues.size(); ++i)
        fewValues[i] = static_cast<double>(i % 3);
    struct Case {
        const char* name;
        std::vector<double> keys;
    } const cases[] = {
        {"sorted", ascending}, {"reversed", descending}, {"shuffled", shuffled},
        {"three keys", fewValues}, {"all equal", std::vector<double>(501, 5.0)},
        {"two", {2.0, 1.0}},
    };
    for (const Case& c : cases) {
        Load(c.keys);
        SortQuads(0, static_cast<int32_t>(c.keys.size()) - 1);
        std::vector<int> order = Order(c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(QuadStore[i].Depth, c.keys[order[i]]) << c.name << ": record " << i << " split";
            EXPECT_EQ(QuadStore[i].D.W, 7) << c.name;
        }
        EXPECT_TRUE(std::is_sorted(QuadStore, QuadStore + c.keys.size(),
                                   [](const TQuad& a, const TQuad& b) { return a.Depth < b.Depth; }))
            << c.name;
        std::sort(order.begin(), order.end());
        for (size_t i = 0; i < order.size(); ++i)
            ASSERT_EQ(order[i], static_cast<int>(i)) << c.name << ": a record was lost or doubled";
    }
}

TEST(SortQuads, EqualKeysAreExchangedPairwiseFromBothEnds)
{
    struct Case {
        size_t count;
        std::vector<int> expected;
    } const cases[] = {
        {1, {0}},
        {3, {2, 1, 0}},
        {4, {2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        Load(std::vector<double>(c.count, 1.0));
        SortQuads(0, static_cast<int32_t>(c.count) - 1);
        EXPECT_EQ(Order(c.count), c.expected) << c.count << " equal keys";
    }
}

TEST(SortQuads, SortsOnlyTheGivenRange)
{
    Load({9, 8, 7, 6, 5});
    SortQuads(1, 3);
    EXPECT_EQ(Order(5), (std::vector<int>{0, 3, 2, 1, 4}));
}

TEST(SortQuads, FullStoreInReverseOrder)
{
    std::vector<double> keys(QuadStoreSize);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = -static_cast<double>(i);
    Load(keys);
    SortQuads(0, QuadStoreSize - 1);
    for (int32_t i = 0; i < QuadStoreSize; ++i)
        ASSERT_EQ(QuadStore[i].Depth, -static_cast<double>(QuadStoreSize - 1 - i));
}

} // namespace

// The sort on any array walks exactly as on QuadStore: the same records end
// in the same places, equal keys included.
TEST(SortQuads, AnyArraySortsAsTheStoreDoes)
{
    std::mt19937 random(7);
    std::vector<double> keys(3001);
    for (double& key : keys)
        key = static_cast<double>(std::uniform_int_distribution<int>(0, 400)(random));
    Load(keys);
    std::vector<TQuad> heap(QuadStore, QuadStore + keys.size());
    SortQuads(0, static_cast<int32_t>(keys.size()) - 1);
    SortQuads(heap.data(), 0, static_cast<int32_t>(keys.size()) - 1);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(heap[i].A.X, QuadStore[i].A.X) << "record " << i;
}
