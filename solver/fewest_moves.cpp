#include "solver/fewest_moves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// Why the search is exact.
//
// Corners are numbered 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right (3 - q is the
// corner opposite q), and a set of corners is a 4-bit mask. The effects of one face are 15
// amounts a(S), S a non-empty mask. Each turns the corners of S, and that face's centre and every
// edge next to a corner of S. With the subset sums z(T) = sum of a(S) over S within T (a
// one-to-one change of variables, undone by the Moebius transform) the face produces
//   centre:                  z(1111)
//   edge next to corners P:  z(1111) - z(the other two corners)
//   corner q:                z(1111) - z(all corners but q)
// So the position fixes, for each face, z(1111) and z of the four side pairs. The corners fix
// only the sums of both faces' z(all but q), so the four "triples" t(q) = z(all but q) of the
// upper face are free and the lower face's follow. Also free in each face: the singles z(q) and
// the two diagonal pairs. Every solution is one choice of these 16 free hours and back.
//
// Written in the free hours, a face's count of non-zero amounts splits exactly into
//   M(phi, psi)                          singles, side pairs and diagonals,
//   + #{q : t(q) != phi(q)}              the four triples,
//   + [t(0) + t(1) + t(2) + t(3) != psi] the whole set,
// where (phi, psi) is an affine function of the singles and diagonals with twelve of them behind
// each value, and M the least count among those twelve (the side pairs' share is the same for
// all twelve; the rest, a table of 12^5 entries, does not depend on the position). The least
// count for every t is then min over phi of M(phi, psi) + Hamming(t, phi): relaxing each of the
// four coordinates once gives it exactly, because the Hamming distance is a sum of one term per
// coordinate. Finally the par is the minimum over all 12^4 upper triples of both faces' least
// counts. Nothing is cut off, so the result is the true minimum.

namespace {

constexpr int TripleSpan = 12 * 12 * 12 * 12;
// A key is (u0, u1, u2, u3, psi'); each u's twelve psi' take a row of 16 bytes, the last four
// filler that no count reaches, so that every relaxation works on whole 16-byte lines.
constexpr int RowSize = 16;
constexpr int KeySpan = TripleSpan * RowSize;
constexpr uint8_t Filler = 100;
constexpr int FullSet = 15;

constexpr int Hour(int value) { return (value % 12 + 12) % 12; }

// (a + b) mod 12 for sums of up to four hours, without a division.
struct HourTable {
    std::array<uint8_t, 48> mod{};
    constexpr HourTable()
    {
        for (int n = 0; n < 48; ++n)
            mod[size_t(n)] = uint8_t(n % 12);
    }
    constexpr int operator()(int sum) const { return mod[size_t(sum)]; }
};
constexpr HourTable Sum12;

// Index of (u0, u1, u2, u3) among TripleSpan; its row of keys starts at RowSize times that.
constexpr int TripleIndex(const std::array<int, 4>& u)
{
    return ((u[0] * 12 + u[1]) * 12 + u[2]) * 12 + u[3];
}

// The stride of coordinate k of a key index.
constexpr int KeyStride(int k)
{
    int stride = RowSize;
    for (int n = k; n < 3; ++n)
        stride *= 12;
    return stride;
}

struct Corner {
    int col;
    int row;
};
constexpr std::array<Corner, 4> Corners{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

// The side pairs of corners (top, bottom, left, right) and the edge dial next to the other two.
struct Side {
    int first;
    int second;
    int edgeCol;
    int edgeRow;
};
constexpr std::array<Side, 4> Sides{{{0, 1, 0, 1}, {2, 3, 0, -1}, {0, 2, 1, 0}, {1, 3, -1, 0}}};

// The two sides that meet at each corner.
constexpr std::array<std::array<int, 2>, 4> SidesAt{{{0, 2}, {0, 3}, {1, 2}, {1, 3}}};

// Non-zero amounts among a diagonal's own amount d and its two singles d - a and d - b.
constexpr int DiagonalCount(int d, int a, int b) { return (d != 0) + (d != a) + (d != b); }

// Singles and diagonals of key (u, psi') when the diagonal through corners 0 and 3 has amount
// d0; the other has d1 = psi' - d0, and the singles are
// z(0) = d1 - u3, z(3) = d1 - u0, z(1) = d0 - u2, z(2) = d0 - u1.
int DiagonalsCount(const std::array<int, 4>& u, int psi, int d0)
{
    return DiagonalCount(d0, u[2], u[1]) + DiagonalCount(Hour(psi - d0), u[3], u[0]);
}

// The d0 of the least DiagonalsCount.
int BestDiagonal(const std::array<int, 4>& u, int psi)
{
    int best = 0;
    for (int d0 = 1; d0 < 12; ++d0)
        if (DiagonalsCount(u, psi, d0) < DiagonalsCount(u, psi, best))
            best = d0;
    return best;
}

// For every key, the least count of singles and diagonals plus the four side pairs, as if none
// of them were zero; Filler in the unused bytes. The same for every position; built on first
// use, so that the game's start-up does not pay for it.
const std::vector<uint8_t>& SinglesAndDiagonals()
{
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> counts(KeySpan, Filler);
        std::array<int, 4> u{};
        uint8_t* row = counts.data();
        for (u[0] = 0; u[0] < 12; ++u[0])
            for (u[1] = 0; u[1] < 12; ++u[1])
                for (u[2] = 0; u[2] < 12; ++u[2])
                    for (u[3] = 0; u[3] < 12; ++u[3], row += RowSize)
                        for (int psi = 0; psi < 12; ++psi)
                            row[psi] = uint8_t(DiagonalsCount(u, psi, BestDiagonal(u, psi)) + 4);
        return counts;
    }();
    return table;
}

// One face's share of a position: what it must produce, and the least count of its effects for
// every choice of its triples.
struct FacePlan {
    int centre = 0;
    std::array<int, 4> side{};   // z of each side pair
    std::array<int, 4> offset{}; // phi(q) = offset[q] + u[q]
    int psiOffset = 0;           // psi = psiOffset + psi'
    std::vector<uint8_t> relaxed;       // min over phi of M(phi, psi') + Hamming(u, phi)
    std::vector<uint8_t> bestByTriples; // over t, TripleSpan entries
};

// The side pairs' share of a key: side pair {a, b} has amount
// z(side) - z(a) - z(b) = z(side) - psi' + u[3 - a] + u[3 - b], zero for exactly one psi'.
std::array<int, 4> SideZeros(const FacePlan& face, const std::array<int, 4>& u)
{
    std::array<int, 4> zeroAt{};
    for (int s = 0; s < 4; ++s)
        zeroAt[s] = Sum12(face.side[s] + u[3 - Sides[s].first] + u[3 - Sides[s].second]);
    return zeroAt;
}

// The lesser of two counts, written so that the loops below compile to vector instructions
// (std::min's reference result keeps the compiler from it).
constexpr uint8_t Least(uint8_t a, uint8_t b) { return a < b ? a : b; }

// Replaces each entry by the least of it and one more than the least along coordinate k.
template <int Stride>
void RelaxAlong(uint8_t* table)
{
    for (int base = 0; base < KeySpan; base += 12 * Stride) {
        std::array<uint8_t, Stride> low;
        low.fill(Filler);
        for (int v = 0; v < 12; ++v) {
            const uint8_t* line = table + base + v * Stride;
            for (int o = 0; o < Stride; ++o)
                low[o] = Least(line[o], low[o]);
        }
        for (int o = 0; o < Stride; ++o)
            ++low[o];
        for (int v = 0; v < 12; ++v) {
            uint8_t* line = table + base + v * Stride;
            for (int o = 0; o < Stride; ++o)
                line[o] = Least(line[o], low[o]);
        }
    }
}

// need(col, row) is the hours this face's hand of a non-corner dial still has to turn. The
// plan's tables are overwritten in place.
template <typename Need>
void PlanFace(Need need, FacePlan& face)
{
    face.centre = need(0, 0);
    for (int s = 0; s < 4; ++s)
        face.side[s] = Hour(face.centre - need(Sides[s].edgeCol, Sides[s].edgeRow));
    face.psiOffset = face.centre;
    for (int s = 0; s < 4; ++s)
        face.psiOffset += face.side[s];
    face.psiOffset = Hour(face.psiOffset);
    for (int q = 0; q < 4; ++q)
        face.offset[q] = Hour(face.side[SidesAt[3 - q][0]] + face.side[SidesAt[3 - q][1]]);

    // M for every key, then min over phi of M(phi, psi') + Hamming(u, phi) in place. The side
    // pairs' zeros (see SideZeros) are summed up loop by loop.
    face.relaxed = SinglesAndDiagonals();
    uint8_t* row = face.relaxed.data();
    for (int u0 = 0; u0 < 12; ++u0)
        for (int u1 = 0; u1 < 12; ++u1) {
            const int bottom = Sum12(face.side[1] + u0 + u1);
            for (int u2 = 0; u2 < 12; ++u2) {
                const int right = Sum12(face.side[3] + u0 + u2);
                for (int u3 = 0; u3 < 12; ++u3, row += RowSize) {
                    --row[Sum12(face.side[0] + u2 + u3)];
                    --row[bottom];
                    --row[Sum12(face.side[2] + u1 + u3)];
                    --row[right];
                }
            }
        }
    RelaxAlong<KeyStride(0)>(face.relaxed.data());
    RelaxAlong<KeyStride(1)>(face.relaxed.data());
    RelaxAlong<KeyStride(2)>(face.relaxed.data());
    RelaxAlong<KeyStride(3)>(face.relaxed.data());

    // The whole set's amount is zero when psi matches the triples' sum; any psi costs one more.
    face.bestByTriples.resize(TripleSpan);
    std::array<int, 4> t{};
    uint8_t* best = face.bestByTriples.data();
    for (t[0] = 0; t[0] < 12; ++t[0])
        for (t[1] = 0; t[1] < 12; ++t[1])
            for (t[2] = 0; t[2] < 12; ++t[2])
                for (t[3] = 0; t[3] < 12; ++t[3], ++best) {
                    std::array<int, 4> shifted{};
                    for (int q = 0; q < 4; ++q)
                        shifted[q] = Sum12(t[q] + 12 - face.offset[q]);
                    const uint8_t* counts = face.relaxed.data() + TripleIndex(shifted) * RowSize;
                    const int whole = Sum12(Sum12(t[0] + t[1] + t[2]) + t[3] + 12 - face.psiOffset);
                    uint8_t cheapest = Filler;
                    for (int psi = 0; psi < RowSize; ++psi)
                        cheapest = Least(counts[psi], cheapest);
                    *best = std::min<uint8_t>(counts[whole], uint8_t(cheapest + 1));
                }
}

// The 15 amounts (index = mask) of a face's effects for triples t, with the least count.
std::array<int, 16> FaceAmounts(const FacePlan& face, const std::array<int, 4>& t)
{
    std::array<int, 4> target{};
    for (int q = 0; q < 4; ++q)
        target[q] = Hour(t[q] - face.offset[q]);
    const int whole = Hour(t[0] + t[1] + t[2] + t[3] - face.psiOffset);
    const int value = face.bestByTriples[size_t(TripleIndex(t))];

    // A key (u, psi') with M(u, psi') + Hamming(u, target) + [psi' != whole] == value, trying
    // the triples to leave unmatched in order of their number, so that it is found early.
    const bool anyWhole = face.relaxed[size_t(TripleIndex(target) * RowSize + whole)] != value;
    const uint8_t* diagonals = SinglesAndDiagonals().data();
    std::array<int, 4> u{};
    int psi = -1;
    for (int unmatched = 0; unmatched <= 4 && psi < 0; ++unmatched)
        for (int subset = 0; subset < 16 && psi < 0; ++subset) {
            if (std::popcount(unsigned(subset)) != unmatched)
                continue;
            int combinations = 1;
            for (int n = 0; n < unmatched; ++n)
                combinations *= 11;
            for (int c = 0; c < combinations && psi < 0; ++c) {
                std::array<int, 4> candidate = target;
                int rest = c;
                for (int q = 0; q < 4; ++q)
                    if (subset >> q & 1) {
                        candidate[q] = Hour(target[q] + 1 + rest % 11);
                        rest /= 11;
                    }
                const std::array<int, 4> zeros = SideZeros(face, candidate);
                const uint8_t* counts = diagonals + TripleIndex(candidate) * RowSize;
                for (int p = 0; p < 12 && psi < 0; ++p) {
                    if (!anyWhole && p != whole)
                        continue;
                    int count = counts[p] + unmatched + anyWhole;
                    for (const int zero : zeros)
                        count -= zero == p;
                    if (count == value) {
                        u = candidate;
                        psi = p;
                    }
                }
            }
        }

    const int d0 = BestDiagonal(u, psi);
    const int d1 = Hour(psi - d0);
    std::array<int, 16> z{};
    z[1] = Hour(d1 - u[3]);
    z[8] = Hour(d1 - u[0]);
    z[2] = Hour(d0 - u[2]);
    z[4] = Hour(d0 - u[1]);
    z[1 | 8] = Hour(d0 + z[1] + z[8]);
    z[2 | 4] = Hour(d1 + z[2] + z[4]);
    for (int s = 0; s < 4; ++s)
        z[(1 << Sides[s].first) | (1 << Sides[s].second)] = face.side[s];
    for (int q = 0; q < 4; ++q)
        z[FullSet ^ (1 << q)] = t[q];
    z[FullSet] = face.centre;

    // Moebius transform: subset sums back to amounts.
    for (int bit = 1; bit < 16; bit <<= 1)
        for (int mask = 1; mask < 16; ++mask)
            if (mask & bit)
                z[mask] = Hour(z[mask] - z[mask ^ bit]);
    return z;
}

void AddMoves(const std::array<int, 16>& amounts, bool upperFace, std::vector<FewestMove>& moves)
{
    for (int mask = 1; mask < 16; ++mask) {
        if (amounts[mask] == 0)
            continue;
        const auto pinUp = [&](int q) { return bool(mask >> q & 1) == upperFace; };
        int corner = 0;
        while (!(mask >> corner & 1))
            ++corner;
        moves.push_back({{pinUp(0), pinUp(1), pinUp(2), pinUp(3)},
                         Corners[corner].col,
                         Corners[corner].row,
                         amounts[mask]});
    }
}

} // namespace

std::vector<FewestMove> SolveFewestMoves(const PositionHands& hands)
{
    const auto need = [&](int col, int row, int hand) {
        return Hour(-hands[DialIndex(col, row)][hand]);
    };
    // Kept from call to call, so that a call allocates nothing and touches no new memory.
    thread_local FacePlan upper;
    thread_local FacePlan lower;
    PlanFace([&](int col, int row) { return need(col, row, 0); }, upper);
    PlanFace([&](int col, int row) { return need(col, row, 1); }, lower);

    // Corner q turns by both faces' z(1111) - t(q): the lower triples are sum[q] - t(q).
    std::array<int, 4> sum{};
    for (int q = 0; q < 4; ++q)
        sum[q] = Hour(upper.centre + lower.centre - need(Corners[q].col, Corners[q].row, 0));

    int best = 255;
    std::array<int, 4> bestTriples{};
    std::array<int, 4> t{};
    for (t[0] = 0; t[0] < 12; ++t[0])
        for (t[1] = 0; t[1] < 12; ++t[1])
            for (t[2] = 0; t[2] < 12; ++t[2])
                for (t[3] = 0; t[3] < 12; ++t[3]) {
                    const std::array<int, 4> rest{Sum12(sum[0] + 12 - t[0]), Sum12(sum[1] + 12 - t[1]),
                                                  Sum12(sum[2] + 12 - t[2]), Sum12(sum[3] + 12 - t[3])};
                    const int count = upper.bestByTriples[TripleIndex(t)] +
                                      lower.bestByTriples[TripleIndex(rest)];
                    if (count < best) {
                        best = count;
                        bestTriples = t;
                    }
                }

    std::array<int, 4> lowerTriples{};
    for (int q = 0; q < 4; ++q)
        lowerTriples[q] = Hour(sum[q] - bestTriples[q]);
    std::vector<FewestMove> moves;
    AddMoves(FaceAmounts(upper, bestTriples), true, moves);
    AddMoves(FaceAmounts(lower, lowerTriples), false, moves);
    return moves;
}

std::string FewestMoveText(const FewestMove& move)
{
    std::string text;
    for (bool up : {move.pins.topLeft, move.pins.topRight, move.pins.bottomLeft, move.pins.bottomRight})
        text += up ? 'U' : 'D';
    text += char('0' + KeypadDigit(move.col, move.row));
    text += '+';
    text += std::to_string(move.hours);
    return text;
}
