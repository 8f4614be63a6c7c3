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
// A run keeps nothing between calls but SolverState: it starts again at the first stage of its
// phase, passes over the stages that have nothing left to do, and makes one move for the first
// that has.

#include "puzzle/game_state.h"
#include "puzzle/puzzle_store.h"

// What the plan needs of the game besides its store: the game's own move (the one that counts
// it and may report the solved puzzle) and the focus, which follows the dial a stage works on.
class SolverPlayer {
public:
    virtual ~SolverPlayer() = default;
    // One counted move: the wheel at corner (i, j) turns by delta hours clockwise, 1 or 11.
    virtual void TurnWheel(int i, int j, int delta) = 0;
    virtual void FocusDial(int col, int row) = 0;
};

// Progress added to GameState::SolverProgress before each solver move.
inline constexpr double SolverMoveProgress = 0.925;

// The pins of a stage that turns corner (col, row) for the hands of `face`. An edge stage puts
// up the two pins of the corner's row when col = row, else of its column; a corner stage puts
// down only the pin diagonally opposite. For the lower hands all four are inverted.
PinStates StagePins(int col, int row, Face face, bool edgeStage);

// One stage at corner (col, row): focuses that corner's dial, and unless the target dial's hand
// already equals the centre's, makes one move bringing the centre one hour nearer to it.
// Returns true when there was nothing to do.
bool SolveStage(PuzzleStore& store, SolverPlayer& player, GameState& state, int col, int row,
                Face face, bool edgeStage);

// One run of the plan on the game's own values: it sets state.SolverUsed, reads and sets
// state.LowerPhase, and raises state.SolverProgress (which only ever rises here). finished is
// true when the run made no move (the current phase's plan is complete) and false when it made
// exactly one.
void SolverStep(PuzzleStore& store, SolverPlayer& player, GameState& state, bool& finished);
