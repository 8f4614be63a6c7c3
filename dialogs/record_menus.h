#pragma once
// The Hall of Fame entries at the end of the View menu (the menu bar's second popup): after
// the three view items, a separator while any record is shown, then a popup per record in the
// order they were attached, "Fastest Time" and "Fewest Moves", and last a separator and
// Statistics. A record popup is either empty and detached, or attached and holding its entry,
// a separator and Clear.

#include <QString>

class QMenu;
class QMenuBar;

// Builds or updates both record popups from the settings file.
void UpdateRecordMenus(QMenuBar* bar, QMenu* fastestMenu, QMenu* fewestMenu);
// Deletes a record's settings section, then empties and detaches its popup. When the file
// cannot be changed the menus stay as they are: false, with the reason in `failure`.
bool ClearRecordMenu(QMenuBar* bar, QMenu* recordMenu, const QString& section, const QString& title, QString* failure);
// A record holder's name as a menu shows it: exactly as typed.
QString MenuTextOf(const QString& text);
