#pragma once
// The dialog of a solved puzzle: the move count, the playing time and a message. A game
// solved without the Autosolver's help is also measured against the Hall of Fame: a better
// time or fewer moves (strictly) asks for the player's name and stores the new record, all
// before the dialog itself shows.

#include "platform/dialog.h"

#include <cstdint>

class TPuzzleHost;

class TSolvedDialog : public TDialog {
    Q_OBJECT
public:
    // `optimal`: the last solver's move was Optimal Solve's, which the message says in its own words.
    TSolvedDialog(QWidget* parent, TPuzzleHost* mainWindow, int16_t moves, int32_t elapsed, bool solverUsed,
                  bool optimal = false);

    static constexpr int MovesId = 540;
    static constexpr int MessageId = 541;
    static constexpr int TimeId = 542;

protected:
    void SetupWindow() override;

private:
    void UpdateRecords(int16_t moves, int32_t elapsed);
    // Asks for a name in the standard input dialog; Cancel keeps the name as it was.
    void AskName(const QString& title, const QString& prompt, QString& name);

    TPuzzleHost* MainWindow;
    int16_t Moves;
    int32_t Elapsed;
    bool SolverUsed;
    bool Optimal;
};
