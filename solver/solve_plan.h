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

#include "puzzle/wheel_rule.h"

#include <cstdint>

// What the plan needs of the game. Dials are addressed by (col, row), each -1..1.
class SolverBoard {
public:
    virtual ~SolverBoard() = default;
    // The hour 0..11 of the upper hand (which = 1) or the lower hand (any other value).
    virtual int16_t GetHand(int col, int row, int which) const = 0;
    virtual void SetPins(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight) = 0;
    // One counted move: the wheel at the corner whose dial's stored left and top are x and y
    // (148 + 132 * col, 148 + 132 * row) turns by delta hours clockwise, 1 or 11.
    virtual void TurnWheel(int x, int y, int delta) = 0;
    virtual void FocusDial(int col, int row) = 0;
};

// The game's share of the plan: lowerPhase is the main window's LowerPhase, solverUsed its
// SolverUsed and progress the program-wide SolverProgress (percent), copied in and out.
// progress only ever rises here.
struct SolverState {
    bool lowerPhase = false;
    bool solverUsed = false;
    double progress = 0.0;
};

// Progress added before each solver move.
inline constexpr double SolverMoveProgress = 0.925;

// The pins of a stage that turns corner (col, row) for the hand `hand` (1 upper, else lower).
// An edge stage puts up the two pins of the corner's row when col = row, else of its column;
// a corner stage puts down only the pin diagonally opposite. For the lower hand all four are
// inverted.
PinStates StagePins(int col, int row, int hand, bool edgeStage);

// One stage at corner (col, row): focuses that corner's dial, and unless the target dial's hand
// already equals the centre's, makes one move bringing the centre one hour nearer to it.
// Returns true when there was nothing to do.
bool SolveStage(SolverBoard& board, SolverState& state, int col, int row, int hand,
                bool edgeStage);

// One run of the plan. finished is true when the run made no move (the current phase's plan is
// complete) and false when it made exactly one.
void SolverStep(SolverBoard& board, SolverState& state, bool& finished);
