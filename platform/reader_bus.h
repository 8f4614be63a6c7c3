#pragma once
// Changes told to screen readers on the Linux accessibility bus with their new text. Qt 6.4's
// bridge sends a changed description as a reference to the object instead of the text, which
// readers cannot speak; these signals carry the text itself, from the same connection and
// object paths as the bridge's.

#include <QString>

class QAccessibleInterface;

// Whether the accessibility bus is there to tell (only on Linux, while a reader listens).
bool ReaderBusConnected();
// Sends "the description of this object is now text"; false when there is no bus.
bool SendDescriptionChange(QAccessibleInterface* object, const QString& text);
// Sends a description change without a text: readers speak nothing and forget the description
// they hold of the object, asking the object for it when they next need it.
bool SendDescriptionForgotten(QAccessibleInterface* object);
// Sends an announcement of the text from this object, which readers that take announcements
// (Orca 46 and later) speak at once; older readers ignore it.
bool SendAnnouncement(QAccessibleInterface* object, const QString& text);
