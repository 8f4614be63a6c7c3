#pragma once
// The main window's puzzle store: the hours live in its nine dials and the pins in its four
// pins, so a move made through this store is seen at once on the screen (the dials repaint
// themselves when given new hours). Borrows the controls; the main window owns them.

#include "puzzle/puzzle_store.h"

#include <array>

class TClock;
class TPushrod;

class DialStore : public zentu::PuzzleStore {
public:
    // [column + 1][row + 1]
    using DialGrid = std::array<std::array<TClock*, 3>, 3>;
    struct PinSet {
        TPushrod* topLeft;
        TPushrod* topRight;
        TPushrod* bottomLeft;
        TPushrod* bottomRight;
    };

    DialStore(const DialGrid& dials, const PinSet& pins) : dials_(dials), pins_(pins) {}

    zentu::DialHands Hands(int col, int row) const override;
    void SetHands(int col, int row, zentu::DialHands hands) override;
    zentu::PinStates Pins() const override;
    void SetPins(const zentu::PinStates& pins) override;

private:
    const DialGrid& dials_;
    PinSet pins_;
};
