#pragma once
// The solving plan's moves on a plain in-memory PuzzleBoard rather than on the game's window,
// for tests, benchmarks and fuzzers: each move is the one move procedure on the board and the
// given game values. The board and the values are borrowed and must outlive this object.

#include "puzzle/board.h"
#include "puzzle/move.h"
#include "solver/solve_plan.h"

class BoardSolverPlayer : public SolverPlayer {
public:
    BoardSolverPlayer(PuzzleBoard& board, GameState& state) : board_(board), state_(state) {}

    void TurnWheel(int i, int j, int delta) override { ::TurnWheel(board_, state_, i, j, delta); }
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
    GameState& state_;
    int focusCol_ = 0;
    int focusRow_ = 0;
};
