#pragma once
// One clock dial of the puzzle: a 100 by 100 child window of the main window that holds the
// hours of its upper and lower hand and draws its face, hour marks and hands.
//
// A dial is the store of its two hours: SetHands keeps what it is given, and the game
// (puzzle/game.h) keeps a corner dial's two hours equal. A drag on a corner dial, or on any dial in preset
// mode, chooses an hour; its release turns the corner's wheel (or, in preset mode, sets the
// shown hands). A focused dial moves its highlighted mark with the arrow keys and turns the
// wheel with Enter and Space, acting on each key's release.

#include "resources/pictures/clock_geometry.h"
#include "platform/window.h"

#include <QImage>
#include <cstdint>

class TPuzzleHost;

class TClock : public TWindow {
    Q_OBJECT
public:
    TClock(TPuzzleHost* parent, int id, int x, int y, bool corner);

    int16_t GetHand(int16_t which) const { return which == 1 ? UpperHour : LowerHour; }
    void SetHands(int16_t upper, int16_t lower);
    void SetHourCursor(int16_t hour);
    // Shows the focused face while its window is inactive: the dial a solver works on is the
    // window's focus without the window taking the keyboard from the player's tool window.
    void SetFocusShown(bool shown);
    // The hour a hint asks this corner's hand to reach: its mark lit and the dial framed, until
    // it is given -1.
    void SetHintHour(int16_t hour);
    int16_t HintHour() const { return HintHour_; }

    bool IsCorner() const { return Corner; }
    QPoint Position() const { return {X, Y}; }
    int16_t CurrentMarkHour() const { return MarkHour; }
    bool IsTracking() const { return Tracking; }
    bool IsGrabbed() const { return Grabbed; }
    // A description of what the dial shows, for screen readers.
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

    void DrawUpperHand(QPainter& dc);
    void DrawLowerHand(QPainter& dc);
    void DrawHands(QPainter& dc);
    void DrawMark(QPainter& dc, int16_t hour, bool normal);
    void DrawFace(QPainter& dc, int face);
    void DrawHint(QPainter& dc);

private:
    bool AcceptsDrags() const;
    // Ends a drag without a move; the dial shows its hands and face as they are.
    void CancelDrag();
    void AnnounceChange();

    TPuzzleHost* MainWindow;
    int16_t X, Y;
    int Col, Row;  // grid column and row, -1..1
    int16_t MarkHour = 0;
    bool Tracking = false;
    bool Grabbed = false;
    bool Corner;
    bool Focused = false;
    int16_t UpperHour = 0;
    int16_t LowerHour = 0;
    int16_t HintHour_ = -1;
    // The shared pictures, by resource number; drawn at the scale of the dial's screen.
    const QImage& Picture(int id) const;
    int FaceFocused = 0, FacePressed = 0, FaceUnfocused = 0;
    int TwelveMarkLit = 0, TwelveMark = 0, HourMark = 0, HourMarkLit = 0;
};
