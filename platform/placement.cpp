#include "platform/placement.h"

#include <QScreen>
#include <QWidget>

QPoint PlaceBeside(const QRect& mainRect, QSize toolSize, const QRect& screen, EdgeLevel level)
{
    const int w = toolSize.width(), h = toolSize.height();
    const int mainRight = mainRect.x() + mainRect.width();
    const int mainBottom = mainRect.y() + mainRect.height();
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    int x = mainRight;
    int y = level == EdgeLevel::Top ? mainRect.y() : mainBottom - h;
    if (x + w > screenRight) x = mainRect.x() - w;
    if (x < screen.x()) x = screen.x();
    if (y + h > screenBottom) y = screenBottom - h;
    if (y < screen.y()) y = screen.y();
    return {x, y};
}

void PlaceBesideWindow(QWidget* tool, QWidget* mainWindow, EdgeLevel level)
{
    if (!tool || !mainWindow) return;
    const QScreen* screen = mainWindow->screen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    tool->move(PlaceBeside(mainWindow->frameGeometry(), tool->frameGeometry().size(), screenRect, level));
    tool->update();
}
