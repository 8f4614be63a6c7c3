/*
 * Turns button presses into flags for a caller to poll: Go sets Running, the step button
 * StepRequested and Cancel CloseRequested, while TakeStep says whether a step is due. No move is
 * played here. SetupWindow wires the buttons and puts the dialog on the bar's events; DrawProgress
 * then stores a percentage and repaints, and eventFilter draws the bar from it.
 */
#include "solver/solver_dialog.h"

#include "controls/accessibility.h"
#include "platform/help_engine.h"
#include "platform/placement.h"
#include "puzzle/puzzle_host.h"

#include <QEvent>
#include <QPainter>

TSolverDialog::TSolverDialog(QWidget* parent, TPuzzleHost* mainWindow) : TDialog(parent, "200"), MainWindow(mainWindow)
{
}

void TSolverDialog::SetupWindow()
{
    PlaceBesideMain();
    for (int id : {507, 508, StepId}) ShowControl(id, false);
    ShowControl(BannerId, true);
    GoButton = Control(GoId);
    StopButton = Control(StopId);
    if (StopButton) StopButton->hide();
    if (GoButton) GoButton->show();
    if (QWidget* bar = Control(ProgressId)) bar->installEventFilter(this);

    OnCommand(GoId, [this] { IDGo(); });
    OnCommand(StopId, [this] { IDStop(); });
    OnCommand(StepId, [this] { StepRequested = true; });
    OnCommand(2, [this] { IDCancel(); });
    OnCommand(998, [this] { WinHelp(this, MainWindow->HelpFile() + ">picture", HELP_KEY, "Autosolver"); });
}

void TSolverDialog::PlaceBesideMain() { PlaceBesideWindow(this, MainWindow->window(), EdgeLevel::Top); }

void TSolverDialog::ShowSolver()
{
    PlaceBesideMain();
    show();
    CloseRequested = StepRequested = Running = false;
    for (int id : {StepId, 507, 508}) ShowControl(id, false);
    ShowControl(BannerId, true);
    // At -1 eventFilter leaves the bar to paint itself, until DrawProgress brings a percentage of
    // 0 or more.
    shownProgress_ = -1;
    if (QWidget* bar = Control(ProgressId)) bar->update();
}

void TSolverDialog::HideSolver()
{
    if (StopButton) StopButton->hide();
    if (GoButton) GoButton->show();
    hide();
}

// Clears StepRequested as it reads it, so one click gives one step and clicks between two calls
// count once; while Running is set the answer stays true.
bool TSolverDialog::TakeStep()
{
    const bool step = Running || StepRequested;
    StepRequested = false;
    return step;
}

void TSolverDialog::IDGo()
{
    // With Ctrl and Shift held, Go starts nothing: it swaps the banner for the step button, or
    // back again.
    if (CtrlAndShiftHeld()) {
        ShowControl(507, false);
        ShowControl(508, false);
        const QWidget* step = Control(StepId);
        const bool stepShown = step && !step->isHidden();
        ShowControl(StepId, !stepShown);
        ShowControl(BannerId, stepShown);
        return;
    }
    Running = true;
    if (StopButton) StopButton->show();
    if (GoButton) GoButton->hide();
}

void TSolverDialog::IDStop()
{
    Running = false;
    if (StopButton) StopButton->hide();
    if (GoButton) GoButton->show();
}

// Only sets flags: hiding the window and putting Go back in Stop's place is left to HideSolver.
void TSolverDialog::IDCancel()
{
    CloseRequested = true;
    Running = false;
    StepRequested = false;
}

void TSolverDialog::WMLButtonDown(QPoint) { StartWindowDrag(); }

void TSolverDialog::DrawProgress(int16_t percent)
{
    shownProgress_ = percent;
    ReportProgress(Control(ProgressId), percent);
    // repaint draws at once, where update would wait for the event loop.
    if (QWidget* bar = Control(ProgressId)) bar->repaint();
}

bool TSolverDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The bar: red up to the progress, grey after it, the percentage centred over both.
    if (event->type() == QEvent::Paint && watched == Control(ProgressId) && shownProgress_ >= 0) {
        auto* bar = static_cast<QWidget*>(watched);
        QPainter p(bar);
        const QRect r = bar->rect().adjusted(1, 1, -1, -1);
        // Rounded to the nearest pixel: 33 % of 150 is 49.5 + 0.5, so 50 pixels turn red and the
        // other 100 grey.
        const int filled = int(shownProgress_ * r.width() / 100.0 + 0.5);
        p.fillRect(QRect(r.left() + filled, r.top(), r.width() - filled, r.height()), QColor(192, 192, 192));
        p.fillRect(QRect(r.left(), r.top(), filled, r.height()), QColor(255, 0, 0));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, QString::number(shownProgress_) + "%");
        return true;
    }
    return TDialog::eventFilter(watched, event);
}
