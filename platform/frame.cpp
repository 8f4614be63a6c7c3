#include "platform/frame.h"

#include "platform/menu.h"
#include "platform/placement.h"
#include "platform/window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

TFrame::TFrame(TWindow* client, QSize clientSize)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      client_(client)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    PlaceFrameWhenShown(this);
    client_->setParent(this);
    client_->setFixedSize(clientSize);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(client_->windowTitle());
    setWindowIcon(client_->windowIcon());
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* action) {
        RestoreMenuCheck(action);
        if (action->isEnabled() && !action->menu()) client_->SendCommand(CommandOf(action));
    });
}

QMenuBar* TFrame::Bar() const { return menuBar(); }

void TFrame::ChooseMenuItem(int command)
{
    const QAction* action = FindMenuItem(menuBar(), command);
    if (action && action->isEnabled()) client_->SendCommand(command);
}

void TFrame::closeEvent(QCloseEvent* event)
{
    client_->Destroy();
    event->accept();
    emit closed();
}

const QWidget* ClientArea(const QWidget* window)
{
    const auto* frame = qobject_cast<const TFrame*>(window);
    return frame ? frame->Client() : window;
}

QPoint ClientOrigin(const QWidget* window) { return ClientArea(window)->mapToGlobal(QPoint(0, 0)); }

TFrame* FrameOf(const TWindow* client)
{
    auto* frame = client ? qobject_cast<TFrame*>(client->parentWidget()) : nullptr;
    return frame && frame->Client() == client ? frame : nullptr;
}
