/*
 * Checks SortQuads, which orders quads by Depth, both on the global QuadStore and on any array.
 * Load fills the store with records tagged by their first index in A.X, and Order reads the tags
 * back. The tests check that order is ascending and that records stay whole and are neither lost
 * nor doubled. They also check that a range outside lo..hi is left alone, and that ties land in
 * the very places a plain exchange quicksort (ExchangeSort) gives. That placement matters because
 * the painting order follows it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
        // A fixed value in the last field of each record, so a sort that moved only part of a
        // record would show.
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
        // Both bounds are inclusive, so the last index is size - 1.
        SortQuads(0, static_cast<int32_t>(c.keys.size()) - 1);
        std::vector<int> order = Order(c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            // Each record's Depth must still be the key loaded at its tag's index, which shows the
            // key travelled with the rest of the record.
            EXPECT_EQ(QuadStore[i].Depth, c.keys[order[i]]) << c.name << ": record " << i << " split";
            EXPECT_EQ(QuadStore[i].D.W, 7) << c.name;
        }
        EXPECT_TRUE(std::is_sorted(QuadStore, QuadStore + c.keys.size(),
                                   [](const TQuad& a, const TQuad& b) { return a.Depth < b.Depth; }))
            << c.name;
        // The sorted tags must be exactly 0..n-1: a permutation of the records.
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
        // With all keys equal, the order that results depends only on how the sort swaps. For 4
        // records it first swaps 0 with 3 and 1 with 2, giving tags 3, 2, 1, 0. It then sorts 2..3
        // and 0..1, each pair swapping, which ends at 2, 3, 0, 1.
        Load(std::vector<double>(c.count, 1.0));
        SortQuads(0, static_cast<int32_t>(c.count) - 1);
        EXPECT_EQ(Order(c.count), c.expected) << c.count << " equal keys";
    }
}

TEST(SortQuads, SortsOnlyTheGivenRange)
{
    Load({9, 8, 7, 6, 5});
    SortQuads(1, 3);
    // Keys 8, 7, 6 at indices 1..3 reverse into tags 3, 2, 1. Indices 0 and 4 keep tags 0 and 4.
    EXPECT_EQ(Order(5), (std::vector<int>{0, 3, 2, 1, 4}));
}

TEST(SortQuads, FullStoreInReverseOrder)
{
    std::vector<double> keys(QuadStoreSize);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = -static_cast<double>(i);
    // Keys 0, -1, -2, and so on fill every slot of the store, which is the largest range the sort
    // can be given.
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
    // A copy made before the store is sorted, so both sorts start from the same records.
    std::vector<TQuad> heap(QuadStore, QuadStore + keys.size());
    SortQuads(0, static_cast<int32_t>(keys.size()) - 1);
    SortQuads(heap.data(), 0, static_cast<int32_t>(keys.size()) - 1);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(heap[i].A.X, QuadStore[i].A.X) << "record " << i;
}

namespace {

// The sort as it first was, exchanging whole records: the order the pass
// paints in, ties included, which every picture depends on.
void ExchangeSort(TQuad* quads, int32_t lo, int32_t hi)
{
    while (lo < hi) {
        int32_t i = lo;
        int32_t j = hi;
        // The pivot is the key in the middle of the range.
        const double pivot = quads[lo + (hi - lo) / 2].Depth;
        do {
            // The scans stop at keys equal to the pivot, so the pivot value itself bounds both
            // scans.
            while (quads[i].Depth < pivot)
                ++i;
            while (quads[j].Depth > pivot)
                --j;
            // Equal keys are swapped as well. That is what moves ties from both ends in the
            // equal-key test.
            if (i <= j) {
                std::swap(quads[i], quads[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recurses into the shorter part and loops on the longer one, which keeps the recursion
        // depth logarithmic.
        if (j - lo < hi - i) {
            if (lo < j)
                ExchangeSort(quads, lo, j);
            lo = i;
        } else {
            if (i < hi)
                ExchangeSort(quads, i, hi);
            hi = j;
        }
    }
}

} // namespace

// The sort moves keys and then each record once; the records must end
// exactly where exchanging them whole put them.
TEST(SortQuads, EndsInTheOrderOfExchangingWholeRecords)
{
    std::mt19937 random(11);
    const auto keys = [&](size_t count, int distinct) {
        std::vector<double> drawn(count);
        for (double& key : drawn)
            key = static_cast<double>(std::uniform_int_distribution<int>(0, distinct - 1)(random));
        return drawn;
    };
    // No two alike, the extremes of a Double among them: sorted by their
    // bytes, as a pass's depths mostly are.
    const auto distinct = [&](size_t count) {
        // The smallest subnormals of both signs and the largest finite magnitudes are among the
        // keys.
        std::vector<double> drawn = {5e-324, -5e-324, 1e308, -1e308, 1.0, -1.0};
        while (drawn.size() < count)
            drawn.push_back(std::uniform_real_distribution<double>(-1e6, 1e6)(random));
        std::shuffle(drawn.begin(), drawn.end(), random);
        return drawn;
    };
    // Any comparison involving NaN is false, so neither scan stops or moves on because of that
    // record. Both sorts must still place it alike.
    const std::vector<double> withNan = {3.0, 1.0, std::nan(""), 2.0, 9.0, -4.0, 8.0, 0.5, 7.0};
    struct Case {
        const char* name;
        std::vector<double> keys;
        int32_t lo, hi;
    } const cases[] = {
        {"many ties", keys(26403, 40), 0, 26402},
        {"few ties", keys(5000, 1000000), 0, 4999},
        {"two keys", keys(777, 2), 0, 776},
        {"a middle range", keys(3000, 50), 100, 2899},
        {"one record", keys(10, 3), 4, 4},
        {"two records", {3.0, 1.0, 2.0}, 1, 2},
        {"negative zero beside zero", {0.0, -0.0, 0.0, -0.0, 1.0, -0.0}, 0, 5},
        {"distinct, both signs", distinct(20000), 0, 19999},
        {"distinct, a middle range", distinct(3000), 7, 2990},
        {"distinct with a NaN", withNan, 0, 8},
    };
    for (const Case& c : cases) {
        std::vector<TQuad> sorted(c.keys.size()), expected(c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            sorted[i].A.X = static_cast<double>(i);
            // A distinct W per record, so the byte comparison below catches any record put
            // together from two others.
            sorted[i].D.W = static_cast<double>(i) * 0.5;
            sorted[i].Depth = c.keys[i];
        }
        expected = sorted;
        SortQuads(sorted.data(), c.lo, c.hi);
        ExchangeSort(expected.data(), c.lo, c.hi);
        for (size_t i = 0; i < sorted.size(); ++i)
            ASSERT_TRUE(std::memcmp(&sorted[i], &expected[i], sizeof(TQuad)) == 0) << c.name << ": record " << i;
    }
}
