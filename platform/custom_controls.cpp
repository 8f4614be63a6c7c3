#include "platform/custom_controls.h"

#include "platform/dialog_template.h"
#include "platform/resources.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

void DrawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// An icon control's picture. Qt keeps every picture an icon draws in its picture cache, under
// that icon's own key: an icon loaded afresh for each dialog would add a picture to the cache
// at every opening, so each icon is loaded once and drawn from then on.
QPixmap IconPixmap(const QString& name)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.find(name);
    if (found == icons.end()) found = icons.insert(name, LoadIcon(name));
    return found->pixmap(32, 32);
}

// Static styles of the standard "static" class.
enum : unsigned { SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2, SS_ICON = 3, SS_BLACKFRAME = 7 };
}  // namespace

bool IsCustomDialogClass(const QString& className) { return className.compare("BorDlg", Qt::CaseInsensitive) == 0; }

void PaintDialogFace(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Silver);
    // A fine pattern of light and dark points, like brushed steel.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left() + (y % 4); x <= rect.right(); x += 4) {
            if (y % 2 == 0) {
                painter.setPen(White);
                painter.drawPoint(x, y);
            } else if ((x + y) % 8 == 1) {
                painter.setPen(Grey);
                painter.drawPoint(x, y);
            }
        }
    }
}

TBorButton::TBorButton(int id, const QString& text, QWidget* parent)
    : QPushButton(text, parent), id_(id), normal_(LoadBitmap(id + 1000, qApp->devicePixelRatio())),
      pressed_(LoadBitmap(id + 3000, qApp->devicePixelRatio())), focused_(LoadBitmap(id + 5000, qApp->devicePixelRatio()))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
}

void TBorButton::paintEvent(QPaintEvent* event)
{
    const QImage& picture = isDown() && !pressed_.isNull() ? pressed_
                            : hasFocus() && !focused_.isNull() ? focused_
                                                               : normal_;
    if (picture.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QSize size = picture.deviceIndependentSize().toSize();
    p.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture);
    if (isDefault()) {
        p.setPen(Black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // A button without a focus picture of its own shows the focus as a dotted frame round its picture.
    if (hasFocus() && focused_.isNull() && !isDown()) {
        p.setPen(QPen(Black, 1, Qt::DotLine));
        const QRect around(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        p.drawRect(around.adjusted(1, 1, -2, -2));
    }
}

namespace {
// Holds a button's click modifiers for the length of one event, so no later click inherits them.
class ScopedModifiers {
public:
    ScopedModifiers(Qt::KeyboardModifiers& slot, Qt::KeyboardModifiers value) : slot_(slot) { slot_ = value; }
    ~ScopedModifiers() { slot_ = {}; }
    ScopedModifiers(const ScopedModifiers&) = delete;
    ScopedModifiers& operator=(const ScopedModifiers&) = delete;

private:
    Qt::KeyboardModifiers& slot_;
};
}  // namespace

void TBorButton::ClickWith(Qt::KeyboardModifiers modifiers)
{
    const ScopedModifiers scope(clickModifiers_, modifiers);
    click();
}

void TBorButton::mouseReleaseEvent(QMouseEvent* event)
{
    const ScopedModifiers scope(clickModifiers_, event->modifiers());
    QPushButton::mouseReleaseEvent(event);
}

void TBorButton::keyPressEvent(QKeyEvent* event)
{
    const ScopedModifiers scope(clickModifiers_, event->modifiers());
    QPushButton::keyPressEvent(event);
}

void TBorButton::keyReleaseEvent(QKeyEvent* event)
{
    const ScopedModifiers scope(clickModifiers_, event->modifiers());
    QPushButton::keyReleaseEvent(event);
}

TBorPicture::TBorPicture(int id, QWidget* parent)
    : QWidget(parent), picture_(LoadBitmap(id + 1000, qApp->devicePixelRatio()))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBorPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter p(this);
    const QSize size = picture_.deviceIndependentSize().toSize();
    p.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture_);
}

TBorShade::TBorShade(unsigned style, const QString& heading, QWidget* parent)
    : QWidget(parent), style_(style), heading_(heading)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBorShade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (style_ & 0x7fff) {
    case BSS_HLINE: {
        const int y = height() / 2 - 1;
        p.setPen(Grey);
        p.drawLine(0, y, width() - 1, y);
        p.setPen(White);
        p.drawLine(0, y + 1, width() - 1, y + 1);
        return;
    }
    case BSS_RECESSED:
        DrawEdge(p, r, Grey, White);
        DrawEdge(p, r.adjusted(1, 1, -1, -1), Black, Silver);
        break;
    default:  // raised
        DrawEdge(p, r, White, Grey);
        DrawEdge(p, r.adjusted(1, 1, -1, -1), Silver, Grey);
        break;
    }
    if (!heading_.isEmpty()) {
        p.setPen(Black);
        p.drawText(r.adjusted(4, 3, -4, 0), Qt::AlignHCenter | Qt::AlignTop, heading_);
    }
}

QWidget* CreateTemplateControl(const TControlTemplate& control, QWidget* parent)
{
    const QString& kind = control.className;
    auto is = [&](const char* name) { return kind.compare(name, Qt::CaseInsensitive) == 0; };
    QWidget* widget = nullptr;
    if (is("BorBtn")) {
        if (control.style & BBS_BITMAP) {
            widget = new TBorPicture(control.id, parent);
        } else {
            auto* button = new TBorButton(control.id, control.text, parent);
            if (control.style & BBS_DEFAULT) button->setDefault(true);
            widget = button;
        }
    } else if (is("BorShade")) {
        widget = new TBorShade(control.style, control.text, parent);
    } else if (is("static")) {
        auto* label = new QLabel(parent);
        const unsigned kindBits = control.style & 0x1f;
        if (kindBits == SS_ICON) {
            label->setPixmap(IconPixmap(control.text));
            label->setAlignment(Qt::AlignCenter);
        } else if (kindBits == SS_BLACKFRAME) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        } else {
            label->setText(control.text);
            label->setWordWrap(true);  // statics break their text into lines where it is too wide
            label->setAlignment((kindBits == SS_CENTER  ? Qt::AlignHCenter
                                 : kindBits == SS_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft) |
                                Qt::AlignTop);
        }
        label->setTextFormat(Qt::PlainText);
        widget = label;
    } else if (is("edit")) {
        widget = new QLineEdit(parent);
    } else if (is("button")) {
        widget = new QPushButton(control.text, parent);
    }
    if (!widget) return nullptr;
    if (!control.name.isEmpty()) {
        widget->setAccessibleName(control.name);
    } else if (qobject_cast<QAbstractButton*>(widget)) {
        // The standard ids show pictures of their own; their names are the classic ones.
        switch (control.id) {
        case 1: widget->setAccessibleName("OK"); break;
        case 2: widget->setAccessibleName("Cancel"); break;
        case 3: widget->setAccessibleName("Abort"); break;
        case 998: widget->setAccessibleName("Help"); break;
        default: break;
        }
    }
    widget->setObjectName(QString("control%1").arg(control.id));
    widget->setProperty("controlId", control.id);
    widget->setGeometry(DialogUnitsToPixels(control.rect));
    return widget;
}
