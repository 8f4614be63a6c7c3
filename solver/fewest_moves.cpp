#include "solver/fewest_moves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zentu {

// Why the result is exact.
//
// Corners are numbered 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right (3 - q is the
// corner opposite q), and a set of corners is a 4-bit mask. The effects of one face are 15
// amounts a(S), S a non-empty mask; a(S) turns the corners of S, and that face's hands of the
// centre and of every edge dial next to a corner of S. With the subset sums
// z(T) = sum of a(S) over S within T (one to one: the Moebius transform gives the a back) the
// face turns
//   the centre                       by z(1111),
//   the edge next to the corners P   by z(1111) - z(the other two corners),
//   corner q                         by z(1111) - z(all corners but q).
// So the position fixes each face's z(1111) and z of its four side pairs; the corners fix only
// the sums of both faces' triples t(q) = z(all corners but q), so the upper face's four triples
// are free and the lower face's follow. Free as well in each face: the four singles and the two
// diagonal pairs. Solutions and choices of these 16 hours correspond one to one.
//
// In these hours a face's number of non-zero amounts is exactly
//   M(phi, psi)                           singles, side pairs and diagonals,
//   + #{q : t(q) != phi(q)}               the four triples,
//   + [t(0) + t(1) + t(2) + t(3) != psi]  the whole set,
// where (phi, psi) is an affine function of the singles and diagonals with twelve of them behind
// each value, and M is the least count among those twelve: the side pairs' share is the same for
// all twelve, and the rest, a table of 12^5 entries, is the same for every position. The least
// over phi and psi of M(phi, psi) + Hamming(t, phi), with the set of psi that reach it, comes
// from relaxing each of the four coordinates of phi once, keeping with each count every psi
// that reaches it: exact, because the Hamming distance is a sum of one term per coordinate.
// The whole set then costs nothing when the psi that matches t is in that set and one more
// otherwise. The par is the least sum of both faces' counts over all 12^4 upper triples. Every
// step is an exact minimum over everything; no solution is passed over.

namespace {

constexpr int TripleSpan = 12 * 12 * 12 * 12;
// A key is (u0, u1, u2, u3, psi'). Tables of keys give each u a row of 16 entries, the last four
// filler above any count, so that a row is one vector of the processor.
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

// The stride of coordinate k of a triple index.
constexpr int TripleStride(int k)
{
    int stride = 1;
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
// of them were zero. The same for every position; built on first use, so that the game's
// start-up does not pay for it.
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
    // Over u, TripleSpan entries: the least over phi and psi' of M(phi, psi') + Hamming(u, phi)
    // (see Reach) and the set of psi' with which it is reached.
    std::vector<uint32_t> reach;
    std::vector<uint8_t> bestByTriples; // over t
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

// A row of counts as two words of eight bytes each (byte n of word w is the count of psi'
// 8w + n), worked on eight bytes at a time. Every byte stays below 128, so that no operation
// carries from one byte into the next.
struct CountRow {
    static constexpr uint64_t Ones = 0x0101010101010101;
    static constexpr uint64_t Highs = 0x8080808080808080;
    static constexpr uint64_t Lows = 0x7F7F7F7F7F7F7F7F;
    std::array<uint64_t, 2> words{};

    explicit CountRow(const uint8_t* row) { std::memcpy(words.data(), row, RowSize); }
    void Decrement(int psi) { words[size_t(psi >> 3)] -= uint64_t(1) << (8 * (psi & 7)); }

    // The lesser byte of a and b in each place.
    static uint64_t Lesser(uint64_t a, uint64_t b)
    {
        const uint64_t aNotBelow = ((((a | Highs) - b) & Highs) >> 7) * 0xFF;
        return (b & aNotBelow) | (a & ~aNotBelow);
    }
    uint8_t Least() const
    {
        uint64_t least = Lesser(words[0], words[1]);
        least = Lesser(least, least >> 32);
        least = Lesser(least, least >> 16);
        return uint8_t(Lesser(least, least >> 8) & 0xFF);
    }
    // Bit psi' set where the count is `count`.
    uint16_t Where(uint8_t count) const
    {
        uint16_t found = 0;
        for (size_t w = 0; w < 2; ++w) {
            const uint64_t difference = words[w] ^ (count * Ones);
            const uint64_t zero = ~(((difference & Lows) + Lows) | difference | Lows); // 0x80 where equal
            // One multiplication gathers the eight flags into the top byte.
            found |= uint16_t((((zero >> 7) * 0x0102040810204080) >> 56) << (8 * w));
        }
        return found;
    }
};

// A least count and the set of psi' that reach it (bit psi') in one word, so that the tables
// are one array and their loops compile to vector instructions.
constexpr uint32_t Reach(uint32_t count, uint32_t psis) { return count << 16 | psis; }
constexpr uint32_t CountOf(uint32_t reach) { return reach >> 16; }
constexpr uint32_t PsisOf(uint32_t reach) { return reach & 0xFFFF; }

// Replaces each entry of a line of twelve, `Stride` apart, by the least of it and one more than
// any other, keeping with each count every psi' that reaches it: an entry at the line's least
// stays, one at least + 1 adds the least's psi', one above becomes least + 1 with those psi'.
// Written without branches (comparisons become masks of all ones or none), so that lines side
// by side go through the processor's vectors.
template <int Stride>
void RelaxLines(uint32_t* line)
{
    const auto mask = [](bool condition) { return 0 - uint32_t(condition); };
    std::array<uint32_t, Stride> low;
    std::array<uint32_t, Stride> lowPsis{};
    low.fill(0xFFFF);
    for (int v = 0; v < 12 * Stride; v += Stride)
        for (int o = 0; o < Stride; ++o)
            low[o] = CountOf(line[v + o]) < low[o] ? CountOf(line[v + o]) : low[o];
    for (int v = 0; v < 12 * Stride; v += Stride)
        for (int o = 0; o < Stride; ++o)
            lowPsis[o] |= mask(CountOf(line[v + o]) == low[o]) & PsisOf(line[v + o]);
    for (int v = 0; v < 12 * Stride; v += Stride)
        for (int o = 0; o < Stride; ++o) {
            const uint32_t entry = line[v + o];
            const uint32_t next = low[o] + 1;
            const uint32_t above = mask(CountOf(entry) > next);
            const uint32_t kept = entry | (mask(CountOf(entry) == next) & lowPsis[o]);
            line[v + o] = (above & Reach(next, lowPsis[o])) | (~above & kept);
        }
}

template <int Stride>
void RelaxAlong(FacePlan& face)
{
    for (int base = 0; base < TripleSpan; base += 12 * Stride)
        RelaxLines<Stride>(face.reach.data() + base);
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

    // The least M over psi' for every u and the psi' that reach it, then min over phi of
    // that + Hamming(u, phi) in place.
    face.reach.resize(TripleSpan);
    const uint8_t* diagonals = SinglesAndDiagonals().data();
    int index = 0;
    for (int u0 = 0; u0 < 12; ++u0)
        for (int u1 = 0; u1 < 12; ++u1) {
            const int bottom = Sum12(face.side[1] + u0 + u1);
            for (int u2 = 0; u2 < 12; ++u2) {
                const int right = Sum12(face.side[3] + u0 + u2);
                for (int u3 = 0; u3 < 12; ++u3, ++index, diagonals += RowSize) {
                    // The side pairs' zeros as SideZeros gives them, summed up loop by loop.
                    CountRow counts(diagonals);
                    counts.Decrement(Sum12(face.side[0] + u2 + u3));
                    counts.Decrement(bottom);
                    counts.Decrement(Sum12(face.side[2] + u1 + u3));
                    counts.Decrement(right);
                    const uint8_t low = counts.Least();
                    face.reach[size_t(index)] = Reach(low, counts.Where(low));
                }
            }
        }
    RelaxAlong<TripleStride(0)>(face);
    RelaxAlong<TripleStride(1)>(face);
    RelaxAlong<TripleStride(2)>(face);
    RelaxAlong<TripleStride(3)>(face);

    // The whole set's amount is zero when a psi' that reaches the least matches the triples'
    // sum; otherwise it costs one more.
    face.bestByTriples.resize(TripleSpan);
    const uint32_t* reach = face.reach.data();
    uint8_t* best = face.bestByTriples.data();
    for (int t0 = 0; t0 < 12; ++t0) {
        const int at0 = Sum12(t0 + 12 - face.offset[0]) * TripleStride(0);
        const int whole0 = Sum12(t0 + 12 - face.psiOffset);
        for (int t1 = 0; t1 < 12; ++t1) {
            const int at1 = at0 + Sum12(t1 + 12 - face.offset[1]) * TripleStride(1);
            const int whole1 = Sum12(whole0 + t1);
            for (int t2 = 0; t2 < 12; ++t2) {
                const int at2 = at1 + Sum12(t2 + 12 - face.offset[2]) * TripleStride(2);
                const int whole2 = Sum12(whole1 + t2);
                for (int t3 = 0; t3 < 12; ++t3, ++best) {
                    const int at = at2 + Sum12(t3 + 12 - face.offset[3]);
                    *best = uint8_t(CountOf(reach[at]) + !(PsisOf(reach[at]) >> Sum12(whole2 + t3) & 1));
                }
            }
        }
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
    const bool anyWhole = !(PsisOf(face.reach[size_t(TripleIndex(target))]) >> whole & 1);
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

    const uint8_t* upperBest = upper.bestByTriples.data();
    const uint8_t* lowerBest = lower.bestByTriples.data();
    int best = 255;
    int bestIndex = 0;
    int index = 0;
    for (int t0 = 0; t0 < 12; ++t0) {
        const int rest0 = Sum12(sum[0] + 12 - t0) * TripleStride(0);
        for (int t1 = 0; t1 < 12; ++t1) {
            const int rest1 = rest0 + Sum12(sum[1] + 12 - t1) * TripleStride(1);
            for (int t2 = 0; t2 < 12; ++t2) {
                const int rest2 = rest1 + Sum12(sum[2] + 12 - t2) * TripleStride(2);
                for (int t3 = 0; t3 < 12; ++t3, ++index) {
                    const int count = upperBest[index] + lowerBest[rest2 + Sum12(sum[3] + 12 - t3)];
                    if (count < best) {
                        best = count;
                        bestIndex = index;
                    }
                }
            }
        }
    }
    const std::array<int, 4> bestTriples{bestIndex / 1728, bestIndex / 144 % 12, bestIndex / 12 % 12,
                                         bestIndex % 12};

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

}  // namespace zentu
