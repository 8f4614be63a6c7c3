#pragma once
// Moving a top-level window with the mouse, as if by its caption: the window moves by exactly
// the pointer's travel since the press, from where its frame was at the press.
//
// The move is computed here rather than handed to the window manager, and the start is taken
// from the press event itself (its screen and window positions), not from the toolkit's record
// of where the window is: after a frameless tool window is hidden and shown again under a
// reparenting window manager that record can be off by the window's own screen position, and
// a move from it jumps. Only where a program cannot place its own windows (Wayland) does the
// platform's interactive move take over.

#include <QPoint>
#include <QPointer>
#include <QWidget>

class TWindowDrag {
public:
    // Starts dragging the top-level window of `widget` from a press at `localPress` in the
    // widget, which the screen saw at `globalPress`.
    void Start(QWidget* widget, QPoint localPress, QPoint globalPress);
    // Follows the pointer; false when no drag is on.
    bool Follow(QPoint globalPointer);
    void End() { window_ = nullptr; }
    bool IsActive() const { return !window_.isNull(); }

private:
    QPointer<QWidget> window_;
    QPoint startFrame_;
    QPoint startPointer_;
};

// Where the frame goes for a pointer at `pointer`: moved by the pointer's travel since the press.
inline QPoint DraggedFramePosition(QPoint startFrame, QPoint startPointer, QPoint pointer)
{
    return startFrame + (pointer - startPointer);
}
