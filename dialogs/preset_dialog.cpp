#include "dialogs/preset_dialog.h"

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/help_engine.h"
#include "platform/placement.h"
#include "controls/puzzle_host.h"

TPresetDialog::TPresetDialog(QWidget* parent, TPuzzleHost* mainWindow) : TDialog(parent, "202"), MainWindow(mainWindow)
{
}

void TPresetDialog::SetupWindow()
{
    PlaceBesideMain();
    // Readers hear the window's texts with it.
    ReadTextsWithDialog(this);
    OnCommand(BothHandsId, [this] { MainWindow->CMBothHands(); });
    OnCommand(UpperHandId, [this] { MainWindow->CMUpperHand(); });
    OnCommand(LowerHandId, [this] { MainWindow->CMLowerHand(); });
    OnCommand(IDOK, [this] { IDOk(); });
    OnCommand(IDABORT, [this] { IDAbort(); });
    // Esc puts the hands back like Abort, so preset mode never stays on with its window gone.
    OnCommand(IDCANCEL, [this] { IDAbort(); });
    OnCommand(HelpId, [this] { WinHelp(this, MainWindow->HelpFile() + ">picture", HELP_KEY, "Presetting"); });
}

void TPresetDialog::ShowPreset()
{
    PlaceBesideMain();
    show();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TPresetDialog::PlaceBesideMain() { PlaceBesideWindow(this, MainWindow->window(), EdgeLevel::Bottom); }

void TPresetDialog::HidePreset() { hide(); }

void TPresetDialog::IDOk()
{
    MainWindow->AcceptPreset(CtrlAndShiftHeld());  // Ctrl+Shift+OK: the solved position
    HidePreset();
}

void TPresetDialog::IDAbort()
{
    MainWindow->AbortPreset();
    HidePreset();
}

void TPresetDialog::WMLButtonDown(QPoint) { StartWindowDrag(); }
