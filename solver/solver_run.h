#pragma once
// One run of a solver over the game, a move per tick: which plan it follows and that plan's own
// values. It only proposes: each Next reads the game's position and returns the move for the
// game to play, so the player may stop a run, move and let it go on.
//
// - The Autosolver follows its fixed stages (solver/solve_plan.h).
// - The optimal solve plans afresh at every tick and plays the first move of a solution of the
//   fewest moves (solver/fewest_moves.h). Its progress is the moves played in this game out of
//   those played and those still to come, so it reaches 100 % with the solving move and never
//   before; after a move of the player's own it counts against the par found again.

#include "puzzle/game.h"
#include "solver/solve_plan.h"

#include <optional>

namespace zentu {

// What the next move is and which dial it works on.
struct SolverTurn {
    std::optional<WheelMove> move;
    struct Dial {
        int col;
        int row;
    };
    std::optional<Dial> focus;
};

// What the window does at one tick of a run, in this order: give the focus to a dial, show the
// optimal plan's moves played out of its par, draw the progress, let the game play the solver's
// turn (the move, if any), and end the run when it is over.
struct SolverTick {
    std::optional<SolverTurn::Dial> focus;
    struct Par {
        int played;
        int par;
        friend bool operator==(const Par&, const Par&) = default;
    };
    std::optional<Par> par;        // the optimal plan only
    std::optional<int> progress;   // percent, 0..100, on a step
    bool turn = false;             // the game plays the solver's turn (`move`, none included)
    std::optional<WheelMove> move;
    bool over = false;             // the run has nothing left to do
};

class SolverRun {
public:
    // One tick of the run on the game's position: a step when `step`, otherwise (the run paused
    // or waiting for Go) only the par of the position as it stands, which a player's move may
    // have changed.
    SolverTick Tick(const Game& game, bool step);

    enum class Plan { Stages, Optimal };

    // Starts a run from the beginning of the plan: progress 0, the upper phase, nothing played.
    void Start(Plan plan);
    Plan CurrentPlan() const { return plan_; }
    // Who the game's solver moves are credited to.
    Mover Solver() const { return plan_ == Plan::Stages ? Mover::Autosolver : Mover::OptimalSolver; }

    // The next turn on the game's position, with the progress raised to go with the move.
    SolverTurn Next(const Game& game);
    // Progress in percent, 0..100.
    double Progress() const;
    // The optimal plan's par: the moves it has played in this game and those it sees still to
    // come. The par of the position itself before the first move.
    int Par() const { return played_ + remaining_; }
    int Played() const { return played_; }
    // Plans the par of the game's position without moving (before Go, after a player's move).
    void Look(const Game& game);

    // After a solved puzzle reported in a game the solver worked on: the stages start again
    // from the upper phase.
    void EndOfSolvedGame() { stages_.LowerPhase = false; }
    bool LowerPhase() const { return stages_.LowerPhase; }

private:
    void Recount(const Game& game);

    Plan plan_ = Plan::Stages;
    StageRun stages_;
    unsigned game_ = 0;   // the game the played moves were counted in
    int played_ = 0;
    int remaining_ = 0;
    std::optional<PositionHands> looked_;  // the position Look last planned for
};

}  // namespace zentu
