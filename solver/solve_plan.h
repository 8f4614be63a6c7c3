#pragma once
// The Autosolver's plan: eighteen fixed stages that bring first every upper hand, then every
// lower hand to twelve, one wheel turn of one hour per run.
//
// Upper phase: stages 1-4 match the four edge dials' upper hands to the centre's, stages 5-8
// the corners', stage 9 turns all nine to twelve with every pin up. The lower phase, stages
// 10-18, repeats this on the lower hands with the pins inverted, so that it never moves the
// finished upper hands of the edge dials and the centre. Each stage turns the corner opposite
// its target with pins that move the centre (and every dial already matched to it) but not the
// target, always the shorter way round: at most six moves a stage, 108 in all.
//
// A run keeps nothing between calls but StageRun: it starts again at the first stage of its
// phase, passes over the stages that have nothing left to do, and proposes one move for the
// first that has. It only reads the position; the game plays the move.

#include "puzzle/move.h"
#include "puzzle/position.h"

#include <optional>

namespace zentu {

// The plan's own values between runs.
struct StageRun {
    bool LowerPhase = false;      // the upper hands are done; the plan works on the lower ones
    double SolverProgress = 0.0;  // percent; a run only ever raises it
};

// What one run proposes: the move to play, none when the current phase's plan is complete; and
// the corner dial of the last stage it visited, which has the focus while the plan works on it.
struct StageTurn {
    std::optional<WheelMove> move;
    int focusCol = 1;
    int focusRow = 1;
};

// Progress added before each move of the plan.
inline constexpr double SolverMoveProgress = 0.925;

// The pins of a stage that turns corner (col, row) for the hands of `face`. An edge stage puts
// up the two pins of the corner's row when col = row, else of its column; a corner stage puts
// down only the pin diagonally opposite. For the lower hands all four are inverted.
PinStates StagePins(int col, int row, Face face, bool edgeStage);

// The move of one matching stage at corner (col, row) for the hands of `face`: none when its
// target dial's hand already equals the centre's, else one hour bringing the centre nearer to it.
std::optional<WheelMove> StageWheelMove(const PositionHands& hands, int col, int row, Face face, bool edgeStage);

// One run of the plan on `hands`: reads and sets run.LowerPhase and raises run.SolverProgress.
StageTurn NextStageTurn(const PositionHands& hands, StageRun& run);

}  // namespace zentu
