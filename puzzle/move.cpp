#include "puzzle/move.h"

namespace zentu {

TurnResult TurnWheel(PuzzleStore& store, GameState& state, int i, int j, int delta)
{
    const std::vector<Rotation> rotations = WheelTurnRotations(i, j, store.Pins());
    if (rotations.empty())
        return {};
    state.MoveCount = NextMoveCount(state.MoveCount);
    for (const Rotation& r : rotations) {
        const bool corner = IsCorner(r.col, r.row);
        store.SetHands(r.col, r.row, RotatedHands(corner, store.Hands(r.col, r.row), r.face, delta));
    }
    return {int(rotations.size()), IsSolved(store)};
}

}  // namespace zentu
