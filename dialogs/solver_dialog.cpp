#include "dialogs/solver_dialog.h"

#include "platform/accessibility.h"
#include "controls/puzzle_host.h"
#include "platform/application.h"
#include "platform/help_engine.h"
#include "platform/placement.h"
#include "platform/resources.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

TSolverDialog::TSolverDialog(QWidget* parent, TPuzzleHost* mainWindow) : TDialog(parent, "200"), MainWindow(mainWindow)
{
}

void TSolverDialog::SetupWindow()
{
    PlaceBesideMain();
    for (int id : {HiddenTextId, HiddenCaptionId, StepId}) ShowControl(id, false);
    ShowControl(BannerId, true);
    GoButton = Control(GoId);
    StopButton = Control(StopId);
    if (StopButton) StopButton->hide();
    if (GoButton) GoButton->show();
    // The keyboard starts on Go, the button the set-up leaves shown.
    if (GoButton) GoButton->setFocus(Qt::OtherFocusReason);
    if (QWidget* bar = Control(ProgressId)) bar->installEventFilter(this);
    if (QWidget* banner = Control(BannerId)) banner->installEventFilter(this);
    BarText = ControlText(ProgressId);

    OnCommand(GoId, [this] { IDGo(); });
    OnCommand(StopId, [this] { IDStop(); });
    OnCommand(StepId, [this] { StepRequested = true; });
    OnCommand(IDCANCEL, [this] { IDCancel(); });
    OnCommand(HelpId, [this] {
        WinHelp(this, MainWindow->HelpFile() + ">picture", HELP_KEY, Optimal ? "Optimal Solve" : "Autosolver");
    });
}

void TSolverDialog::PlaceBesideMain() { PlaceBesideWindow(this, MainWindow->window(), EdgeLevel::Top); }

void TSolverDialog::ShowSolver()
{
    const bool reopened = isHidden();
    PlaceBesideMain();
    show();
    CloseRequested = StepRequested = Running = false;
    for (int id : {StepId, HiddenTextId, HiddenCaptionId}) ShowControl(id, false);
    ShowControl(BannerId, true);
    ShownProgress_ = -1;
    ToldFigure.clear();
    if (QWidget* bar = Control(ProgressId)) bar->update();
    // Opened again, however the last run ended (a solve hides Stop while the solved dialog has
    // the keyboard, and the focus falls to the next button), the keyboard starts on Go. Chosen
    // again while open, the buttons keep their looks.
    if (reopened) {
        ShowInPlaceOf(GoButton, StopButton);
        if (GoButton) GoButton->setFocus(Qt::OtherFocusReason);
    }
}

void TSolverDialog::ShowInPlaceOf(QWidget* shown, QWidget* hidden)
{
    if (!shown || !hidden) return;
    shown->show();
    // The focus stays on the button's place rather than falling to the next button.
    if (hidden->hasFocus()) shown->setFocus(Qt::OtherFocusReason);
    hidden->hide();
}

void TSolverDialog::HideSolver()
{
    ShowInPlaceOf(GoButton, StopButton);
    hide();
}

bool TSolverDialog::TakeStep()
{
    const bool step = Running || StepRequested;
    StepRequested = false;
    return step;
}

void TSolverDialog::IDGo()
{
    if (CtrlAndShiftHeld()) {
        ShowControl(HiddenTextId, false);
        ShowControl(HiddenCaptionId, false);
        const QWidget* step = Control(StepId);
        const bool stepShown = step && !step->isHidden();
        ShowControl(StepId, !stepShown);
        ShowControl(BannerId, stepShown);
        return;
    }
    Running = true;
    ShowInPlaceOf(StopButton, GoButton);
}

void TSolverDialog::IDStop()
{
    Running = false;
    ShowInPlaceOf(GoButton, StopButton);
}

void TSolverDialog::IDCancel()
{
    CloseRequested = true;
    Running = false;
    StepRequested = false;
}

void TSolverDialog::WMLButtonDown(QPoint) { StartWindowDrag(); }

void TSolverDialog::ShowPlan(bool optimal)
{
    Optimal = optimal;
    setWindowTitle(optimal ? "Optimal Solve" : "AUTOSOLVER");
    if (QWidget* banner = Control(BannerId)) banner->update();
    if (!optimal) {
        SetControlText(ProgressId, BarText);
        setAccessibleDescription(QString());
    }
}

QString TSolverDialog::PlayedOfPar() const
{
    return Played == 0 && Par == 0 ? QString("Solved") : QString("%1 of %2").arg(Played).arg(Par);
}

void TSolverDialog::ShowPar(int played, int par)
{
    // Before the run the bar's own text tells the par (or that there is nothing to solve).
    const QString text = par == 0 ? QString("Solved") : QString("Par %1").arg(par);
    if (played == Played && par == Par && ControlText(ProgressId) == text) return;
    Played = played;
    Par = par;
    SetControlText(ProgressId, text);
    setAccessibleDescription(text);  // readers hear the par with the window as it opens
    // Once the bar is drawn, its fill, its text and its value for readers are one figure, also
    // after a move of the player's or a new game while the run is stopped.
    if (ShownProgress_ >= 0) DrawProgress(0);
    else if (QWidget* bar = Control(ProgressId)) bar->update();
}

void TSolverDialog::DrawProgress(int16_t percent)
{
    // The optimal solve's figure is the moves played of the par; a solved position is complete.
    ShownProgress_ = !Optimal ? percent : Par > 0 ? int(std::lround(100.0 * Played / Par)) : 100;
    // Readers hear each figure once, however often the bar is drawn with it.
    if (!Optimal || PlayedOfPar() != ToldFigure)
        ReportProgress(Control(ProgressId), ShownProgress_, Optimal ? PlayedOfPar() : QString());
    ToldFigure = Optimal ? PlayedOfPar() : QString();
    if (QWidget* bar = Control(ProgressId)) bar->repaint();
}

bool TSolverDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The optimal solve's banner in the Autosolver's place.
    if (event->type() == QEvent::Paint && watched == Control(BannerId) && Optimal) {
        auto* banner = static_cast<QWidget*>(watched);
        // Drawn once for the banner's screen, not at every paint.
        if (OptimalBanner.isNull() || OptimalBanner.devicePixelRatio() != banner->devicePixelRatioF()) {
            OptimalBanner = LoadBitmap(OptimalBannerPicture, banner->devicePixelRatioF());
            OptimalBanner.setDevicePixelRatio(banner->devicePixelRatioF());
        }
        QPainter p(banner);
        p.drawImage(banner->rect(), OptimalBanner);
        return true;
    }
    // The bar: red up to the progress, grey after it, the percentage (for the optimal solve, the
    // moves played of the par) centred over both.
    if (event->type() == QEvent::Paint && watched == Control(ProgressId) && ShownProgress_ >= 0) {
        auto* bar = static_cast<QWidget*>(watched);
        QPainter p(bar);
        const QRect r = bar->rect().adjusted(1, 1, -1, -1);
        const int filled = int(ShownProgress_ * r.width() / 100.0 + 0.5);
        p.fillRect(QRect(r.left() + filled, r.top(), r.width() - filled, r.height()), QColor(192, 192, 192));
        p.fillRect(QRect(r.left(), r.top(), filled, r.height()), QColor(255, 0, 0));
        p.setPen(Qt::black);
        const QString text = Optimal ? PlayedOfPar() : QString::number(ShownProgress_) + "%";
        p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, text);
        return true;
    }
    return TDialog::eventFilter(watched, event);
}
