#pragma once
// Random positions for the solver tests and benchmarks: every hour of every dial drawn evenly
// from a fixed seed, so that a run meets the same positions each time. Corner dials keep their
// two hands equal, as the game does.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

#include <cstdint>
#include <random>
#include <vector>

inline std::vector<zentu::PositionHands> RandomPositions(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<zentu::PositionHands> positions(count);
    for (zentu::PositionHands& hands : positions)
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row) {
                auto& dial = hands[size_t(zentu::DialIndex(col, row))];
                dial[0] = int16_t(random() % 12);
                dial[1] = zentu::IsCorner(col, row) ? dial[0] : int16_t(random() % 12);
            }
    return positions;
}
