#pragma once
// The Statistics window: how many games the player and the solvers solved, the player's best,
// median and mean time and moves and the mean of moves over par, over all games and over the
// last ten, and two small plots of the player's last hundred games (moves beside par, and time).
// The window keeps itself whole on the screen its game is on.
// Everything comes from the [History] section of the settings file, read when the window opens
// and again after Clear History. Each figure is a text of its own, named for screen readers by
// its row and column; each plot is named by a one-line summary.

#include "platform/dialog.h"
#include "puzzle/statistics.h"

#include <QWidget>

// One plot of the player's games, oldest on the left: bars drawn on whole device pixels, so that
// the plot is sharp at every scale.
class TStatisticsPlot : public QWidget {
    Q_OBJECT
public:
    enum class Kind { MovesAndPar, Time };
    TStatisticsPlot(Kind kind, QWidget* parent);

    void SetGames(const std::vector<zentu::PlotGame>& games);
    const std::vector<zentu::PlotGame>& Games() const { return Games_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind Kind_;
    std::vector<zentu::PlotGame> Games_;
};

class TStatisticsDialog : public TDialog {
    Q_OBJECT
public:
    TStatisticsDialog(QWidget* parent, const QString& helpFile);

    static constexpr int SolvedId = 601;        // the player's solves
    static constexpr int SolverSolvedId = 602;  // the solvers'
    static constexpr int AllGamesId = 610;      // 610..616: the figures of all games, by row
    static constexpr int RecentGamesId = 620;   // 620..626: of the last ten
    static constexpr int MovesPlotId = 650;
    static constexpr int TimePlotId = 651;
    static constexpr int ClearHistoryId = 660;
    static constexpr int HelpId = 998;
    static constexpr int FigureRows = 7;

    TStatisticsPlot* MovesPlot() const { return MovesPlot_; }
    TStatisticsPlot* TimePlot() const { return TimePlot_; }

protected:
    void SetupWindow() override;
    void showEvent(QShowEvent* event) override;

private:
    void KeepOnScreen();
    void ShowHistory();
    void ShowFigures(int firstId, const QString& column, const zentu::SolveFigures& figures);
    void CMClearHistory();

    QString HelpFile;
    TStatisticsPlot* MovesPlot_ = nullptr;
    TStatisticsPlot* TimePlot_ = nullptr;
};
