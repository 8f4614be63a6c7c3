#pragma once
// The main window: a fixed 396 by 396 client area under the menu bar, with the raised frame
// between the nine dials and the four pins. It owns the puzzle: the pictures the controls
// share, the game's values (State), every menu command, the moves, positions and records, the
// view modes and the tool dialogs. Its dials and pins are the game's store (DialStore): every
// move is the one move procedure (puzzle/move.h) on that store.

#include "app/dial_store.h"
#include "controls/puzzle_host.h"
#include "puzzle/statistics.h"

#include <QCursor>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <memory>

class QMenu;
class QMenuBar;
class TFrame;
class TPushrod;
class TPresetDialog;
class TSolverDialog;
class TProfileStore;

class TPuzzleWindow : public TPuzzleHost {
    Q_OBJECT
public:
    explicit TPuzzleWindow(const QString& title);
    ~TPuzzleWindow() override;

    TFrame* Frame() const { return Frame_; }
    QMenuBar* MenuBar() const;
    QMenu* HofFastestMenu() const { return HofFastestMenu_; }
    QMenu* HofFewestMenu() const { return HofFewestMenu_; }
    TSolverDialog* SolverDialog() const { return SolverDialog_; }
    TPresetDialog* PresetDialog() const { return PresetDialog_; }

    // Moves. TurnWheel(x, y) decodes a dial's stored left and top into its corner; every move
    // then goes through TurnWheelAt(i, j), the move procedure on the store; a move that solved
    // the puzzle goes on to CheckSolved, which reports it once a game.
    void TurnWheel(int16_t x, int16_t y, int16_t delta) override;
    void TurnWheelAt(int i, int j, int delta);
    void SetPins(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);
    void CheckSolved();
    TClock* Dial(int col, int row) const override { return Dials[col + 1][row + 1]; }
    TPushrod* Pin(int id) const;

    void StartGame() override;

    void StartSolverTimer();
    void RepaintDials();

    // Positions and records.
    void WritePosition(const QString& section, const QString& key);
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
    void CMNew();
    void CMSave();
    void CMRestore();
    void CMAutoSolve();
    void CMFewestMoves();
    // Which plan the Autosolver's ticks follow: its fixed stages, or an optimal solution
    // planned afresh at every tick.
    enum class SolverPlan { Stages, FewestMoves };
    void StartSolver(SolverPlan plan);
    void CMPreset();
    void CMExit();
    void CMAbout();
    void CMReplayFastest();
    void CMReplayFewest();
    void CMClearFastest();
    void CMClearFewest();
    void CMStatistics();
    // Adds a solved game to the history; false when the settings file could not take it.
    bool KeepSolve(TProfileStore& history, int32_t elapsed, int16_t moves, Solver who);
    // Starts a new game from a record's start position, if the player wants to.
    void ReplayRecord(const QString& section, const QString& title);
    // Ends preset mode as its Abort does, before a command starts or restores a game.
    void LeavePresetMode();
    void SetViewMode(int command, bool upper, bool lower);
    void Help(const QString& file, unsigned command, const QString& keyword = {});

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
    SolverPlan Plan_ = SolverPlan::Stages;
    int FewestMovesPar_ = 0;    // the par when the Fewest Moves run started
    int FewestMovesDone_ = 0;   // the moves the run has played since
    QMenu* HofFastestMenu_ = nullptr;
    QMenu* HofFewestMenu_ = nullptr;
    std::map<int, QImage> Bitmaps;  // the pictures shared with the controls and menus
    mutable std::map<std::pair<int, int>, QImage> ScaledBitmaps;  // by id and scale in hundredths
    QCursor DialCursor_;
};
