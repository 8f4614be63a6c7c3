#pragma once
// Where a puzzle's hours and pins are kept. The main window is one store (over its nine dials
// and four pins), PuzzleBoard (puzzle/board.h) another, in memory. A store only keeps: the game
// (puzzle/game.h) changes it, by the one move procedure of puzzle/move.h and the corner rule.
//
// Dials are addressed by grid column and row, each -1..1 (see puzzle/wheel_rule.h).

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

namespace zentu {

class PuzzleStore {
public:
    virtual ~PuzzleStore() = default;

    virtual DialHands Hands(int col, int row) const = 0;
    // Keeps `hands` as they are given: the corner rule is the game's (puzzle/game.h).
    virtual void SetHands(int col, int row, DialHands hands) = 0;
    virtual PinStates Pins() const = 0;
    virtual void SetPins(const PinStates& pins) = 0;
};

// The hour of one hand of a dial.
int16_t HandHour(const PuzzleStore& store, int col, int row, Face face);

// All eighteen hours in position-string order, and setting all nine dials from them.
PositionHands StoredPosition(const PuzzleStore& store);
void SetStoredPosition(PuzzleStore& store, const PositionHands& hands);

// Every hand at twelve.
bool IsSolved(const PuzzleStore& store);

}  // namespace zentu
