#include "solver/solve_plan.h"

#include <array>

namespace zentu {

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
// to the digits the progress bar shows them with. The first stage has none.
constexpr std::array<double, 18> Floors{
    0.0,       5.555555,  11.11111,  16.666665, 22.22222,  27.777775,
    33.33333,  38.888885, 44.44444,  49.999995, 55.55555,  61.111105,
    66.66666,  72.222215, 77.77777,  83.333325, 88.88888,  94.444435,
};

void RaiseProgress(StageRun& run, int stageIndex)
{
    if (stageIndex > 0 && run.SolverProgress < Floors[stageIndex])
        run.SolverProgress = Floors[stageIndex];
}

int Hour(const PositionHands& hands, int col, int row, Face face)
{
    return hands[DialIndex(col, row)][face == Face::Upper ? 0 : 1];
}

// Stages 1-9 (upper) or 10-18 (lower): the matching stages in turn, then the final stage, which
// with all pins alike turns every dial, bringing the matched hands to twelve (a centre six
// hours off turns back, any nearer one forward).
StageTurn PhaseTurn(const PositionHands& hands, StageRun& run, Face face, int firstIndex)
{
    StageTurn turn;
    for (int n = 0; n < int(PhaseStages.size()); ++n) {
        RaiseProgress(run, firstIndex + n);
        const Stage& s = PhaseStages[n];
        turn.focusCol = s.col;
        turn.focusRow = s.row;
        if ((turn.move = StageWheelMove(hands, s.col, s.row, face, s.edge))) {
            run.SolverProgress += SolverMoveProgress;
            return turn;
        }
    }
    RaiseProgress(run, firstIndex + 8);
    turn.focusCol = turn.focusRow = 1;
    const int d = AddHours(0, -Hour(hands, 0, 0, face));
    if (d != 0) {
        const bool up = face == Face::Upper;
        turn.move = WheelMove{{up, up, up, up}, 1, 1, d >= 6 ? 11 : 1};
        run.SolverProgress += SolverMoveProgress;
    }
    return turn;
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

std::optional<WheelMove> StageWheelMove(const PositionHands& hands, int col, int row, Face face, bool edgeStage)
{
    int targetCol = -col;
    int targetRow = -row;
    if (edgeStage) {
        if (col == row)
            targetCol = 0;
        else
            targetRow = 0;
    }
    // The shorter way round: six hours go back.
    const int d = AddHours(int16_t(Hour(hands, targetCol, targetRow, face)), -Hour(hands, 0, 0, face));
    if (d == 0)
        return std::nullopt;
    return WheelMove{StagePins(col, row, face, edgeStage), col, row, d < 6 ? 1 : 11};
}

StageTurn NextStageTurn(const PositionHands& hands, StageRun& run)
{
    if (!run.LowerPhase) {
        StageTurn turn = PhaseTurn(hands, run, Face::Upper, 0);
        if (turn.move)
            return turn;
        // Once the upper phase is complete the same run goes straight on with the lower one.
        run.LowerPhase = true;
    }
    return PhaseTurn(hands, run, Face::Lower, 9);
}

}  // namespace zentu
