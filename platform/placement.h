#pragma once
// Where top-level windows go. A tool window goes beside its main window: to its right with the
// top edges (or the bottom edges) level, to its left when the right has no room, and always on
// the screen.

#include <QRect>

enum class EdgeLevel { Top, Bottom };

// Rectangles are window rectangles (frames included) in screen coordinates.
QPoint PlaceBeside(const QRect& mainRect, QSize toolSize, const QRect& screen, EdgeLevel level);

class QWidget;
// Moves a tool window beside the main window it belongs to, on the main window's screen.
void PlaceBesideWindow(QWidget* tool, QWidget* mainWindow, EdgeLevel level);

// From its first show on, a position given with QWidget::move places the window's outer frame
// (border and caption), under a window manager too. Before that show Qt cannot know the frame
// and would tell the window manager that the point is the client area's corner.
void PlaceFrameWhenShown(QWidget* window);
