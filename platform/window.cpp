#include "platform/window.h"

#include "platform/application.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

TWindow::TWindow(TWindow* parent, const QString& title) : QWidget(parent)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TWindow::~TWindow() = default;

void TWindow::Create()
{
    if (created_) return;
    created_ = true;
    SetupWindow();
}

void TWindow::SetupWindow()
{
    for (QObject* child : children()) {
        if (auto* window = qobject_cast<TWindow*>(child)) window->Create();
    }
}

TWindow* TWindow::ParentWindow() const { return qobject_cast<TWindow*>(parentWidget()); }

TWindow* TWindow::ChildWithId(int id) const
{
    for (QObject* child : children()) {
        auto* window = qobject_cast<TWindow*>(child);
        if (window && window->Id() == id) return window;
    }
    return nullptr;
}

void TWindow::OnCommand(int command, std::function<void()> handler) { handlers_[command] = std::move(handler); }

bool TWindow::RunCommandHandler(int command)
{
    const auto found = handlers_.find(command);
    if (found == handlers_.end()) return false;
    const auto handler = found->second;  // a handler may replace itself
    handler();
    return true;
}

void TWindow::SendCommand(int command)
{
    // Every route to a command (a key, a menu choice, a reader's action, a popup) ends here:
    // while a modal box waits on this window, none of them runs.
    if (IsBlockedByModalWindow(this)) return;
    TWindow* target = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && !target; w = w->parentWidget()) {
        auto* window = qobject_cast<TWindow*>(w);
        if (window && (window == this || isAncestorOf(window))) target = window;
    }
    if (!target) target = this;
    for (TWindow* w = target; w; w = (w == this) ? nullptr : w->ParentWindow()) {
        if (w->RunCommandHandler(command)) return;
    }
    DefCommandProc(command);
}

void TWindow::DefCommandProc(int command) { Q_UNUSED(command); }

void TWindow::Invalidate()
{
    dirty_ = true;
    update();
}

void TWindow::Render()
{
    // The picture has the screen's resolution: at a scale above 1 everything is drawn finer, not enlarged.
    const qreal scale = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * scale).toSize();
    if (image_.size() != pixels || image_.devicePixelRatio() != scale) {
        image_ = QImage(pixels, QImage::Format_RGB32);
        image_.setDevicePixelRatio(scale);
    }
    image_.fill(background_);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Paint(painter);
    dirty_ = false;
}

const QImage& TWindow::Image()
{
    if (dirty_ || image_.deviceIndependentSize().toSize() != size() || image_.devicePixelRatio() != devicePixelRatioF())
        Render();
    return image_;
}

TWindow::DrawingContext::DrawingContext(TWindow* window) : window_(window)
{
    window_->Image();  // a pending repaint comes first, so these drawings stay on top
    painter_.begin(&window_->image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

TWindow::DrawingContext::~DrawingContext()
{
    painter_.end();
    window_->update();
}

std::unique_ptr<TWindow::DrawingContext> TWindow::GetDC() { return std::make_unique<DrawingContext>(this); }

void TWindow::SetTimer(int id, int milliseconds)
{
    KillTimer(id);
    const int qtId = startTimer(milliseconds);
    if (qtId != 0) timers_[id] = qtId;
}

void TWindow::KillTimer(int id)
{
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    killTimer(found->second);
    timers_.erase(found);
}

void TWindow::Destroy()
{
    if (destroyed_) return;
    destroyed_ = true;
    WMDestroy();
    for (const auto& [id, qtId] : timers_) killTimer(qtId);
    timers_.clear();
}

void TWindow::StartWindowDrag() { drag_.Start(this, lastPressLocal_, lastPressGlobal_); }

void TWindow::WMLButtonDown(QPoint point, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(point);
    Q_UNUSED(modifiers);
}

void TWindow::WMKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(key);
    Q_UNUSED(modifiers);
}

void TWindow::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    screen.drawImage(QPointF(0, 0), Image());
}

void TWindow::resizeEvent(QResizeEvent*) { dirty_ = true; }

void TWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    lastPressLocal_ = point;
    lastPressGlobal_ = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton)
        WMLButtonDown(point, event->modifiers());
    else if (event->button() == Qt::RightButton)
        WMRButtonDown(point);
    event->accept();
}

void TWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    lastPressLocal_ = point;
    lastPressGlobal_ = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (doubleClicks_)
            WMLButtonDblClk(point);
        else
            WMLButtonDown(point, event->modifiers());
    } else if (event->button() == Qt::RightButton) {
        WMRButtonDown(point);
    }
    event->accept();
}

void TWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        drag_.End();
        WMLButtonUp(event->position().toPoint());
    }
    event->accept();
}

void TWindow::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && drag_.Follow(event->globalPosition().toPoint())) return;
    WMMouseMove(event->position().toPoint());
    event->accept();
}

void TWindow::keyPressEvent(QKeyEvent* event)
{
    pressedKeys_.insert(event->key());
    WMKeyDown(event->key(), event->modifiers());
    event->accept();
}

void TWindow::keyReleaseEvent(QKeyEvent* event)
{
    // A held key acts once, when it is let go: the repeats are not releases. A release whose
    // press went elsewhere (Enter that closed a question box, a key held while the focus
    // moved) is no key stroke for this window.
    if (!event->isAutoRepeat() && pressedKeys_.erase(event->key())) WMKeyUp(event->key(), event->modifiers());
    event->accept();
}

void TWindow::focusInEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason) WMSetFocus();
}

void TWindow::focusOutEvent(QFocusEvent* event)
{
    pressedKeys_.clear();
    if (event->reason() != Qt::PopupFocusReason) WMKillFocus();
}

void TWindow::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : timers_) {
        if (qtId == event->timerId()) {
            WMTimer(id);
            return;
        }
    }
    QWidget::timerEvent(event);
}
