#include "puzzle/board.h"

int16_t PuzzleBoard::GetHand(int col, int row, int which) const
{
    return hands_[DialIndex(col, row)][which == 1 ? 0 : 1];
}

void PuzzleBoard::SetHands(int col, int row, int16_t upper, int16_t lower)
{
    const DialHands stored = StoredHands(IsCorner(col, row), {upper, lower}, presetMode_,
                                         showUpper_, showLower_);
    hands_[DialIndex(col, row)] = {stored.upper, stored.lower};
}

void PuzzleBoard::SetView(bool presetMode, bool showUpper, bool showLower)
{
    presetMode_ = presetMode;
    showUpper_ = showUpper;
    showLower_ = showLower;
}

void PuzzleBoard::TurnWheel(int i, int j, int delta)
{
    const std::vector<Rotation> rotations = WheelTurnRotations(i, j, pins_);
    if (rotations.empty())
        return;
    moveCount_ = NextMoveCount(moveCount_);
    for (const Rotation& r : rotations)
        RotateHand(r.col, r.row, r.face, delta);
}

void PuzzleBoard::RotateHand(int col, int row, Face face, int delta)
{
    const DialHands turned = RotatedHands(IsCorner(col, row),
                                          {GetHand(col, row, 1), GetHand(col, row, 2)}, face, delta);
    SetHands(col, row, turned.upper, turned.lower);
}

bool PuzzleBoard::IsSolved() const
{
    for (const auto& dial : hands_)
        if (dial[0] != 0 || dial[1] != 0)
            return false;
    return true;
}

void PuzzleBoard::SetPosition(const PositionHands& hands)
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const auto& dial = hands[DialIndex(col, row)];
            SetHands(col, row, dial[0], dial[1]);
        }
}
