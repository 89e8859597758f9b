#include "pass/quadstore.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "pass/passoptions.h"
#include "platform/bigbuffer.h"
#include "platform/bitcast.h"

namespace {

// The store's memory, mapped when the program starts: zeros that no start-up
// code touches, so pages the passes never reach are never mapped, on a
// huge-page boundary with the advice given, so the quads of an ordinary pass
// cost one fault instead of one for every 4 KiB.
TQuad* MapQuadStore()
{
    static TBigBuffer memory(sizeof(TQuad) * QuadStoreSize);
    return reinterpret_cast<TQuad*>(memory.Data());
}

} // namespace

TQuad (&QuadStore)[QuadStoreSize] = *reinterpret_cast<TQuad(*)[QuadStoreSize]>(MapQuadStore());

namespace {

// A quad's depth and where the quad stood: what the sort exchanges instead of
// the whole record: 16 bytes against a quad's 176.
struct TSortKey {
    double Depth;
    int32_t Index;
};
static_assert(sizeof(TQuad) == 176 && sizeof(TSortKey) == 16, "the sizes the comment above gives");

// Quicksort around the middle record's key. Both scans stop on a key equal to
// the pivot, so runs of equal keys are exchanged pairwise and split in the
// middle instead of degrading. The two parts after a partition hold disjoint
// records, so the order in which they are sorted does not change the result:
// recursing into the smaller part and looping on the larger one gives the same
// array as sorting the left part first, with a recursion depth of at most
// log2 of the range.
void SortKeys(TSortKey* keys, int32_t lo, int32_t hi)
{
    while (lo < hi) {
        int32_t i = lo;
        int32_t j = hi;
        const double pivot = keys[lo + (hi - lo) / 2].Depth;
        do {
            while (keys[i].Depth < pivot)
                ++i;
            while (keys[j].Depth > pivot)
                --j;
            if (i <= j) {
                std::swap(keys[i], keys[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j)
                SortKeys(keys, lo, j);
            lo = i;
        } else {
            if (i < hi)
                SortKeys(keys, i, hi);
            hi = j;
        }
    }
}

// The unsigned image of a depth that is not a NaN, in the same order:
// negative values with every bit flipped, the others with the sign bit set.
uint64_t OrderBits(double depth)
{
    const uint64_t bits = BitCast<uint64_t>(depth);
    return (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
}

// Sorts keys by depth, byte by byte from the lowest, and tells whether the
// order is the only one there is: every depth a number and no two equal.
// Then the exchange sort would end in this very order, with a fraction of
// its comparisons, whose outcomes no branch predictor guesses. Ties are
// where the exchange sort's order is its own, and it must run.
bool SortDistinctKeys(std::vector<TSortKey>& keys, std::vector<TSortKey>& spare)
{
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const TSortKey& key : keys) {
        if (std::isnan(key.Depth))
            return false;
        const uint64_t bits = OrderBits(key.Depth);
        for (size_t b = 0; b < 8; ++b)
            ++counts[b][(bits >> (8 * b)) & 255];
    }
    spare.resize(keys.size());
    for (size_t b = 0; b < 8; ++b) {
        std::array<uint32_t, 256>& next = counts[b];
        // A byte every key shares leaves the order as it is.
        if (next[(OrderBits(keys[0].Depth) >> (8 * b)) & 255] == keys.size())
            continue;
        uint32_t sum = 0;
        for (uint32_t& count : next)
            sum += std::exchange(count, sum);
        for (const TSortKey& key : keys)
            spare[next[(OrderBits(key.Depth) >> (8 * b)) & 255]++] = key;
        keys.swap(spare);
    }
    for (size_t k = 1; k < keys.size(); ++k)
        if (keys[k - 1].Depth == keys[k].Depth)
            return false;
    return true;
}

} // namespace

void SortQuads(int32_t lo, int32_t hi)
{
    SortQuads(QuadStore, lo, hi);
}

// The exchange sort reads nothing but the depths, so on the keys it makes
// exactly the exchanges it would make on the quads; where no two depths are
// equal, the byte sort finds the same order sooner. Each quad then moves
// once, to where its key went, following the cycles of that order.
void SortQuads(TQuad* quads, int32_t lo, int32_t hi)
{
    if (lo >= hi)
        return;
    const size_t count = static_cast<size_t>(hi - lo) + 1;
    thread_local std::vector<TSortKey> keys, spare;
    const auto load = [&] {
        keys.resize(count);
        for (size_t k = 0; k < count; ++k)
            keys[k] = {quads[lo + static_cast<int32_t>(k)].Depth, lo + static_cast<int32_t>(k)};
    };
    load();
    if (!SortDistinctKeys(keys, spare)) {
        load();
        SortKeys(keys.data(), 0, static_cast<int32_t>(count) - 1);
    }
    for (int32_t start = lo; start <= hi; ++start) {
        if (keys[static_cast<size_t>(start - lo)].Index == start)
            continue;  // in place, or placed along an earlier cycle
        const TQuad held = quads[start];
        int32_t to = start;
        for (;;) {
            TSortKey& key = keys[static_cast<size_t>(to - lo)];
            const int32_t from = key.Index;
            key.Index = to;
            if (from == start) {
                quads[to] = held;
                break;
            }
            quads[to] = quads[from];
            to = from;
        }
    }
}

namespace {

// The most steps the walk along one side of a grid takes before it passes
// the upper limit. Each rounded step may fall short of the step by up to an
// ulp of the parameter, and only the step is a fixed share of the range: the
// limits are 6-byte reals, so two of them lie at least 2^12 Double ulps apart
// and an ulp is at most grid/4096 of a step. The walk then takes at most
// grid / (1 - grid/4096) steps, under grid + grid^2/3072 for every grid up to
// 1000, and one more to overshoot the limit.
size_t StepsOfASide(int32_t grid)
{
    return static_cast<size_t>(grid) + static_cast<size_t>(grid) * static_cast<size_t>(grid) / 3072 + 3;
}

} // namespace

std::span<TQuad> QuadStoreFor(int32_t gridR, int32_t gridS, size_t surfaces)
{
    if (gridR == PlainGridR && gridS == PlainGridS)
        return {QuadStore, QuadStoreSize};
    // In huge-page memory like the plain store; every quad a pass reads it
    // has written first, so a store grown for a finer grid needs no copy.
    static TBigBuffer fineStore;
    const size_t size = StepsOfASide(gridR) * StepsOfASide(gridS) * surfaces;
    if (fineStore.Size() < size * sizeof(TQuad))
        fineStore.AssignZeros(size * sizeof(TQuad));
    return {reinterpret_cast<TQuad*>(fineStore.Data()), size};
}
