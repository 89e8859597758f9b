#include "app/quadstore.h"

#include <utility>
#include <vector>

#include "app/passoptions.h"

// Zeros that the loader provides: no start-up code touches the 6.8 MB, so
// pages the passes never reach are never mapped.
constinit TQuad QuadStore[QuadStoreSize];

// Quicksort around the middle record's key. Both scans stop on a key equal to
// the pivot, so runs of equal keys are exchanged pairwise and split in the
// middle instead of degrading. The two parts after a partition hold disjoint
// records, so the order in which they are sorted does not change the result:
// recursing into the smaller part and looping on the larger one gives the same
// array as sorting the left part first, with a recursion depth of at most
// log2 of the range.
void SortQuads(int32_t lo, int32_t hi)
{
    SortQuads(QuadStore, lo, hi);
}

void SortQuads(TQuad* quads, int32_t lo, int32_t hi)
{
    while (lo < hi) {
        int32_t i = lo;
        int32_t j = hi;
        const double pivot = quads[lo + (hi - lo) / 2].Depth;
        do {
            while (quads[i].Depth < pivot)
                ++i;
            while (quads[j].Depth > pivot)
                --j;
            if (i <= j) {
                std::swap(quads[i], quads[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j)
                SortQuads(quads, lo, j);
            lo = i;
        } else {
            if (i < hi)
                SortQuads(quads, i, hi);
            hi = j;
        }
    }
}

std::span<TQuad> QuadStoreFor(int32_t gridR, int32_t gridS)
{
    if (gridR == PlainGridR && gridS == PlainGridS)
        return {QuadStore, QuadStoreSize};
    static std::vector<TQuad> fineStore;
    const size_t size = static_cast<size_t>(gridR + 2) * static_cast<size_t>(gridS + 2);
    if (fineStore.size() < size)
        fineStore.resize(size);
    return {fineStore.data(), size};
}
