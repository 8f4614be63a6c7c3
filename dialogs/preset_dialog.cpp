#include "dialogs/preset_dialog.h"

#include "controls/clock.h"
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
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row)
            for (int k = 0; k <= 1; ++k) SavedHands[col + 1][row + 1][k] = MainWindow->Dial(col, row)->GetHand(int16_t(k));
}

void TPresetDialog::PlaceBesideMain() { PlaceBesideWindow(this, MainWindow->window(), EdgeLevel::Bottom); }

void TPresetDialog::HidePreset() { hide(); }

void TPresetDialog::IDOk()
{
    if (CtrlAndShiftHeld()) {
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row) MainWindow->Dial(col, row)->SetHands(0, 0);
    }
    MainWindow->State.PresetMode = false;
    MainWindow->StartGame();
    HidePreset();
}

void TPresetDialog::IDAbort()
{
    MainWindow->State.PresetMode = false;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const auto& saved = SavedHands[col + 1][row + 1];
            MainWindow->Dial(col, row)->SetHands(saved[1], saved[0]);
        }
    HidePreset();
}

void TPresetDialog::WMLButtonDown(QPoint) { StartWindowDrag(); }
