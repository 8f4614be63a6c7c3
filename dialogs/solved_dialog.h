#pragma once
// The dialog of a solved puzzle: the move count, the playing time and a message. Before the
// dialog itself shows, the solve is kept: a game solved without a solver's help is measured
// against the Hall of Fame (a better time or fewer moves, strictly, asks for the player's name),
// and the solve's history entry and any new record go to the settings file in one locked
// change, so that the solve costs one wait at most and a failure is told once.

#include "platform/dialog.h"
#include "puzzle/statistics.h"

#include <QDate>
#include <cstdint>

class TPuzzleHost;

class TSolvedDialog : public TDialog {
    Q_OBJECT
public:
    // `solve`: the history's entry of this solve; `solvedOn`: its date, of the same reading of
    // the clock, for a record.
    TSolvedDialog(QWidget* parent, TPuzzleHost* mainWindow, int16_t moves, int32_t elapsed, bool solverUsed,
                  zentu::SolveEntry solve, QDate solvedOn);

    static constexpr int MovesId = 540;
    static constexpr int MessageId = 541;
    static constexpr int TimeId = 542;

protected:
    void SetupWindow() override;

private:
    // Keeps the solve and the records it beats in one change; tells the player when it fails.
    void KeepSolve(bool recordsCount);
    // Asks for a name in the standard input dialog; Cancel keeps the name as it was.
    void AskName(const QString& title, const QString& prompt, QString& name);

    TPuzzleHost* MainWindow;
    int16_t Moves;
    int32_t Elapsed;
    bool SolverUsed;
    zentu::SolveEntry Solve;
    QDate SolvedOn;
};
