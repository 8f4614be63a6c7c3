#pragma once
// The program's built-in resources, addressed as the classic resource numbers and names:
// bitmaps, cursors, icons, the string table, and the data of menus, accelerator tables and
// dialog templates. A missing resource gives an empty result; callers carry on without it.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QString>

// A bitmap at a screen's scale: above 1 it is drawn afresh at that resolution, never resampled.
QImage LoadBitmap(int id, qreal scale = 1.0);
QCursor LoadCursor(int id);
QIcon LoadIcon(const QString& name);
// Text of the string table, cut to at most maxLength characters; empty when missing.
QString LoadString(int id, int maxLength);
// The data of a menu, accelerator table or dialog template; a null document when missing.
// Template names compare without regard to case ("About" finds "ABOUT").
QJsonDocument LoadMenuData(int id);
QJsonDocument LoadAcceleratorData(int id);
QJsonDocument LoadDialogData(const QString& name);
