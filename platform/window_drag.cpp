#include "platform/window_drag.h"

#include <QGuiApplication>
#include <QWindow>

void TWindowDrag::Start(QWidget* widget, QPoint localPress, QPoint globalPress)
{
    End();
    QWidget* top = widget ? widget->window() : nullptr;
    if (!top) return;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && top->windowHandle()
        && top->windowHandle()->startSystemMove())
        return;
    window_ = top;
    const QPoint frameMargin = top->geometry().topLeft() - top->frameGeometry().topLeft();
    startFrame_ = globalPress - widget->mapTo(top, localPress) - frameMargin;
    startPointer_ = globalPress;
}

bool TWindowDrag::Follow(QPoint globalPointer)
{
    if (!window_) return false;
    window_->move(DraggedFramePosition(startFrame_, startPointer_, globalPointer));
    return true;
}
