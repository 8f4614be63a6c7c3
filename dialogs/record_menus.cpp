#include "dialogs/record_menus.h"

#include "records/time_text.h"
#include "platform/menu.h"
#include "settings/profile_store.h"
#include "platform/resources.h"
#include "controls/commands.h"
#include "puzzle/position.h"
#include "puzzle/settings_layout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using zentu::TextToInt;

namespace {
constexpr int ViewPopup = 1;
constexpr int ViewItems = 3;

// The Statistics item and the separator before it stay the last two items of the View menu:
// a record popup attached later goes before them.
QList<QAction*> StatisticsItems(QMenu* view)
{
    QAction* statistics = FindMenuItem(view, CM_STATISTICS);
    const QList<QAction*> items = view->actions();
    const qsizetype at = items.indexOf(statistics);
    if (at < 1 || !items[at - 1]->isSeparator()) return {};
    return {items[at - 1], statistics};
}

void KeepStatisticsLast(QMenu* view)
{
    for (QAction* item : StatisticsItems(view)) {
        view->removeAction(item);
        view->addAction(item);
    }
}

// The View menu's items up to the Statistics items: the view modes, and the records with their
// separator.
int RecordItemsEnd(QMenu* view) { return GetMenuItemCount(view) - int(StatisticsItems(view).size()); }

void ShowRecord(QMenuBar* bar, QMenu* recordMenu, int entryCommand, int clearCommand, const QString& title,
                const QString& entry)
{
    QMenu* view = GetSubMenu(bar, ViewPopup);
    if (!view) return;
    if (GetMenuState(recordMenu, entryCommand) == -1) {
        if (RecordItemsEnd(view) == ViewItems) AppendMenuSeparator(view);
        AppendMenuPopup(view, recordMenu, title);
        KeepStatisticsLast(view);
        AppendMenuString(recordMenu, entryCommand, entry);
        AppendMenuSeparator(recordMenu);
        AppendMenuString(recordMenu, clearCommand, LoadString(79, 62));
    } else {
        SetMenuItemText(recordMenu, entryCommand, entry);
    }
    DrawMenuBar(bar);
}
}  // namespace

QString MenuTextOf(const QString& text)
{
    QString shown = text;
    shown.replace('&', "&&");  // no mnemonic
    shown.replace('\t', ' ');  // no shortcut column
    return shown;
}

void UpdateRecordMenus(QMenuBar* bar, QMenu* fastestMenu, QMenu* fewestMenu)
{
    // Both records from one read of the file: each as the one change that kept it left it.
    const TProfileView file = SettingsSnapshot().value_or(TProfileView());
    const QString by = LoadString(73, 62);
    const QString fastestName = file.ReadString(zentu::Settings::FastestSection, zentu::Settings::NameKey, "", 63);
    if (!fastestName.isEmpty() && fastestMenu) {
        const QString date = file.ReadString(zentu::Settings::FastestSection, zentu::Settings::DateKey, "09/03/1985", 15);
        const int32_t time = TextToInt(file.ReadString(zentu::Settings::FastestSection, zentu::Settings::TimeKey, "2147483647", 10).toStdString());
        const QString entry = TimeToText(time) + by + fastestName + " on " + date;
        ShowRecord(bar, fastestMenu, CM_REPLAYFASTEST, CM_CLEARFASTEST, LoadString(74, 62), MenuTextOf(entry));
    }
    const QString fewestName = file.ReadString(zentu::Settings::FewestSection, zentu::Settings::NameKey, "", 63);
    if (!fewestName.isEmpty() && fewestMenu) {
        const QString date = file.ReadString(zentu::Settings::FewestSection, zentu::Settings::DateKey, "11/25/1985", 15);
        const QString value = file.ReadString(zentu::Settings::FewestSection, zentu::Settings::MovesKey, "32767", 5);
        const QString entry = value + by + fewestName + " on " + date;
        ShowRecord(bar, fewestMenu, CM_REPLAYFEWEST, CM_CLEARFEWEST, LoadString(75, 62), MenuTextOf(entry));
    }
}

bool ClearRecordMenu(QMenuBar* bar, QMenu* recordMenu, const QString& section, const QString& title, QString* failure)
{
    // The record goes from the file first: a record the file keeps keeps its entry.
    if (!DeleteSettingsSection(section, failure)) return false;
    for (int position : {2, 1, 0}) DeleteMenuItem(recordMenu, position);
    QMenu* view = GetSubMenu(bar, ViewPopup);
    int found = -1;
    for (int position = ViewItems + 1; position < RecordItemsEnd(view); ++position) {
        if (GetMenuString(view, position) == title) found = position;
    }
    if (found >= 0) RemoveMenuItem(view, found);
    if (RecordItemsEnd(view) == ViewItems + 1) RemoveMenuItem(view, ViewItems);
    DrawMenuBar(bar);
    return true;
}
