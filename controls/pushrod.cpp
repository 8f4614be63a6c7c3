#include "controls/pushrod.h"

#include "grid/grid_layout.h"
#include "controls/puzzle_host.h"
#include "resources/pictures/palette.h"

#include <QAccessible>

using zentu::DialOrigin;

namespace {
constexpr int KnobCenter = 15;
constexpr int PinSize = 32;
}  // namespace

TPushrod::TPushrod(TPuzzleHost* parent, int id, int x, int y, bool up)
    : TWindow(parent), MainWindow(parent), X(int16_t(x)), Y(int16_t(y)), Up(up)
{
    SetId(id);
    setGeometry(x, y, PinSize, PinSize);
    setFocusPolicy(Qt::TabFocus);
    // Every click is a press: a quick second click flips the pin again.
    SetDeliversDoubleClicks(false);
    setAccessibleName(QString("%1-%2 pin").arg(y < DialOrigin(0) ? "Top" : "Bottom", x < DialOrigin(0) ? "left" : "right"));
    setAccessibleDescription(Description());
}

void TPushrod::SetupWindow()
{
    TWindow::SetupWindow();
    Tracking = Focused = false;
    KnobUp = 1120;
    KnobDown = 1121;
    KnobUpFocused = 1130;
    KnobDownFocused = 1131;
}

void TPushrod::SetUp(bool up)
{
    Up = up;
    Invalidate();
    AnnounceChange();
}

void TPushrod::Flip() { MainWindow->FlipPin(X < DialOrigin(0) ? -1 : 1, Y < DialOrigin(0) ? -1 : 1); }

void TPushrod::DrawKnob(QPainter& dc, bool state)
{
    const int knob = state ? (Focused ? KnobUpFocused : KnobUp) : (Focused ? KnobDownFocused : KnobDown);
    dc.drawImage(0, 0, MainWindow->SharedBitmap(knob, devicePixelRatioF()));
}

void TPushrod::Paint(QPainter& dc)
{
    DrawKnob(dc, Tracking ? !Up : Up);
    // A pin the hint wants flipped: a frame in the palette's yellow, as round the hint's dial.
    if (IsHintMarked())
        for (const QRect& side : {QRect(0, 0, PinSize, 2), QRect(0, PinSize - 2, PinSize, 2), QRect(0, 0, 2, PinSize),
                                  QRect(PinSize - 2, 0, 2, PinSize)})
            dc.fillRect(side, QColor(classic::Yellow));
}

void TPushrod::SetHintState(std::optional<bool> wantedUp)
{
    if (wantedUp == HintUp) return;
    HintUp = wantedUp;
    Invalidate();
}

bool TPushrod::InPressArea(QPoint point)
{
    const int32_t dx = point.x() - KnobCenter, dy = point.y() - KnobCenter;
    return dx * dx + dy * dy < 144;
}

void TPushrod::WMLButtonDown(QPoint point, Qt::KeyboardModifiers)
{
    setFocus(Qt::MouseFocusReason);
    if (Tracking) return;
    Tracking = true;
    PressedInArea = InPressArea(point);
    ShownUp = PressedInArea ? !Up : Up;
    auto dc = GetDC();
    DrawKnob(**dc, ShownUp);
}

void TPushrod::WMMouseMove(QPoint point)
{
    if (!Tracking || !rect().contains(point)) return;
    const bool inside = InPressArea(point);
    if ((inside && ShownUp == Up) || (!inside && ShownUp != Up)) {
        ShownUp = !ShownUp;
        auto dc = GetDC();
        DrawKnob(**dc, ShownUp);
    }
}

void TPushrod::WMLButtonUp(QPoint point)
{
    if (!Tracking) return;
    Tracking = false;
    if (PressedInArea && InPressArea(point)) Flip();
    Invalidate();
}

void TPushrod::WMRButtonDown(QPoint point)
{
    // The popup takes the rest of a click's events: the click ends here, flipping nothing.
    if (Tracking) {
        Tracking = false;
        Invalidate();
    }
    MainWindow->ShowViewMenu(point + QPoint(X, Y));
}

void TPushrod::WMKeyUp(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        Flip();
        break;
    default:
        break;
    }
}

void TPushrod::WMSetFocus()
{
    Focused = true;
    Invalidate();
}

void TPushrod::WMKillFocus()
{
    Focused = false;
    Invalidate();
}

QString TPushrod::Description() const { return Up ? "up" : "down"; }

void TPushrod::AnnounceChange()
{
    if (Description() == accessibleDescription()) return;
    setAccessibleDescription(Description());
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
