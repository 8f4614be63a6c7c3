#include "platform/reader_bus.h"

#include <QAccessible>

#ifdef ZENTU_READER_BUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace {
// The bridge's own connection and its object paths.
QDBusConnection ReaderBus() { return QDBusConnection(QStringLiteral("a11y")); }

QString ObjectPath(QAccessibleInterface* object)
{
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(object));
}

// An AT-SPI object event: kind, two numbers, the value, and no further properties.
bool SendObjectEvent(QAccessibleInterface* object, const QString& member, const QString& kind,
                     const QVariant& value, int detail1 = 0)
{
    QDBusConnection bus = ReaderBus();
    if (!object || !bus.isConnected()) return false;
    QDBusMessage signal =
        QDBusMessage::createSignal(ObjectPath(object), QStringLiteral("org.a11y.atspi.Event.Object"), member);
    signal << kind << detail1 << 0 << QVariant::fromValue(QDBusVariant(value)) << QVariantMap();
    return bus.send(signal);
}
}  // namespace

bool ReaderBusConnected() { return ReaderBus().isConnected(); }

bool SendDescriptionChange(QAccessibleInterface* object, const QString& text)
{
    return SendObjectEvent(object, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), text);
}

bool SendDescriptionForgotten(QAccessibleInterface* object)
{
    return SendObjectEvent(object, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"), 0);
}

bool SendAnnouncement(QAccessibleInterface* object, const QString& text)
{
    constexpr int polite = 1;  // after what the reader is saying, not in its place
    return SendObjectEvent(object, QStringLiteral("Announcement"), QString(), text, polite);
}

#else

bool ReaderBusConnected() { return false; }
bool SendDescriptionChange(QAccessibleInterface*, const QString&) { return false; }
bool SendDescriptionForgotten(QAccessibleInterface*) { return false; }
bool SendAnnouncement(QAccessibleInterface*, const QString&) { return false; }

#endif
