#include "puzzle/puzzle_store.h"

namespace zentu {

int16_t HandHour(const PuzzleStore& store, int col, int row, Face face)
{
    const DialHands hands = store.Hands(col, row);
    return face == Face::Upper ? hands.upper : hands.lower;
}

PositionHands StoredPosition(const PuzzleStore& store)
{
    PositionHands position{};
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const DialHands hands = store.Hands(col, row);
            position[DialIndex(col, row)] = {hands.upper, hands.lower};
        }
    return position;
}

void SetStoredPosition(PuzzleStore& store, const PositionHands& hands)
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const auto& dial = hands[DialIndex(col, row)];
            store.SetHands(col, row, {dial[0], dial[1]});
        }
}

bool IsSolved(const PuzzleStore& store)
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row)
            if (store.Hands(col, row) != DialHands{0, 0})
                return false;
    return true;
}

}  // namespace zentu
