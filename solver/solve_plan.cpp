#include "solver/solve_plan.h"

#include <array>

namespace {

// The eight matching stages of a phase, in order: four edge stages, then four corner stages.
struct Stage {
    int col;
    int row;
    bool edge;
};
constexpr std::array<Stage, 8> PhaseStages{{
    {-1, -1, true}, {1, -1, true}, {1, 1, true}, {-1, 1, true},
    {-1, -1, false}, {1, -1, false}, {1, 1, false}, {-1, 1, false},
}};

// The progress floor of each of the eighteen stages: k * 5.555555 for stage k + 1, written out
// as the progress bar has always shown them. The first stage has none.
constexpr std::array<double, 18> Floors{
    0.0,       5.555555,  11.11111,  16.666665, 22.22222,  27.777775,
    33.33333,  38.888885, 44.44444,  49.999995, 55.55555,  61.111105,
    66.66666,  72.222215, 77.77777,  83.333325, 88.88888,  94.444435,
};

void RaiseProgress(SolverState& state, int stageIndex)
{
    if (stageIndex > 0 && state.progress < Floors[stageIndex])
        state.progress = Floors[stageIndex];
}

constexpr int CornerPosition(int v) { return 148 + 132 * v; }

// Stages 9 and 18: with all pins alike every dial turns, bringing the matched hands to twelve.
void FinalStage(SolverBoard& board, SolverState& state, int hand, int stageIndex, bool& finished)
{
    RaiseProgress(state, stageIndex);
    board.FocusDial(1, 1);
    const int d = AddHours(0, -board.GetHand(0, 0, hand));
    if (d == 0) {
        if (hand == 1)
            state.lowerPhase = true;
        return;
    }
    finished = false;
    state.progress += SolverMoveProgress;
    const bool up = hand == 1;
    board.SetPins(up, up, up, up);
    board.TurnWheel(CornerPosition(1), CornerPosition(1), d >= 6 ? 11 : 1);
}

// Stages 1-8 (upper) or 10-17 (lower), each only while nothing has moved yet in this run.
void MatchingStages(SolverBoard& board, SolverState& state, int hand, int firstIndex,
                    bool& finished)
{
    for (int n = 0; n < int(PhaseStages.size()) && finished; ++n) {
        RaiseProgress(state, firstIndex + n);
        const Stage& s = PhaseStages[n];
        finished = SolveStage(board, state, s.col, s.row, hand, s.edge);
    }
}

}  // namespace

PinStates StagePins(int col, int row, int hand, bool edgeStage)
{
    const bool r = col == 1;
    const bool b = row == 1;
    PinStates pins = edgeStage ? PinStates{!r, !b, b, r}
                               : PinStates{!(r && b), !(!r && b), !(r && !b), !(!r && !b)};
    if (hand != 1)
        pins = {!pins.topLeft, !pins.topRight, !pins.bottomLeft, !pins.bottomRight};
    return pins;
}

bool SolveStage(SolverBoard& board, SolverState& state, int col, int row, int hand,
                bool edgeStage)
{
    int targetCol = -col;
    int targetRow = -row;
    if (edgeStage) {
        if (col == row)
            targetCol = 0;
        else
            targetRow = 0;
    }
    board.FocusDial(col, row);

    const int centre = board.GetHand(0, 0, hand);
    const int d = AddHours(board.GetHand(targetCol, targetRow, hand), -centre);
    if (d == 0)
        return true;

    state.progress += SolverMoveProgress;
    const PinStates pins = StagePins(col, row, hand, edgeStage);
    board.SetPins(pins.topLeft, pins.topRight, pins.bottomLeft, pins.bottomRight);
    board.TurnWheel(CornerPosition(col), CornerPosition(row), d < 6 ? 1 : 11);
    return false;
}

void SolverStep(SolverBoard& board, SolverState& state, bool& finished)
{
    state.solverUsed = true;
    finished = true;
    if (!state.lowerPhase) {
        MatchingStages(board, state, 1, 0, finished);
        if (finished)
            FinalStage(board, state, 1, 8, finished);
        // Once the upper phase is complete the same run goes straight on with the lower one.
        if (!state.lowerPhase)
            return;
    }
    MatchingStages(board, state, 0, 9, finished);
    if (finished)
        FinalStage(board, state, 0, 17, finished);
}
