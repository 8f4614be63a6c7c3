#include "controls/clock.h"

#include "grid/angle_to_hour.h"
#include "grid/grid_layout.h"
#include "controls/hand_pictures.h"
#include "controls/puzzle_host.h"
#include "controls/spoken_hour.h"
#include "platform/accessibility.h"
#include "puzzle/wheel_rule.h"
#include "resources/pictures/palette.h"

using zentu::AngleToHour;
using zentu::DialOrigin;
using zentu::GridCellSize;

namespace {
// The disc of the hands and the ring of hour marks around it, by squared distance from the centre.
constexpr int32_t InnerDiscLimit = 1600;  // distance under 40
constexpr int32_t DialDiscLimit = 2209;   // distance under 47

// "Top-left", "Centre", ... for grid column and row.
QString PlaceName(int col, int row)
{
    static const char* const rows[] = {"Top", "Middle", "Bottom"};
    static const char* const cols[] = {"left", "centre", "right"};
    if (col == 0 && row == 0) return "Centre";
    return QString("%1-%2").arg(rows[row + 1], cols[col + 1]);
}
}  // namespace

TClock::TClock(TPuzzleHost* parent, int id, int x, int y, bool corner)
    : TWindow(parent), MainWindow(parent), X(int16_t(x)), Y(int16_t(y)),
      Col((x - DialOrigin(0)) / GridCellSize), Row((y - DialOrigin(0)) / GridCellSize), Corner(corner)
{
    SetId(id);
    setGeometry(x, y, DialSize, DialSize);
    // Only the corner dials are tab stops; the others take the focus only when clicked in preset mode.
    setFocusPolicy(corner ? Qt::TabFocus : Qt::NoFocus);
    SetDeliversDoubleClicks(true);
    setAccessibleName(PlaceName(Col, Row) + " dial");
}

void TClock::SetupWindow()
{
    TWindow::SetupWindow();
    Focused = Tracking = Grabbed = false;
    UpperHour = LowerHour = 0;
    FaceFocused = 1010;
    FacePressed = 1011;
    FaceUnfocused = 1012;
    TwelveMark = 1220;
    TwelveMarkLit = 1221;
    HourMark = 1300;
    HourMarkLit = 1301;
}

void TClock::Paint(QPainter& dc)
{
    DrawFace(dc, !Focused ? FaceUnfocused : Tracking ? FacePressed : FaceFocused);
}

const QImage& TClock::Picture(int id) const { return MainWindow->SharedBitmap(id, devicePixelRatioF()); }

void TClock::DrawFace(QPainter& dc, int face)
{
    dc.drawImage(0, 0, Picture(face));
    if (HintHour_ >= 0) DrawHint(dc);
    DrawHands(dc);
}

// The hint's wheel: a frame round the dial in the palette's yellow, and the hour to reach lit as
// a drag lights it.
void TClock::DrawHint(QPainter& dc)
{
    const QColor yellow(classic::Yellow);
    for (const QRect& side : {QRect(0, 0, width(), 3), QRect(0, height() - 3, width(), 3), QRect(0, 0, 3, height()),
                              QRect(width() - 3, 0, 3, height())})
        dc.fillRect(side, yellow);
    DrawMark(dc, HintHour_, false);
}

void TClock::SetHintHour(int16_t hour)
{
    if (hour == HintHour_) return;
    HintHour_ = hour;
    Invalidate();
}

void TClock::DrawHands(QPainter& dc)
{
    if (MainWindow->State().ShowLower) DrawLowerHand(dc);
    if (MainWindow->State().ShowUpper) DrawUpperHand(dc);
}

void TClock::DrawUpperHand(QPainter& dc)
{
    const HandPicture& picture = UpperHandPicture(UpperHour, Grabbed, devicePixelRatioF());
    dc.drawImage(picture.origin, picture.image);
}

void TClock::DrawLowerHand(QPainter& dc)
{
    const HandPicture& picture = LowerHandPicture(LowerHour, Grabbed, devicePixelRatioF());
    dc.drawImage(picture.origin, picture.image);
}

void TClock::DrawMark(QPainter& dc, int16_t hour, bool normal)
{
    if (hour < 0 || hour > 11) return;
    const DialPoint origin = MarkPictureOrigin(hour);
    const int picture = hour == 0 ? (normal ? TwelveMark : TwelveMarkLit) : (normal ? HourMark : HourMarkLit);
    dc.drawImage(origin.x, origin.y, Picture(picture));
}

void TClock::SetHands(int16_t upper, int16_t lower)
{
    UpperHour = upper;
    LowerHour = lower;
    Invalidate();
    AnnounceChange();
}

void TClock::SetFocusShown(bool shown)
{
    if (shown == Focused) return;
    if (shown) WMSetFocus();
    else WMKillFocus();
}

void TClock::SetHourCursor(int16_t hour)
{
    switch (hour) {
    case 0: case 6: setCursor(Qt::SizeHorCursor); break;
    case 1: case 2: case 7: case 8: setCursor(Qt::SizeFDiagCursor); break;
    case 3: case 9: setCursor(Qt::SizeVerCursor); break;
    case 4: case 5: case 10: case 11: setCursor(Qt::SizeBDiagCursor); break;
    case 99: setCursor(MainWindow->DialCursor()); break;
    default: break;
    }
}

bool TClock::AcceptsDrags() const { return Corner || MainWindow->State().PresetMode; }

void TClock::WMLButtonDown(QPoint point, Qt::KeyboardModifiers)
{
    if (Tracking) return;
    Tracking = true;
    if (!AcceptsDrags()) {
        SetHourCursor(99);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const int32_t dx = point.x() - DialCenterX, dy = point.y() - DialCenterY;
    const int32_t d2 = dx * dx + dy * dy;
    if (d2 >= DialDiscLimit) return;
    auto dc = GetDC();
    if (d2 < InnerDiscLimit) {
        Grabbed = true;
        DrawFace(**dc, FacePressed);
    }
    MarkHour = AngleToHour(dx, dy);
    DrawMark(**dc, MarkHour, false);
    if (d2 < InnerDiscLimit) SetHourCursor(MarkHour);
}

void TClock::WMMouseMove(QPoint point)
{
    if (!Tracking) return;
    if (!rect().contains(point)) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (!AcceptsDrags()) {
        SetHourCursor(99);
        return;
    }
    const int32_t dx = point.x() - DialCenterX, dy = point.y() - DialCenterY;
    const int32_t d2 = dx * dx + dy * dy;
    auto dc = GetDC();
    if (d2 >= DialDiscLimit) {
        setCursor(Qt::ArrowCursor);
        DrawMark(**dc, MarkHour, true);
        DrawMark(**dc, LowerHour, false);
        DrawMark(**dc, UpperHour, false);
        return;
    }
    const bool inner = d2 < InnerDiscLimit;
    if (inner && !Grabbed) {
        Grabbed = true;
        DrawFace(**dc, FacePressed);
        SetHourCursor(MarkHour);
    } else if (!inner && Grabbed) {
        Grabbed = false;
        DrawFace(**dc, FaceFocused);
        setCursor(Qt::ArrowCursor);
    }
    const int16_t hour = AngleToHour(dx, dy);
    DrawMark(**dc, hour, false);
    if (hour != MarkHour) {
        DrawMark(**dc, MarkHour, true);
        DrawMark(**dc, hour, false);
        MarkHour = hour;
        if (inner) SetHourCursor(hour);
    }
}

void TClock::WMLButtonUp(QPoint point)
{
    int16_t delta = 0;
    if (!Tracking) return;
    Tracking = false;
    if (AcceptsDrags()) {
        const int32_t dx = point.x() - DialCenterX, dy = point.y() - DialCenterY;
        if (dx * dx + dy * dy < DialDiscLimit && rect().contains(point)) delta = int16_t(MarkHour - UpperHour);
        Grabbed = false;
        Invalidate();
        if (delta < 0) delta = int16_t(delta + 12);
        if (MainWindow->State().PresetMode) {
            // The shown hands go to the highlighted hour, the upper one first; the game applies
            // the corner rule to each.
            if (MainWindow->State().ShowUpper) MainWindow->PresetHands(Col, Row, {MarkHour, LowerHour});
            if (MainWindow->State().ShowLower) MainWindow->PresetHands(Col, Row, {UpperHour, MarkHour});
        } else if (delta != 0) {
            MainWindow->TurnWheel(X, Y, delta);
        }
    }
    setCursor(Qt::ArrowCursor);
}

void TClock::WMRButtonDown(QPoint point)
{
    // The popup takes the rest of a drag's clicks: the drag ends here, turning nothing.
    if (Tracking) CancelDrag();
    MainWindow->ShowViewMenu(point + QPoint(X, Y));
}

void TClock::CancelDrag()
{
    Tracking = Grabbed = false;
    MarkHour = UpperHour;  // no highlighted hour is left for Enter to turn to
    setCursor(Qt::ArrowCursor);
    Invalidate();
}

void TClock::WMKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    int16_t delta = 0;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up: {
        auto dc = GetDC();
        DrawMark(**dc, MarkHour, true);
        MarkHour = int16_t((MarkHour + 1) % 12);
        DrawMark(**dc, MarkHour, false);
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Down: {
        auto dc = GetDC();
        DrawMark(**dc, MarkHour, true);
        MarkHour = int16_t((MarkHour + 11) % 12);
        DrawMark(**dc, MarkHour, false);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        delta = int16_t(MarkHour - UpperHour);
        break;
    case Qt::Key_Space:
        MarkHour = int16_t((modifiers & Qt::ShiftModifier) ? (MarkHour + 11) % 12 : (MarkHour + 1) % 12);
        delta = int16_t(MarkHour - UpperHour);
        break;
    default:
        break;
    }
    // Only the corners have wheels: Enter and Space on an edge or the centre dial do nothing.
    if (delta != 0 && Corner) {
        if (delta < 0) delta = int16_t(delta + 12);
        MainWindow->TurnWheel(X, Y, delta);
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        AnnounceToReaders("mark at " + SpokenHour(MarkHour));
}

void TClock::WMSetFocus()
{
    Focused = true;
    MarkHour = GetHand(1);
    Invalidate();
}

void TClock::WMKillFocus()
{
    Focused = false;
    Invalidate();
}

QString TClock::Description() const
{
    if (Corner) return SpokenHour(UpperHour);
    return "upper hand " + SpokenHour(UpperHour) + ", lower hand " + SpokenHour(LowerHour);
}

void TClock::AnnounceChange()
{
    const QString text = Description();
    if (text != accessibleDescription()) setAccessibleDescription(text);  // tells screen readers
}
