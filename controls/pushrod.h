#pragma once
// One pin of the puzzle: a 32 by 32 child window in the gap between four dials, up or down.
// It holds and shows its state as the game's store sets it (SetUp); a flip by the player is
// asked of the main window, which has the game flip it.
//
// A click flips it when both the press and the release fall within 12 pixels of the knob's
// centre, as a push button acts; while the button is held the knob shows the flipped state
// whenever the pointer is that close, and the actual state elsewhere.
// Space, Enter and the arrow keys flip a focused pin on their release.

#include "platform/window.h"

#include <QImage>
#include <optional>

class TPuzzleHost;

class TPushrod : public TWindow {
    Q_OBJECT
public:
    TPushrod(TPuzzleHost* parent, int id, int x, int y, bool up);

    bool IsUp() const { return Up; }
    void SetUp(bool up);
    // The player's flip (a click, a key, a screen reader's toggle): asks the game for it.
    void Flip();

    bool IsTracking() const { return Tracking; }
    bool ShowsUp() const { return Tracking ? ShownUp : Up; }
    // The state a hint wants the pin in, nothing for no hint; the pin is framed while it stands
    // otherwise.
    void SetHintState(std::optional<bool> wantedUp);
    bool IsHintMarked() const { return HintUp && *HintUp != Up; }
    QString Description() const;

protected:
    void SetupWindow() override;
    void Paint(QPainter& dc) override;

    void WMLButtonDown(QPoint point, Qt::KeyboardModifiers modifiers) override;
    void WMMouseMove(QPoint point) override;
    void WMLButtonUp(QPoint point) override;
    void WMRButtonDown(QPoint point) override;
    void WMKeyUp(int key, Qt::KeyboardModifiers modifiers) override;
    void WMSetFocus() override;
    void WMKillFocus() override;

    void DrawKnob(QPainter& dc, bool state);

private:
    static bool InPressArea(QPoint point);
    void AnnounceChange();

    TPuzzleHost* MainWindow;
    int16_t X, Y;
    bool ShownUp = true;
    bool Tracking = false;
    bool PressedInArea = false;  // a release flips the pin only after a press in the press area
    bool Up;
    bool Focused = false;
    std::optional<bool> HintUp;
    // The shared pictures, by resource number; drawn at the scale of the pin's screen.
    int KnobDown = 0, KnobUp = 0, KnobDownFocused = 0, KnobUpFocused = 0;
};
