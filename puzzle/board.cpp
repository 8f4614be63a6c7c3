#include "puzzle/board.h"

namespace zentu {

DialHands PuzzleBoard::Hands(int col, int row) const
{
    const auto& dial = hands_[DialIndex(col, row)];
    return {dial[0], dial[1]};
}

void PuzzleBoard::SetHands(int col, int row, DialHands hands) { hands_[DialIndex(col, row)] = {hands.upper, hands.lower}; }

int16_t PuzzleBoard::GetHand(int col, int row, int which) const
{
    return HandHour(*this, col, row, which == 1 ? Face::Upper : Face::Lower);
}

}  // namespace zentu
