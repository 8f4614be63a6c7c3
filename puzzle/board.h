#pragma once
// A puzzle held in memory: the hours of the nine dials and the four pins. It needs no window,
// so the solver's tests, the benchmarks and the fuzzers play on it; it is a store only, changed
// by Game (puzzle/game.h) as the game's window is, or by the bare move procedure.

#include "puzzle/puzzle_store.h"

namespace zentu {

class PuzzleBoard : public PuzzleStore {
public:
    // All hands at twelve, all pins up.
    PuzzleBoard() = default;

    DialHands Hands(int col, int row) const override;
    void SetHands(int col, int row, DialHands hands) override;
    PinStates Pins() const override { return pins_; }
    void SetPins(const PinStates& pins) override { pins_ = pins; }

    // The upper hour when which is 1, the lower hour for any other value.
    int16_t GetHand(int col, int row, int which) const;
    void SetHands(int col, int row, int16_t upper, int16_t lower) { SetHands(col, row, {upper, lower}); }

    // The hours in position-string order, and setting all nine dials as they are given.
    PositionHands Position() const { return hands_; }
    void SetPosition(const PositionHands& hands) { SetStoredPosition(*this, hands); }

private:
    PositionHands hands_{};
    PinStates pins_{true, true, true, true};
};

}  // namespace zentu
