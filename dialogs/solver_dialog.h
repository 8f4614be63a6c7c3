#pragma once
// The Autosolver tool window: Go (Stop while running), a hidden Step button that
// Ctrl+Shift+Go shows and hides in place of the banner, Help, close, and the progress bar.
// The stepping runs on the main window's timer: each tick asks TakeStep and, when it says
// so, makes one solver move. The close button takes effect at the next tick.
//
// The same window runs the optimal solve: then its title, banner and help say so, and the bar
// tells the par, before the run and as its moves are played.
//
// Made once and kept for the main window's life; it is only ever hidden and shown.

#include "platform/dialog.h"

#include <QImage>
#include <cstdint>

class TPuzzleHost;

class TSolverDialog : public TDialog {
    Q_OBJECT
public:
    TSolverDialog(QWidget* parent, TPuzzleHost* mainWindow);

    void ShowSolver();
    void HideSolver();
    bool IsCloseRequested() const { return CloseRequested; }
    // Whether the next tick steps: while running, or once after Step.
    bool TakeStep();
    void PlaceBesideMain();
    // The run's progress on the bar; the optimal solve shows its moves played of the par instead.
    void DrawProgress(int16_t percent);
    // Which plan the window stands for; the optimal solve shows its par.
    void ShowPlan(bool optimal);
    // The optimal solve's moves played in this game out of its par.
    void ShowPar(int played, int par);
    bool ShowsOptimal() const { return Optimal; }

    bool IsRunning() const { return Running; }
    int ShownProgress() const { return ShownProgress_; }

    static constexpr int GoId = 503, StopId = 504, StepId = 505, BannerId = 506, ProgressId = 509;
    // The banner picture of the optimal solve, in the place of the Autosolver's.
    static constexpr int OptimalBannerPicture = 1507;
    // Two texts in the banner's place that the dialog keeps hidden, and the Help button.
    static constexpr int HiddenTextId = 507, HiddenCaptionId = 508, HelpId = 998;

protected:
    void SetupWindow() override;
    void WMLButtonDown(QPoint point) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IDGo();
    void IDStop();
    void IDCancel();
    // Go and Stop share one place: shows one, hides the other, and keeps the focus there.
    void ShowInPlaceOf(QWidget* shown, QWidget* hidden);
    // The optimal solve's bar text: "4 of 9", or "Solved" for a position solved before the run.
    QString PlayedOfPar() const;

    TPuzzleHost* MainWindow;
    bool CloseRequested = false;
    bool StepRequested = false;
    bool Running = false;
    QWidget* GoButton = nullptr;
    QWidget* StopButton = nullptr;
    int ShownProgress_ = -1;  // -1: the bar shows its own text
    bool Optimal = false;
    int Played = 0, Par = 0;  // the optimal solve's count, when Optimal
    QString BarText;          // the bar's own text for the Autosolver
    QString ToldFigure;       // the optimal solve's figure readers heard last
    QImage OptimalBanner;     // the optimal solve's banner at the banner's scale
};
