#pragma once
// A puzzle held in memory: the hours of the nine dials and the four pins, with the view that
// the corner rule reads. It needs no window, so the solver's tests, the benchmarks and the
// fuzzers play on it; it is a store only, changed by the same TurnWheel (puzzle/move.h) as the
// game's window.
//
// Invariant: every hour is 0..11 and the two hands of each corner dial are equal.

#include "puzzle/puzzle_store.h"

class PuzzleBoard : public PuzzleStore {
public:
    // All hands at twelve, all pins up; hands not preset, both faces shown.
    PuzzleBoard() = default;

    DialHands Hands(int col, int row) const override;
    void SetHands(int col, int row, DialHands hands) override;
    PinStates Pins() const override { return pins_; }
    void SetPins(const PinStates& pins) override { pins_ = pins; }

    // The upper hour when which is 1, the lower hour for any other value.
    int16_t GetHand(int col, int row, int which) const;
    void SetHands(int col, int row, int16_t upper, int16_t lower) { SetHands(col, row, {upper, lower}); }

    // The view that the corner rule reads; see StoredHands.
    void SetView(bool presetMode, bool showUpper, bool showLower);

    // The hours in position-string order, and setting all nine dials through SetHands.
    PositionHands Position() const { return hands_; }
    void SetPosition(const PositionHands& hands) { SetStoredPosition(*this, hands); }

private:
    PositionHands hands_{};
    PinStates pins_{true, true, true, true};
    bool presetMode_ = false;
    bool showUpper_ = true;
    bool showLower_ = true;
};
