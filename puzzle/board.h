#pragma once
// A whole puzzle held in memory: the hours of the nine dials, the four pins and the move count,
// changed by the same wheel-turn rule as the game's window. It needs no window, so the solver's
// tests, the benchmarks and the fuzzers play on it.
//
// Invariant: every hour is 0..11 and the two hands of each corner dial are equal.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

#include <cstdint>

class PuzzleBoard {
public:
    // All hands at twelve, all pins up, no moves; hands not preset, both faces shown.
    PuzzleBoard() = default;

    // The upper hour when which is 1, the lower hour for any other value.
    int16_t GetHand(int col, int row, int which) const;
    // Stores both hours (each 0..11) under the corner rule of StoredHands.
    void SetHands(int col, int row, int16_t upper, int16_t lower);

    // The view that the corner rule reads; see StoredHands.
    void SetView(bool presetMode, bool showUpper, bool showLower);

    PinStates Pins() const { return pins_; }
    void SetPins(const PinStates& pins) { pins_ = pins; }

    // One move at corner (i, j) by delta hours clockwise: counts the move and turns the hands
    // that the pins couple. A (i, j) that names no corner makes no move and changes nothing.
    void TurnWheel(int i, int j, int delta);
    // Turns the hand of `face` of one dial by delta, writing both hours back through SetHands.
    void RotateHand(int col, int row, Face face, int delta);

    bool IsSolved() const;
    int16_t MoveCount() const { return moveCount_; }
    void SetMoveCount(int16_t moves) { moveCount_ = moves; }

    // The hours in position-string order, and setting all nine dials through SetHands.
    PositionHands Hands() const { return hands_; }
    void SetPosition(const PositionHands& hands);

private:
    PositionHands hands_{};
    PinStates pins_{true, true, true, true};
    int16_t moveCount_ = 0;
    bool presetMode_ = false;
    bool showUpper_ = true;
    bool showLower_ = true;
};
