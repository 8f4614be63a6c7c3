#pragma once
// The least number of moves that solves a position (its par) and one solution of that length.
//
// A move is one wheel turn by any amount; the pins may be set freely between moves. Moves
// commute, so a solution is an amount 0..11 for each of the 30 distinct move effects: a set S
// of pins standing alike (15 choices) driving either the upper hands (S up) or the lower hands
// (S down). The solver finds, among all 12^16 solutions of a position, one with the fewest
// non-zero amounts, exactly (see fewest_moves.cpp for why it is exact).
//
// The first call in the program builds a table of 324 KiB (some tens of milliseconds); each
// thread that calls it keeps 203 KiB of tables that every call overwrites, so that a call
// allocates nothing beyond its result. A call takes a few milliseconds at most (bench/RESULTS.md
// has the figures). Safe to call from several threads at once.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

#include <string>
#include <vector>

namespace zentu {

// One wheel turn: the pins to set, the corner (col, row in {-1, +1}) whose wheel turns and the
// hours it turns clockwise, 1..11.
struct FewestMove {
    PinStates pins;
    int col;
    int row;
    int hours;
    friend constexpr bool operator==(const FewestMove&, const FewestMove&) = default;
};

// An optimal solution of `hands`: its length is the position's par, 0 for a solved position.
// Moves turn different effects, so they may be played in any order. A corner dial is read by
// its upper hand (a corner's two hands are always equal in the game).
std::vector<FewestMove> SolveFewestMoves(const PositionHands& hands);

// A move as one word: the pins top-left, top-right, bottom-left, bottom-right ('U' up, 'D'
// down), the keypad digit of the corner (7 9 / 1 3), '+' and the hours: "UUDD7+5".
std::string FewestMoveText(const FewestMove& move);

}  // namespace zentu
