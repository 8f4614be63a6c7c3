#include "puzzle/game.h"

namespace zentu {

Game::Game(PuzzleStore& store, uint32_t now) : store_(store)
{
    state_.StartTime = now;
    moves_.reserve(128);  // a whole solver run, without growing move by move
}

PlayResult Game::Play(int i, int j, int delta)
{
    const PlayResult result = PlayAs(i, j, delta, Mover::Player);
    if (result.moved) redo_.clear();
    return result;
}

PlayResult Game::PlayAs(int i, int j, int delta, Mover who)
{
    const PlayedMove played{store_.Pins(), i, j, delta, who};
    const TurnResult turn = TurnWheel(store_, state_, i, j, delta);
    PlayResult result{turn.dialsTurned > 0, turn.dialsTurned, false};
    if (result.moved) moves_.push_back(played);
    if (turn.solved && !state_.Solved) {
        state_.Solved = true;
        result.solved = true;
    }
    return result;
}

PlayResult Game::PlaySolverTurn(const std::optional<WheelMove>& move, Mover solver)
{
    state_.SolverUsed = true;
    movedBy_ = solver;
    PlayResult result;
    if (move) {
        store_.SetPins(move->pins);
        result = PlayAs(move->col, move->row, move->delta, solver);
    }
    ForgetUndo();  // the player takes back only moves made since
    return result;
}

void Game::NoteHint()
{
    state_.SolverUsed = true;
    movedBy_ = Mover::Hint;
}

void Game::SetPins(const PinStates& pins) { store_.SetPins(pins); }

void Game::TogglePin(int i, int j)
{
    PinStates pins = store_.Pins();
    bool& pin = i < 0 ? (j < 0 ? pins.topLeft : pins.bottomLeft) : (j < 0 ? pins.topRight : pins.bottomRight);
    pin = !pin;
    store_.SetPins(pins);
}

void Game::SetHands(int col, int row, DialHands hands)
{
    store_.SetHands(col, row, StoredHands(IsCorner(col, row), hands, state_.PresetMode, state_.ShowUpper, state_.ShowLower));
}

void Game::SetPosition(const PositionHands& hands)
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const auto& dial = hands[DialIndex(col, row)];
            SetHands(col, row, {dial[0], dial[1]});
        }
}

void Game::Start(const PositionHands& hands, uint32_t now)
{
    SetPosition(hands);
    StartGameValues(state_, now);
    start_ = Position();
    movedBy_ = Mover::Player;
    moves_.clear();
    ForgetUndo();
    ++gameNumber_;
}

void Game::Restore(const SavedGame& saved, uint32_t now)
{
    SetPosition(saved.hands);
    state_.SolverUsed = saved.solverUsed;
    state_.Solved = saved.solved;
    state_.StartTime = now - uint32_t(saved.elapsed);
    state_.MoveCount = saved.moves;
    start_ = saved.start;
    // The saved game tells only that a solver worked on it, not which one.
    movedBy_ = saved.solverUsed ? Mover::Autosolver : Mover::Player;
    moves_.clear();
    ForgetUndo();
    ++gameNumber_;
}

void Game::ForgetUndo()
{
    undoFloor_ = moves_.size();
    redo_.clear();
}

bool Game::CanUndo() const { return !state_.PresetMode && moves_.size() > undoFloor_; }

bool Game::CanRedo() const { return !state_.PresetMode && !redo_.empty(); }

PlayResult Game::Undo()
{
    if (!CanUndo()) return {};
    const PlayedMove move = moves_.back();
    moves_.pop_back();
    redo_.push_back(move);
    // Turned back on the move's own pins, counted and reported as a wheel turn is.
    store_.SetPins(move.pins);
    const TurnResult turn = TurnWheel(store_, state_, move.col, move.row, 12 - move.delta);
    PlayResult result{true, turn.dialsTurned, false};
    if (turn.solved && !state_.Solved) {
        state_.Solved = true;
        result.solved = true;
    }
    return result;
}

PlayResult Game::Redo()
{
    if (!CanRedo()) return {};
    const PlayedMove move = redo_.back();
    redo_.pop_back();
    store_.SetPins(move.pins);
    return PlayAs(move.col, move.row, move.delta, Mover::Player);
}

SavedGame Game::Saved(uint32_t now) const
{
    return {Position(), state_.SolverUsed, state_.Solved, ElapsedTime(state_.StartTime, now), state_.MoveCount, start_};
}

void Game::EndSolvedReport()
{
    state_.MoveCount = 0;
    ForgetUndo();
}

void Game::SetView(bool showUpper, bool showLower)
{
    state_.ShowUpper = showUpper;
    state_.ShowLower = showLower;
}

void Game::BeginPreset()
{
    state_.PresetMode = true;
    presetFrom_ = Position();
}

void Game::AcceptPreset(bool solvedPosition, uint32_t now)
{
    state_.PresetMode = false;
    Start(solvedPosition ? PositionHands{} : Position(), now);
}

void Game::AbortPreset()
{
    state_.PresetMode = false;
    SetPosition(presetFrom_);
}

}  // namespace zentu
