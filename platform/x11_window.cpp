#include "platform/x11_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <cmath>

#if defined(ZENTU_HAVE_XCB) && QT_CONFIG(xcb)
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <xcb/xcb.h>
#include <array>
#include <cstdlib>

namespace {
xcb_connection_t* Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootOf(xcb_connection_t* connection) { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

// WM_NORMAL_HINTS (ICCCM 4.1.2.3): 18 numbers, the flags first.
constexpr xcb_atom_t NormalHints = XCB_ATOM_WM_NORMAL_HINTS;
constexpr xcb_atom_t SizeHintsType = XCB_ATOM_WM_SIZE_HINTS;
constexpr uint32_t MinSizeFlag = 1u << 4, MaxSizeFlag = 1u << 5, ResizeIncFlag = 1u << 6;
enum HintField { Flags = 0, MinWidth = 5, MinHeight, MaxWidth, MaxHeight, WidthInc, HeightInc, HintCount = 18 };

// Drops the resize step from a window's size hints when its minimum and maximum sizes are
// equal: such a window has one size, and a step would make the window manager round it.
void ClearResizeStep(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, NormalHints, SizeHintsType, 0, HintCount);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return;
    std::array<uint32_t, HintCount> hints{};
    const bool whole = reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof(hints));
    if (whole) std::copy_n(static_cast<const uint32_t*>(xcb_get_property_value(reply)), HintCount, hints.begin());
    std::free(reply);
    const bool fixed = (hints[Flags] & MinSizeFlag) && (hints[Flags] & MaxSizeFlag) && hints[MinWidth] == hints[MaxWidth] &&
                       hints[MinHeight] == hints[MaxHeight];
    if (!whole || !fixed || !(hints[Flags] & ResizeIncFlag)) return;
    hints[Flags] &= ~ResizeIncFlag;
    hints[WidthInc] = hints[HeightInc] = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, NormalHints, SizeHintsType, 32, HintCount, hints.data());
    xcb_flush(connection);
}

// Qt writes the size hints again on every show and move of a window; each write is answered
// at once, so the window manager's last word on the size is always the exact one.
class FixedSizeKeeper : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->atom != NormalHints || change->state != XCB_PROPERTY_NEW_VALUE) return false;
        if (xcb_connection_t* connection = Connection()) ClearResizeStep(connection, change->window);
        return false;
    }
};
}  // namespace

void KeepFixedSizesExact()
{
    static FixedSizeKeeper* keeper = nullptr;
    if (keeper || !Connection()) return;
    keeper = new FixedSizeKeeper;
    qGuiApp->installNativeEventFilter(keeper);
}

std::optional<QPoint> DeviceOrigin(const QWidget* widget)
{
    xcb_connection_t* connection = Connection();
    const QWidget* top = widget ? widget->window() : nullptr;
    if (!connection || !top || !top->internalWinId()) return std::nullopt;
    const auto cookie = xcb_translate_coordinates(connection, xcb_window_t(top->internalWinId()), RootOf(connection), 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply) return std::nullopt;
    const QPoint topOrigin(reply->dst_x, reply->dst_y);
    std::free(reply);
    const QPointF inside = QPointF(widget->mapTo(top, QPoint(0, 0))) * top->devicePixelRatioF();
    return topOrigin + QPoint(int(std::lround(inside.x())), int(std::lround(inside.y())));
}

bool MoveFrameToDevicePoint(QWidget* window, QPoint devicePoint)
{
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !window->isWindow() || !window->internalWinId()) return false;
    // The window's gravity is north-west (Qt places frames that way), so a window manager puts
    // the frame's corner, not the client area's, at the point.
    const int32_t values[] = {devicePoint.x(), devicePoint.y()};
    xcb_configure_window(connection, xcb_window_t(window->internalWinId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection);
    return true;
}

#else

void KeepFixedSizesExact() {}

std::optional<QPoint> DeviceOrigin(const QWidget*) { return std::nullopt; }

bool MoveFrameToDevicePoint(QWidget*, QPoint) { return false; }

#endif
