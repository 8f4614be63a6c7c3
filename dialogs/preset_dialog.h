#pragma once
// The preset tool window: while preset mode is on, any hand of any dial can be dragged to
// any hour. Three buttons choose which hands a drag sets (they are the view commands); OK
// starts a new game from the position shown (Ctrl+Shift+OK: from the solved position); Abort
// (and Esc) puts every hand back as it was when preset mode began. The game makes each change,
// asked by the main window.
//
// Made once and kept for the main window's life; it is only ever hidden and shown.

#include "platform/dialog.h"

class TPuzzleHost;

class TPresetDialog : public TDialog {
    Q_OBJECT
public:
    // The three hand buttons (they choose which hands a drag sets) and the Help button.
    static constexpr int BothHandsId = 400, UpperHandId = 401, LowerHandId = 402, HelpId = 998;

    TPresetDialog(QWidget* parent, TPuzzleHost* mainWindow);

    void ShowPreset();
    void PlaceBesideMain();
    void HidePreset();

protected:
    void SetupWindow() override;
    void WMLButtonDown(QPoint point) override;

private:
    void IDOk();
    void IDAbort();

    TPuzzleHost* MainWindow;
};
