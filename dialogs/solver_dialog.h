#pragma once
// The Autosolver tool window: Go (Stop while running), a hidden Step button that
// Ctrl+Shift+Go shows and hides in place of the banner, Help, close, and the progress bar.
// The stepping runs on the main window's timer: each tick asks TakeStep and, when it says
// so, makes one solver move. The close button takes effect at the next tick.
//
// Made once and kept for the main window's life; it is only ever hidden and shown.

#include "platform/dialog.h"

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
    void DrawProgress(int16_t percent);

    bool IsRunning() const { return Running; }
    int ShownProgress() const { return ShownProgress_; }

    static constexpr int GoId = 503, StopId = 504, StepId = 505, BannerId = 506, ProgressId = 509;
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

    TPuzzleHost* MainWindow;
    bool CloseRequested = false;
    bool StepRequested = false;
    bool Running = false;
    QWidget* GoButton = nullptr;
    QWidget* StopButton = nullptr;
    int ShownProgress_ = -1;  // -1: the bar shows its own text
};
