#include "platform/placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

namespace {
// Says the position again on the native window, just before it is first mapped, as the
// frame's position; the native window's size must be the widget's then, or Qt sets the
// client's geometry over it.
class FramePlacer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (QWindow* native = window->windowHandle(); native && window->testAttribute(Qt::WA_Moved)) {
            native->resize(window->size());
            native->setFramePosition(window->pos());
        }
        deleteLater();
        return false;
    }
};
}  // namespace

void PlaceFrameWhenShown(QWidget* window)
{
    if (window && window->isWindow() && !window->isVisible()) window->installEventFilter(new FramePlacer(window));
}
