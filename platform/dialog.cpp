#include "platform/dialog.h"

#include "platform/application.h"
#include "platform/custom_controls.h"
#include "platform/frame.h"
#include "platform/placement.h"
#include "platform/x11_window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <climits>
#include <cmath>
#include <utility>

TDialog::TDialog(QWidget* parent, const QString& templateName) : QDialog(parent), templateName_(templateName) {}

TDialog::TDialog(QWidget* parent, TDialogTemplate layout) : QDialog(parent), template_(std::move(layout)) {}

bool TDialog::Create()
{
    if (created_) return true;
    if (!template_) template_ = TDialogTemplate::Load(templateName_);
    if (!template_ || !BuildControls()) return false;
    created_ = true;
    SetupWindow();
    return true;
}

bool TDialog::BuildControls()
{
    const TDialogTemplate& t = *template_;
    Qt::WindowFlags flags = Qt::Dialog;
    if (t.IsCaptionless())
        flags = Qt::Tool | Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(t.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QRect pixels = DialogUnitsToPixels(t.rect);
    setFixedSize(pixels.size());
    // The template's position is the dialog's outer corner, relative to its owner's client area.
    move(parentWidget() ? ClientOrigin(parentWidget()) + pixels.topLeft() : pixels.topLeft());
    templateOwner_ = parentWidget();
    templateOffset_ = pixels.topLeft();
    templatePlace_ = pos();
    PlaceFrameWhenShown(this);

    for (const TControlTemplate& control : t.controls) {
        QWidget* widget = CreateTemplateControl(control, this);
        if (!widget) continue;
        // The first control of a template lies on top of the later ones (panels come last).
        widget->lower();
        if (control.id != -1 && !controls_.count(control.id)) controls_[control.id] = widget;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int id = control.id;
            connect(button, &QAbstractButton::clicked, this, [this, button, id] {
                const auto* bor = qobject_cast<TBorButton*>(button);
                Command(id, bor ? bor->ClickModifiers() : Qt::NoModifier);
            });
        }
    }
    return true;
}

bool TDialog::MakeWindow()
{
    if (!Create()) return false;
    if (template_->style & 0x10000000u) show();  // the template's visible style
    return true;
}

QWidget* TDialog::Control(int id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void TDialog::SetControlText(int id, const QString& text)
{
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

QString TDialog::ControlText(int id) const
{
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return {};
}

void TDialog::ShowControl(int id, bool visible)
{
    if (QWidget* control = Control(id)) control->setVisible(visible);
}

bool TDialog::CtrlAndShiftHeld() const
{
    return (commandModifiers_ & Qt::ControlModifier) && (commandModifiers_ & Qt::ShiftModifier);
}

void TDialog::Command(int id, Qt::KeyboardModifiers modifiers)
{
    // A button pressed by other means than the blocked mouse and keys (a reader's action)
    // does nothing while a modal box waits on this dialog.
    if (IsBlockedByModalWindow(this)) return;
    const auto found = handlers_.find(id);
    if (found != handlers_.end()) {
        const auto handler = found->second;
        const Qt::KeyboardModifiers outer = std::exchange(commandModifiers_, modifiers);
        handler();
        commandModifiers_ = outer;
        return;
    }
    if (isModal() && (id == IDOK || id == IDCANCEL)) done(id);
}

void TDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (TBorButton* button : findChildren<TBorButton*>()) {
            if (!button->isDefault() || !button->isVisible()) continue;
            if (button->isEnabled()) button->ClickWith(event->modifiers());
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && templateOwner_ && pos() == templatePlace_)
        QMetaObject::invokeMethod(this, [this] { PlaceAtTemplateDevicePoint(); }, Qt::QueuedConnection);
    // A modeless dialog takes the keyboard when it is shown, once its window is on the screen
    // (a window manager gives a new tool window none by itself); a modal one is given it by Qt.
    if (!isModal() && !event->spontaneous())
        QMetaObject::invokeMethod(this, [this] { if (isVisible()) activateWindow(); }, Qt::QueuedConnection);
}

void TDialog::PlaceAtTemplateDevicePoint()
{
    // From the owner the template was placed from, as long as it is on the screen (a box lent
    // to another owner keeps its place).
    if (!isVisible() || !templateOwner_ || !templateOwner_->isVisible()) return;
    const std::optional<QPoint> client = DeviceOrigin(ClientArea(templateOwner_));
    if (!client) return;
    const QPointF offset = QPointF(templateOffset_) * devicePixelRatioF();
    if (MoveFrameToDevicePoint(this, *client + QPoint(int(std::lround(offset.x())), int(std::lround(offset.y())))))
        templatePlace_ = QPoint(INT_MIN, INT_MIN);  // placed; a later show keeps where the player put it
}

void TDialog::reject() { Command(IDCANCEL); }

void TDialog::accept() { Command(IDOK); }

void TDialog::StartWindowDrag() { drag_.Start(this, lastPressLocal_, lastPressGlobal_); }

void TDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (template_ && IsCustomDialogClass(template_->className))
        PaintDialogFace(painter, rect());
    else
        painter.fillRect(rect(), palette().window());
    // A window without a frame of the system's gets a raised edge of its own.
    if (template_ && template_->IsCaptionless()) {
        const QRect r = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(r);
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(1, 1, r.right() - 1, 1);
        painter.drawLine(1, 1, 1, r.bottom() - 1);
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        painter.drawLine(r.right() - 1, 1, r.right() - 1, r.bottom() - 1);
    }
}

void TDialog::mousePressEvent(QMouseEvent* event)
{
    lastPressLocal_ = event->position().toPoint();
    lastPressGlobal_ = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) WMLButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void TDialog::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && drag_.Follow(event->globalPosition().toPoint())) return;
    QDialog::mouseMoveEvent(event);
}

void TDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) drag_.End();
    QDialog::mouseReleaseEvent(event);
}
