#pragma once
// Random positions of a chosen par, for a new game of chosen difficulty and for scripts.
//
// Short pars come from short random walks away from the solved puzzle, long ones from random
// positions; either way the exact solver (solver/fewest_moves.h) checks every candidate, so a
// position given out has exactly the par asked for. Plain C++; the caller owns the random
// generator, so that a seed gives the same positions again.

#include "puzzle/position.h"

#include <optional>
#include <random>
#include <string_view>

namespace zentu {

inline constexpr int LowestPar = 1;
inline constexpr int HighestPar = 11;

// Pars up to this come from walks; above it a random position has that par more often than a
// walk of as many moves does.
inline constexpr int LongestWalk = 8;

// There are 30 different wheel turns (a set of pins standing alike, driving the upper or the
// lower hands); a walk turns each at most once.
inline constexpr int DistinctTurns = 30;

// A walk of `moves` different wheel turns, each by 1..11 hours, from the solved puzzle; its par
// is at most `moves`. `moves` is taken into 0..DistinctTurns.
PositionHands RandomWalk(int moves, std::mt19937& random);

// Every hand at a random hour, the two hands of a corner dial alike.
PositionHands RandomPosition(std::mt19937& random);

// A random position whose par is exactly `par`; nothing for a par outside LowestPar..HighestPar.
std::optional<PositionHands> RandomPositionOfPar(int par, std::mt19937& random);

// The par a text names: one or two decimal digits, 1 to 11 ("05" is 5); nothing for any other
// text (blanks, a sign, a word).
std::optional<int> ParFromText(std::string_view text);

}  // namespace zentu
