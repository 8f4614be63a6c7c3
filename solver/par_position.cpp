/*
 * Candidates are drawn at random and the exact solver decides which one is kept. A walk plays its
 * turns on a real board through TurnWheel, while the free draw fills the hands directly and so has
 * to keep the corner rule itself. The order of the draws matters, since it decides what a given
 * seed yields.
 */
#include "solver/par_position.h"

#include "puzzle/board.h"
#include "puzzle/move.h"
#include "solver/fewest_moves.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace zentu {

namespace {

// In the order of the four pins in PinStates, so bit q of a corner set means both pin q and the
// wheel beside it.
constexpr std::array<std::array<int, 2>, 4> Corners{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

int RandomHour(std::mt19937& random, int low) { return std::uniform_int_distribution<int>(low, 11)(random); }

// Turn number n (0..29) sets the pins of corner set n / 2 + 1 up and the others down when n is
// even (the upper hands turn), the other way round when it is odd, and turns a wheel of that set.
void PlayTurn(PuzzleBoard& board, GameState& state, int turn, int hours)
{
    // Runs from 1 to 15, never 0, so the search for a set bit below always ends. Turn 9 gives 5
    // (bits 0 and 2): both left pins down, the right ones up, and the top-left wheel turns.
    const int corners = turn / 2 + 1;
    const bool upper = turn % 2 == 0;
    const auto pinUp = [&](int q) { return bool(corners >> q & 1) == upper; };
    board.SetPins({pinUp(0), pinUp(1), pinUp(2), pinUp(3)});
    int q = 0;
    while (!(corners >> q & 1)) ++q;
    TurnWheel(board, state, Corners[size_t(q)][0], Corners[size_t(q)][1], hours);
}

}  // namespace

PositionHands RandomWalk(int moves, std::mt19937& random)
{
    std::array<int, DistinctTurns> turns{};
    std::iota(turns.begin(), turns.end(), 0);
    std::shuffle(turns.begin(), turns.end(), random);
    PuzzleBoard board;
    GameState state;
    for (int n = 0; n < std::clamp(moves, 0, DistinctTurns); ++n)
        PlayTurn(board, state, turns[size_t(n)], RandomHour(random, 1));
    return board.Position();
}

PositionHands RandomPosition(std::mt19937& random)
{
    PositionHands hands{};
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            auto& dial = hands[size_t(DialIndex(col, row))];
            dial[0] = int16_t(RandomHour(random, 0));
            dial[1] = IsCorner(col, row) ? dial[0] : int16_t(RandomHour(random, 0));
        }
    return hands;
}

std::optional<PositionHands> RandomPositionOfPar(int par, std::mt19937& random)
{
    if (par < LowestPar || par > HighestPar) return std::nullopt;
    for (;;) {
        // A walk may be solvable in fewer moves than it took, so walks are checked too.
        const PositionHands hands = par <= LongestWalk ? RandomWalk(par, random) : RandomPosition(random);
        if (int(SolveFewestMoves(hands).size()) == par) return hands;
    }
}

std::optional<int> ParFromText(std::string_view text)
{
    // Two digits at most keep the sum below 100; "00" passes here and fails the range check.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int par = 0;
    for (const char digit : text) par = par * 10 + (digit - '0');
    if (par < LowestPar || par > HighestPar) return std::nullopt;
    return par;
}

}  // namespace zentu
