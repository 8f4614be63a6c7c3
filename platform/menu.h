#pragma once
// A small menu model over QMenuBar and QMenu, with the classic operations by position and
// by command. Positions count every item of one menu, separators and popups included;
// commands live in each action's data. Searches by command go into popups too.
//
// Item text keeps its "\t" shortcut label ("&New\tCtrl+N"); Qt shows the part after the
// tab as the shortcut column. The shortcuts themselves belong to the accelerator table.

#include <QJsonDocument>
#include <QString>

class QAction;
class QImage;
class QMenu;
class QMenuBar;
class QWidget;

// Menu states, as bits: MF_GRAYED and MF_CHECKED; -1 when no item has the command.
enum MenuStateFlags : int { MF_ENABLED = 0, MF_GRAYED = 1, MF_CHECKED = 8 };

// Fills a menu bar from menu data: [{"text": "&Puzzle", "items": [{"id": 101, "text": "&New\tCtrl+N"}, {}, ...]}]
// (an empty item is a separator).
void BuildMenuBar(QMenuBar* bar, const QJsonDocument& data);

// `menu` is a QMenu or a QMenuBar.
QMenu* GetSubMenu(QWidget* menu, int position);
int GetMenuItemCount(QWidget* menu);
int GetMenuState(QWidget* menu, int command);
bool IsMenuItemChecked(const QAction* action);
// Puts back the check mark the program set, after Qt flipped it on a choice.
void RestoreMenuCheck(QAction* action);
QString GetMenuString(QWidget* menu, int position);
QAction* FindMenuItem(QWidget* menu, int command);
int CommandOf(const QAction* action);

QAction* AppendMenuString(QWidget* menu, int command, const QString& text);
QAction* AppendMenuSeparator(QWidget* menu);
QAction* AppendMenuPopup(QWidget* menu, QMenu* popup, const QString& title);
// A picture item: the picture, with the check picture beside it while checked.
QAction* AppendMenuPicture(QMenu* menu, int command, const QImage& picture, const QImage& checkPicture, bool checked);

bool SetMenuItemText(QWidget* menu, int command, const QString& text);
bool EnableMenuItem(QWidget* menu, int command, bool enabled);
bool CheckMenuItem(QWidget* menu, int command, bool checked);
// Delete destroys a popup item's popup; Remove only detaches it.
bool DeleteMenuItem(QWidget* menu, int position);
bool RemoveMenuItem(QWidget* menu, int position);
void DrawMenuBar(QMenuBar* bar);
