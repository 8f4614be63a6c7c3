#pragma once
// The few things about a window on an X11 desktop that Qt's logical coordinates cannot say,
// in the screen's device pixels. On other platforms (and in a build without the X client
// library) they do nothing and report that.
//
// At a fractional scale Qt asks the window manager to size every window in steps of a
// logical pixel's device size (2 at 1.5), so a window of fixed size whose device height is
// odd is cut by a row; and a logical position can only name every second device pixel at
// scale 2, so a window placed from another's corner may sit a device pixel off.

#include <QPoint>
#include <optional>

class QWidget;

// From now on, the size hints of every fixed-size window of the program (its minimum and
// maximum sizes equal) ask for no resize step, however often Qt writes them again.
void KeepFixedSizesExact();

// The device pixel of the screen at a widget's top-left corner; none off X11.
std::optional<QPoint> DeviceOrigin(const QWidget* widget);

// Moves a top-level window so that its outer frame's corner (its own corner without a window
// manager) is at a device pixel of the screen; false off X11.
bool MoveFrameToDevicePoint(QWidget* window, QPoint devicePoint);
