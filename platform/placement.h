#pragma once
// Where a tool window goes beside its main window: to its right with the top edges (or the
// bottom edges) level, to its left when the right has no room, and always on the screen.

#include <QRect>

enum class EdgeLevel { Top, Bottom };

// Rectangles are window rectangles (frames included) in screen coordinates.
QPoint PlaceBeside(const QRect& mainRect, QSize toolSize, const QRect& screen, EdgeLevel level);

class QWidget;
// Moves a tool window beside the main window it belongs to, on the main window's screen.
void PlaceBesideWindow(QWidget* tool, QWidget* mainWindow, EdgeLevel level);
