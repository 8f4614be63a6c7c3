#pragma once
// The solving plan played on a plain in-memory PuzzleBoard rather than on the game's window,
// for tests, benchmarks and fuzzers. The board is borrowed and must outlive this object.

#include "puzzle/board.h"
#include "solver/solve_plan.h"

class PuzzleSolverBoard : public SolverBoard {
public:
    explicit PuzzleSolverBoard(PuzzleBoard& board) : board_(board) {}

    int16_t GetHand(int col, int row, int which) const override
    {
        return board_.GetHand(col, row, which);
    }
    void SetPins(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight) override
    {
        board_.SetPins({topLeft, topRight, bottomLeft, bottomRight});
    }
    // A position that names no corner makes no move, as in the game.
    void TurnWheel(int x, int y, int delta) override
    {
        int i = 0;
        int j = 0;
        if (CornerFromPosition(x, y, i, j))
            board_.TurnWheel(i, j, delta);
    }
    void FocusDial(int col, int row) override
    {
        focusCol_ = col;
        focusRow_ = row;
    }

    // The dial that was focused last.
    int FocusCol() const { return focusCol_; }
    int FocusRow() const { return focusRow_; }

private:
    PuzzleBoard& board_;
    int focusCol_ = 0;
    int focusRow_ = 0;
};
