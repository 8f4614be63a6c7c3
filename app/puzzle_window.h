#pragma once
// The main window: a fixed 396 by 396 client area under the menu bar, with the raised frame
// between the nine dials and the four pins. It shows the game (puzzle/game.h), whose store its
// dials and pins are (DialStore): a key, a drag or a solver's tick becomes a move played through
// the game, and the window shows what the game reports. It owns the pictures the controls
// share, every menu command, positions and records in the settings file, the view modes and
// the tool dialogs.

#include "app/dial_store.h"
#include "controls/puzzle_host.h"
#include "puzzle/game.h"
#include "solver/hint.h"
#include "puzzle/statistics.h"
#include "solver/solver_run.h"

#include <QCursor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <optional>

class QMenu;
class QMenuBar;
class TFrame;
class TPushrod;
class TPresetDialog;
class TSolverDialog;

class TPuzzleWindow : public TPuzzleHost {
    Q_OBJECT
public:
    // `start`: a position to begin at, as a restored game would, instead of a new scramble.
    explicit TPuzzleWindow(const QString& title, std::optional<zentu::PositionHands> start = std::nullopt);
    ~TPuzzleWindow() override;

    TFrame* Frame() const { return Frame_; }
    QMenuBar* MenuBar() const;
    QMenu* HofFastestMenu() const { return HofFastestMenu_; }
    QMenu* HofFewestMenu() const { return HofFewestMenu_; }
    TSolverDialog* SolverDialog() const { return SolverDialog_; }
    TPresetDialog* PresetDialog() const { return PresetDialog_; }
    TClock* Dial(int col, int row) const { return Dials[col + 1][row + 1]; }
    TPushrod* Pin(int id) const;

    const zentu::Game& CurrentGame() const override { return *Game_; }
    // The window is the game's one writer; the controls and dialogs ask it.
    zentu::Game& CurrentGame() { return *Game_; }
    const zentu::SolverRun& Solver() const { return Solver_; }
    // The hint on the board, until the next move, a new game or a second Hint.
    const std::optional<zentu::Hint>& ShownHint() const { return ShownHint_; }

    // A dial's move: its stored left and top name its corner.
    void TurnWheel(int16_t x, int16_t y, int16_t delta) override;
    void FlipPin(int col, int row) override;
    void PresetHands(int col, int row, zentu::DialHands hands) override;
    void AcceptPreset(bool solvedPosition) override;
    void AbortPreset() override;
    void RepaintDials();
    void UpdateRecordMenus() override;

    // Menus.
    void ShowViewMenu(QPoint clientPoint) override;
    void CMBothHands() override;
    void CMUpperHand() override;
    void CMLowerHand() override;
    void CMHelpView();

    using TPuzzleHost::SharedBitmap;
    const QImage& SharedBitmap(int id, qreal scale) const override;
    const QCursor& DialCursor() const override { return DialCursor_; }
    const QString& HelpFile() const override { return HelpFile_; }

    void DefCommandProc(int command) override;

protected:
    void SetupWindow() override;
    void Paint(QPainter& dc) override;
    void WMLButtonDown(QPoint point, Qt::KeyboardModifiers modifiers) override;
    void WMRButtonDown(QPoint point) override;
    void WMTimer(int id) override;
    void WMDestroy() override;

private:
    // Every move ends here: it is played through the game, and a solve the game reports is
    // shown, once a game.
    void Play(int i, int j, int delta);
    void ShowPlayed(const zentu::PlayResult& result, int col, int row);
    void CheckSolved();
    void StartSolverTimer();

    void CMNew();
    void NewGame();
    // A new game of a par the player chooses, and the hint: the first move of an optimal
    // solution, shown on the board and told to readers.
    void CMNewByPar();
    void CMHint();
    void ShowHint(const std::optional<zentu::Hint>& hint);
    void CMUndo();
    void CMRedo();
    void CMRestart();
    // Greys Undo and Redo when the game has nothing to take back or play again.
    void UpdateUndoItems();
    void CMSave();
    void CMRestore();
    void CMAutoSolve();
    void CMOptimalSolve();
    void StartSolver(zentu::SolverRun::Plan plan);
    // Gives the dial a solver works on the focus, so that it shows its focused face.
    void FocusSolverDial(int col, int row);
    // The optimal solve's window shows the par of the position as it stands.
    void ShowPar();
    void CMPreset();
    void CMExit();
    void CMAbout();
    void CMReplayFastest();
    void CMReplayFewest();
    void CMClearFastest();
    void CMClearFewest();
    // Clears a record from the file and then from the View menu; tells the player when the
    // file keeps it.
    void ClearRecord(QMenu* recordMenu, const QString& section, const QString& title);
    void CMStatistics();
    // Starts a new game from a record's start position, if the player wants to.
    void ReplayRecord(const QString& section, const QString& title);
    // Ends preset mode as its Abort does, before a command starts or restores a game.
    void LeavePresetMode();
    void SetViewMode(int command, bool upper, bool lower);
    void Help(const QString& file, unsigned command, const QString& keyword = {});
    // Keeps the game's start in the settings file ([temp]), telling the player once if it cannot.
    void KeepStart(const QString& start);
    void KeepStart();
    // Tells the player what failed in the settings file ("... could not be kept in"), and why.
    void TellSettingsFailure(const QString& failed, const QString& why);

    TFrame* Frame_ = nullptr;
    QString HelpFile_;
    TSolverDialog* SolverDialog_ = nullptr;
    TPresetDialog* PresetDialog_ = nullptr;
    TPushrod* PinBottomLeft = nullptr;
    TPushrod* PinBottomRight = nullptr;
    TPushrod* PinTopLeft = nullptr;
    TPushrod* PinTopRight = nullptr;
    DialStore::DialGrid Dials{};  // [column + 1][row + 1]
    std::unique_ptr<DialStore> Store_;
    std::unique_ptr<zentu::Game> Game_;  // plays on Store_
    std::optional<zentu::PositionHands> StartAt;  // the first game's position, when one is given
    zentu::SolverRun Solver_;
    std::optional<zentu::Hint> ShownHint_;
    QMenu* HofFastestMenu_ = nullptr;
    QMenu* HofFewestMenu_ = nullptr;
    std::map<int, QImage> Bitmaps;  // the pictures shared with the controls and menus
    mutable std::map<std::pair<int, int>, QImage> ScaledBitmaps;  // by id and scale in hundredths
    QCursor DialCursor_;
    std::pair<bool, bool> UndoItemsShown{true, true};  // Undo and Redo enabled in the menu bar
};
