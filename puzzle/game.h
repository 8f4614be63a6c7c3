#pragma once
// The game in progress: its values (GameState, the view included), the moves played since its
// start, and the store of hours and pins that it alone changes. Every move is played through
// Play, every game begins through Start or Restore; windows and solvers only propose moves and
// show what the game reports. Plain C++: times are tick counts that the caller reads from its
// clock.
//
// Invariant: the two hands of every corner dial are equal in the store. The corner rule is
// applied here, once, to every hour the game is given (a wheel turn keeps them equal itself).

#include "puzzle/game_state.h"
#include "puzzle/move.h"
#include "puzzle/position.h"
#include "puzzle/puzzle_store.h"
#include "puzzle/saved_game.h"

#include <optional>
#include <vector>

namespace zentu {

// Who moved in a game: the player alone, or a solver (the last one that moved), or the player
// after a hint (the last help given).
enum class Mover { Player, Autosolver, OptimalSolver, Hint };

// What one move did.
struct PlayResult {
    bool moved = false;   // a wheel turned, and the move was counted
    int dialsTurned = 0;
    bool solved = false;  // the move solved the puzzle for the first time in this game: report it
};

// One move of the game, with the pins it was played on: the same wheel turned back by the rest of
// twelve hours on those pins gives every hand its hour from before the move.
struct PlayedMove {
    PinStates pins{};
    int col = 0;
    int row = 0;
    int delta = 0;
    Mover who = Mover::Player;
};

class Game {
public:
    // The store is borrowed and must outlive the game. No game is in progress until Start.
    explicit Game(PuzzleStore& store, uint32_t now = 0);

    const GameState& State() const { return state_; }
    PositionHands Position() const { return StoredPosition(store_); }
    PinStates Pins() const { return store_.Pins(); }
    // The position the game in progress began from.
    const PositionHands& StartPosition() const { return start_; }
    Mover MovedBy() const { return movedBy_; }
    // Changes each time a game begins (Start or Restore), so that a run of moves can tell.
    unsigned GameNumber() const { return gameNumber_; }
    // The moves played since the game began, oldest first (none for a restored game's earlier
    // ones: a saved game keeps only its count).
    const std::vector<PlayedMove>& Moves() const { return moves_; }
    // The game as Save keeps it, its clock read at `now`.
    SavedGame Saved(uint32_t now) const;

    // Undo takes back the player's last wheel turn, hands and pins; Redo plays a taken-back turn
    // again. Each counts as a move, as turning the wheel back by hand would, and may solve the
    // puzzle. What can be taken back starts anew with every game, after a solver's turn and
    // after a reported solve; a new move of the player's ends what Redo could play. Neither
    // acts in preset mode.
    bool CanUndo() const;
    bool CanRedo() const;
    PlayResult Undo();
    PlayResult Redo();
    // The move Undo would take back, or Redo play again; only when there is one.
    const PlayedMove& UndoMove() const { return moves_.back(); }
    const PlayedMove& RedoMove() const { return redo_.back(); }

    // Turns the wheel at corner (i, j) by delta hours clockwise (1..11). Outside a corner nothing
    // moves. A move that leaves every hand at twelve is reported solved once a game.
    PlayResult Play(int i, int j, int delta);
    // A solver's turn: the game counts as that solver's, move or not; a move's pins are set and
    // the move is played as any other.
    PlayResult PlaySolverTurn(const std::optional<WheelMove>& move, Mover solver);

    // A hint was shown: the game is a helped one, as if a solver had worked on it.
    void NoteHint();

    void SetPins(const PinStates& pins);
    void TogglePin(int i, int j);

    // Sets hours without a move, under the corner rule of the current view.
    void SetHands(int col, int row, DialHands hands);
    void SetPosition(const PositionHands& hands);

    // A new game from `hands`: no moves, not solved, no solver, the clock started at `now`.
    void Start(const PositionHands& hands, uint32_t now);
    // A saved game goes on: its position, flags and move count, its clock `elapsed` ms behind now.
    void Restore(const SavedGame& saved, uint32_t now);
    // The solved puzzle has been reported: the move count starts again from 0.
    void EndSolvedReport();

    void SetView(bool showUpper, bool showLower);

    // Preset mode: any hand may be set (SetHands). Accept starts a new game from the hands as
    // they are, or from the solved position; Abort puts back the hands preset mode began on.
    void BeginPreset();
    void AcceptPreset(bool solvedPosition, uint32_t now);
    void AbortPreset();

private:
    PlayResult PlayAs(int i, int j, int delta, Mover who);
    void ForgetUndo();

    PuzzleStore& store_;
    GameState state_;
    PositionHands start_{};
    Mover movedBy_ = Mover::Player;
    unsigned gameNumber_ = 0;
    std::vector<PlayedMove> moves_;
    size_t undoFloor_ = 0;             // moves_[undoFloor_..] are the player's to take back
    std::vector<PlayedMove> redo_;     // taken back, the last one first to play again
    PositionHands presetFrom_{};
};

}  // namespace zentu
