#include "solver/solver_run.h"

#include "solver/fewest_moves.h"

#include <cmath>

namespace zentu {

void SolverRun::Start(Plan plan)
{
    plan_ = plan;
    stages_ = StageRun{};
    played_ = remaining_ = 0;
    game_ = 0;
    looked_.reset();
}

void SolverRun::Recount(const Game& game)
{
    // A new game (New, Restore, a replay) mid-run: the moves of the old one count no more.
    if (game.GameNumber() != game_) {
        game_ = game.GameNumber();
        played_ = 0;
    }
}

void SolverRun::Look(const Game& game)
{
    Recount(game);
    // The window looks at every idle tick: plan again only when the position has changed.
    const PositionHands position = game.Position();
    if (looked_ && *looked_ == position) return;
    looked_ = position;
    remaining_ = int(SolveFewestMoves(position).size());
}

SolverTurn SolverRun::Next(const Game& game)
{
    if (plan_ == Plan::Stages) {
        const StageTurn turn = NextStageTurn(game.Position(), stages_);
        return {turn.move, SolverTurn::Dial{turn.focusCol, turn.focusRow}};
    }
    Recount(game);
    looked_.reset();  // the move about to be played changes the position
    const std::vector<FewestMove> plan = SolveFewestMoves(game.Position());
    remaining_ = int(plan.size());
    if (plan.empty())
        return {};
    const FewestMove& first = plan.front();
    ++played_;
    --remaining_;  // the rest of an optimal solution solves what the first move leaves, optimally
    return {WheelMove{first.pins, first.col, first.row, first.hours}, SolverTurn::Dial{first.col, first.row}};
}

SolverTick SolverRun::Tick(const Game& game, bool step)
{
    SolverTick tick;
    if (!step) {
        if (plan_ != Plan::Optimal) return tick;
        Look(game);
        tick.par = SolverTick::Par{Played(), Par()};
        return tick;
    }
    const SolverTurn turn = Next(game);
    tick.focus = turn.focus;
    // The progress and par go with the move, shown before it is played (it may solve the puzzle).
    if (plan_ == Plan::Optimal) tick.par = SolverTick::Par{Played(), Par()};
    tick.progress = int(std::lround(Progress()));
    tick.turn = true;
    tick.move = turn.move;
    tick.over = !turn.move;
    return tick;
}

double SolverRun::Progress() const
{
    if (plan_ == Plan::Stages)
        return stages_.SolverProgress;
    return Par() == 0 ? 100.0 : 100.0 * played_ / Par();
}

}  // namespace zentu
