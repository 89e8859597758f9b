#include "files/winding.h"

#include <algorithm>
#include <utility>

namespace {

using TTriangle = std::array<int32_t, 3>;

// One triangle's walk along one of its edges: the edge named by its two
// vertices, lower first, and whether the walk goes from the lower one up.
struct TEdgeUse {
    uint64_t Edge;
    int32_t Triangle;
    int8_t Side;  // the edge from corner Side to the next
    bool Upward;
};

// The triangles across each triangle's three edges, where exactly two
// triangles share the edge (-1 elsewhere), and whether that neighbour walks
// the edge the same way, so that one of the two must turn to agree; where
// the edge has one triangle or more than two, the first of its walks in
// `Uses`, which lists them edge by edge.
struct TNeighbours {
    std::vector<TEdgeUse> Uses;
    std::vector<std::array<int32_t, 3>> Across;
    std::vector<std::array<bool, 3>> SameWay;
    std::vector<std::array<int32_t, 3>> FirstUse;
};

TNeighbours Neighbours(std::span<const TTriangle> triangles)
{
    TNeighbours neighbours;
    std::vector<TEdgeUse>& uses = neighbours.Uses;
    uses.reserve(3 * triangles.size());
    for (size_t t = 0; t < triangles.size(); ++t)
        for (int8_t k = 0; k < 3; ++k) {
            const uint32_t from = static_cast<uint32_t>(triangles[t][static_cast<size_t>(k)]);
            const uint32_t to = static_cast<uint32_t>(triangles[t][static_cast<size_t>((k + 1) % 3)]);
            const uint64_t edge = (static_cast<uint64_t>(std::min(from, to)) << 32) | std::max(from, to);
            uses.push_back({edge, static_cast<int32_t>(t), k, from < to});
        }
    std::sort(uses.begin(), uses.end(), [](const TEdgeUse& a, const TEdgeUse& b) { return a.Edge < b.Edge; });
    neighbours.Across.assign(triangles.size(), {-1, -1, -1});
    neighbours.SameWay.assign(triangles.size(), {false, false, false});
    neighbours.FirstUse.assign(triangles.size(), {-1, -1, -1});
    for (size_t first = 0, end = 0; first < uses.size(); first = end) {
        for (end = first + 1; end < uses.size() && uses[end].Edge == uses[first].Edge;)
            ++end;
        if (end - first != 2) {
            for (size_t u = first; u < end; ++u)
                neighbours.FirstUse[static_cast<size_t>(uses[u].Triangle)][static_cast<size_t>(uses[u].Side)] =
                    static_cast<int32_t>(first);
            continue;
        }
        const TEdgeUse &a = uses[first], &b = uses[first + 1];
        const bool sameWay = a.Upward == b.Upward;
        neighbours.Across[static_cast<size_t>(a.Triangle)][static_cast<size_t>(a.Side)] = b.Triangle;
        neighbours.Across[static_cast<size_t>(b.Triangle)][static_cast<size_t>(b.Side)] = a.Triangle;
        neighbours.SameWay[static_cast<size_t>(a.Triangle)][static_cast<size_t>(a.Side)] = sameWay;
        neighbours.SameWay[static_cast<size_t>(b.Triangle)][static_cast<size_t>(b.Side)] = sameWay;
    }
    return neighbours;
}

// The piece of `seed`: the triangles reached through edges two triangles
// share, each marked in `turn` to agree with the seed. False where two marks
// disagree: the piece cannot be wound consistently.
bool GrowPiece(int32_t seed, const TNeighbours& neighbours, std::vector<int8_t>& turn, std::vector<int32_t>& piece)
{
    piece.assign(1, seed);
    turn[static_cast<size_t>(seed)] = 0;
    bool consistent = true;
    for (size_t at = 0; at < piece.size(); ++at) {
        const size_t t = static_cast<size_t>(piece[at]);
        for (size_t k = 0; k < 3; ++k) {
            const int32_t next = neighbours.Across[t][k];
            if (next < 0)
                continue;
            const int8_t agreeing = static_cast<int8_t>(turn[t] ^ (neighbours.SameWay[t][k] ? 1 : 0));
            int8_t& nextTurn = turn[static_cast<size_t>(next)];
            if (nextTurn < 0) {
                nextTurn = agreeing;
                piece.push_back(next);
            } else if (nextTurn != agreeing) {
                consistent = false;
            }
        }
    }
    return consistent;
}

// Whether a consistently wound piece encloses a volume: each of its edges
// walked as often one way as the other by its own triangles. An edge of one
// triangle is a border; where the surface folds onto itself (a cross-cap) an
// edge has four triangles, which may still balance.
bool Closed(const TNeighbours& neighbours, std::span<const int32_t> piece, std::span<const int8_t> turn,
            std::span<const int32_t> pieceOf)
{
    const int32_t self = pieceOf[static_cast<size_t>(piece[0])];
    for (int32_t t : piece)
        for (size_t k = 0; k < 3; ++k) {
            const int32_t first = neighbours.FirstUse[static_cast<size_t>(t)][k];
            if (first < 0)
                continue;
            int64_t balance = 0;
            for (size_t u = static_cast<size_t>(first);
                 u < neighbours.Uses.size() && neighbours.Uses[u].Edge == neighbours.Uses[static_cast<size_t>(first)].Edge;
                 ++u) {
                const size_t other = static_cast<size_t>(neighbours.Uses[u].Triangle);
                if (pieceOf[other] == self)
                    balance += neighbours.Uses[u].Upward != (turn[other] == 1) ? 1 : -1;
            }
            if (balance != 0)
                return false;
        }
    return true;
}

// Six times the volume a closed piece encloses, with the triangles `turn`
// marks taken the other way round; measured from one of its own vertices, so
// a piece far from the origin loses no digits to its distance.
long double SignedVolume(std::span<const TTriangle> triangles, std::span<const TPoint3D> vertices,
                         std::span<const int32_t> piece, std::span<const int8_t> turn)
{
    const TPoint3D& o = vertices[static_cast<size_t>(triangles[static_cast<size_t>(piece[0])][0])];
    long double volume = 0;
    for (int32_t t : piece) {
        const TTriangle& triangle = triangles[static_cast<size_t>(t)];
        const TPoint3D& a = vertices[static_cast<size_t>(triangle[0])];
        const TLongVector n = TriangleCross(a, vertices[static_cast<size_t>(triangle[1])],
                                            vertices[static_cast<size_t>(triangle[2])]);
        const long double share = (static_cast<long double>(a.X) - o.X) * n.X +
                                  (static_cast<long double>(a.Y) - o.Y) * n.Y +
                                  (static_cast<long double>(a.Z) - o.Z) * n.Z;
        volume += turn[static_cast<size_t>(t)] ? -share : share;
    }
    return volume;
}

// The triangles round one vertex, as (triangle, corner) pairs, each marked
// +1 where it agrees with the first triangle of its part of the fan and -1
// where it is turned against it: across an edge walked the other way a
// triangle agrees, across one walked the same way it is turned over. A fan is
// a small disk, orientable even on a Moebius band.
void FanSides(std::span<const TTriangle> triangles, std::span<const std::pair<int32_t, int32_t>> fan,
              std::vector<int8_t>& side, std::vector<size_t>& queue)
{
    // The corners after and before the vertex in its triangle.
    const auto near = [&](size_t e) {
        const TTriangle& t = triangles[static_cast<size_t>(fan[e].first)];
        return std::pair{t[static_cast<size_t>((fan[e].second + 1) % 3)],
                         t[static_cast<size_t>((fan[e].second + 2) % 3)]};
    };
    side.assign(fan.size(), 0);
    for (size_t seed = 0; seed < fan.size(); ++seed) {
        if (side[seed] != 0)
            continue;
        side[seed] = 1;
        queue.assign(1, seed);
        for (size_t at = 0; at < queue.size(); ++at) {
            const size_t e = queue[at];
            const auto [next, previous] = near(e);
            for (size_t f = 0; f < fan.size(); ++f) {
                if (side[f] != 0)
                    continue;
                const auto [fNext, fPrevious] = near(f);
                if (fNext == next || fPrevious == previous)
                    side[f] = static_cast<int8_t>(-side[e]);
                else if (fPrevious == next || fNext == previous)
                    side[f] = side[e];
                if (side[f] != 0)
                    queue.push_back(f);
            }
        }
    }
}

} // namespace

void WindTriangles(std::vector<TTriangle>& triangles, std::span<const TPoint3D> vertices)
{
    const TNeighbours neighbours = Neighbours(triangles);
    std::vector<int8_t> turn(triangles.size(), -1);  // -1 until its piece is met
    std::vector<int32_t> pieceOf(triangles.size(), -1);
    std::vector<int32_t> piece;
    for (size_t seed = 0; seed < triangles.size(); ++seed) {
        if (turn[seed] >= 0)
            continue;
        const bool consistent = GrowPiece(static_cast<int32_t>(seed), neighbours, turn, piece);
        for (int32_t t : piece)
            pieceOf[static_cast<size_t>(t)] = static_cast<int32_t>(seed);
        if (!consistent) {
            for (int32_t t : piece)
                turn[static_cast<size_t>(t)] = 0;
        } else if (Closed(neighbours, piece, turn, pieceOf) && SignedVolume(triangles, vertices, piece, turn) < 0) {
            for (int32_t t : piece)
                turn[static_cast<size_t>(t)] ^= 1;
        }
    }
    for (size_t t = 0; t < triangles.size(); ++t)
        if (turn[t] == 1)
            std::swap(triangles[t][1], triangles[t][2]);
}

TCornerNormals CornerNormals(std::span<const TTriangle> triangles, std::span<const TPoint3D> vertices)
{
    // The corners round each vertex, as (triangle, corner) pairs.
    std::vector<size_t> start(vertices.size() + 1, 0);
    for (const TTriangle& triangle : triangles)
        for (int32_t v : triangle)
            ++start[static_cast<size_t>(v) + 1];
    for (size_t v = 0; v < vertices.size(); ++v)
        start[v + 1] += start[v];
    std::vector<std::pair<int32_t, int32_t>> fans(start.back());
    std::vector<size_t> filled(start.begin(), start.end() - 1);
    std::vector<TLongVector> faces;
    for (size_t t = 0; t < triangles.size(); ++t) {
        const TTriangle& triangle = triangles[t];
        faces.push_back(TriangleCross(vertices[static_cast<size_t>(triangle[0])],
                                      vertices[static_cast<size_t>(triangle[1])],
                                      vertices[static_cast<size_t>(triangle[2])]));
        for (int32_t k = 0; k < 3; ++k)
            fans[filled[static_cast<size_t>(triangle[static_cast<size_t>(k)])]++] = {static_cast<int32_t>(t), k};
    }
    TCornerNormals normals;
    normals.Normals.resize(vertices.size());
    normals.Corners.resize(triangles.size());
    std::vector<int8_t> side;
    std::vector<size_t> queue;
    for (size_t v = 0; v < vertices.size(); ++v) {
        const std::span<const std::pair<int32_t, int32_t>> fan(fans.data() + start[v], start[v + 1] - start[v]);
        FanSides(triangles, fan, side, queue);
        TLongVector sum;
        for (size_t e = 0; e < fan.size(); ++e) {
            const TLongVector& n = faces[static_cast<size_t>(fan[e].first)];
            sum = {sum.X + side[e] * n.X, sum.Y + side[e] * n.Y, sum.Z + side[e] * n.Z};
        }
        const TPoint3D normal = Unit(sum);
        normals.Normals[v] = normal;
        int32_t reversed = -1;
        for (size_t e = 0; e < fan.size(); ++e) {
            if (side[e] < 0 && reversed < 0) {
                reversed = static_cast<int32_t>(normals.Normals.size());
                normals.Normals.push_back({-normal.X, -normal.Y, -normal.Z, 0});
            }
            normals.Corners[static_cast<size_t>(fan[e].first)][static_cast<size_t>(fan[e].second)] =
                side[e] > 0 ? static_cast<int32_t>(v) : reversed;
        }
    }
    return normals;
}
