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

void RaiseProgress(GameState& state, int stageIndex)
{
    if (stageIndex > 0 && state.SolverProgress < Floors[stageIndex])
        state.SolverProgress = Floors[stageIndex];
}

// Stages 9 and 18: with all pins alike every dial turns, bringing the matched hands to twelve.
// A centre six hours off turns back (counter-clockwise), any nearer one forward.
void FinalStage(PuzzleStore& store, SolverPlayer& player, GameState& state, Face face,
                int stageIndex, bool& finished)
{
    RaiseProgress(state, stageIndex);
    player.FocusDial(1, 1);
    const int d = AddHours(0, -HandHour(store, 0, 0, face));
    if (d == 0) {
        if (face == Face::Upper)
            state.LowerPhase = true;
        return;
    }
    finished = false;
    state.SolverProgress += SolverMoveProgress;
    const bool up = face == Face::Upper;
    store.SetPins({up, up, up, up});
    player.TurnWheel(1, 1, d >= 6 ? 11 : 1);
}

// Stages 1-8 (upper) or 10-17 (lower), each only while nothing has moved yet in this run.
void MatchingStages(PuzzleStore& store, SolverPlayer& player, GameState& state, Face face,
                    int firstIndex, bool& finished)
{
    for (int n = 0; n < int(PhaseStages.size()) && finished; ++n) {
        RaiseProgress(state, firstIndex + n);
        const Stage& s = PhaseStages[n];
        finished = SolveStage(store, player, state, s.col, s.row, face, s.edge);
    }
}

}  // namespace

PinStates StagePins(int col, int row, Face face, bool edgeStage)
{
    const bool r = col == 1;
    const bool b = row == 1;
    PinStates pins = edgeStage ? PinStates{!r, !b, b, r}
                               : PinStates{!(r && b), !(!r && b), !(r && !b), !(!r && !b)};
    if (face == Face::Lower)
        pins = {!pins.topLeft, !pins.topRight, !pins.bottomLeft, !pins.bottomRight};
    return pins;
}

bool SolveStage(PuzzleStore& store, SolverPlayer& player, GameState& state, int col, int row,
                Face face, bool edgeStage)
{
    int targetCol = -col;
    int targetRow = -row;
    if (edgeStage) {
        if (col == row)
            targetCol = 0;
        else
            targetRow = 0;
    }
    player.FocusDial(col, row);

    const int centre = HandHour(store, 0, 0, face);
    const int d = AddHours(HandHour(store, targetCol, targetRow, face), -centre);
    if (d == 0)
        return true;

    state.SolverProgress += SolverMoveProgress;
    store.SetPins(StagePins(col, row, face, edgeStage));
    player.TurnWheel(col, row, d < 6 ? 1 : 11);
    return false;
}

void SolverStep(PuzzleStore& store, SolverPlayer& player, GameState& state, bool& finished)
{
    state.SolverUsed = true;
    finished = true;
    if (!state.LowerPhase) {
        MatchingStages(store, player, state, Face::Upper, 0, finished);
        if (finished)
            FinalStage(store, player, state, Face::Upper, 8, finished);
        // Once the upper phase is complete the same run goes straight on with the lower one.
        if (!state.LowerPhase)
            return;
    }
    MatchingStages(store, player, state, Face::Lower, 9, finished);
    if (finished)
        FinalStage(store, player, state, Face::Lower, 17, finished);
}
