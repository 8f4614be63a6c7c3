#include "platform/menu_item_accessible.h"

#include "platform/menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

namespace {
// "E&xit !\tAlt+F4": the text before the tab, without its mnemonic marks.
QString ItemLabel(const QString& text)
{
    QString label = text.section(QLatin1Char('\t'), 0, 0);
    QString result;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&') && i + 1 < label.size()) ++i;
        result += label[i];
    }
    return result;
}

// "Alt+F4", the shortcut label after the tab, or the action's own shortcut.
QString ItemShortcut(const QAction& action)
{
    const QString label = action.text().section(QLatin1Char('\t'), 1);
    if (!label.isEmpty()) return label;
    return action.shortcut().toString(QKeySequence::NativeText);
}

// The underlined letter of "E&xit", lower case, or nothing.
QString ItemMnemonic(const QString& text)
{
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != QLatin1Char('&')) continue;
        if (label[i + 1] != QLatin1Char('&')) return label.mid(i + 1, 1).toLower();
        ++i;
    }
    return {};
}

// "Ctrl+N" in the form readers parse for a key binding (that of GTK's accelerators): "<Control>n".
QString ReaderKeyName(const QString& shortcut)
{
    const QKeySequence sequence = QKeySequence::fromString(shortcut, QKeySequence::PortableText);
    if (sequence.isEmpty()) return {};
    const QKeyCombination combination = sequence[0];
    QString result;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier) result += "<Shift>";
    if (modifiers & Qt::ControlModifier) result += "<Control>";
    if (modifiers & Qt::AltModifier) result += "<Alt>";
    QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    if (key.size() == 1) key = key.toLower();
    return result + key;
}

// The menu bar's item with the command of a popup's item, for a popup of a window with a menu bar.
QAction* SameCommandInMenuBar(const QAction& action, QWidget* owner)
{
    const int command = CommandOf(&action);
    // A popup is a window of its own: the menu bar is in the window it pops up from.
    QWidget* top = owner && owner->isWindow() && owner->parentWidget() ? owner->parentWidget()->window()
                                                                      : owner ? owner->window() : nullptr;
    QMenuBar* bar = top ? top->findChild<QMenuBar*>() : nullptr;
    if (!command || !bar || bar == owner) return nullptr;
    QAction* found = FindMenuItem(bar, command);
    return found && found != &action && !ItemLabel(found->text()).isEmpty() ? found : nullptr;
}

// Whether Qt passes a choice in this popup on to a menu bar by itself: it does along parents.
bool IsChildOfMenus(QWidget* owner)
{
    QWidget* parent = owner ? owner->parentWidget() : nullptr;
    return qobject_cast<QMenuBar*>(owner) || qobject_cast<QMenu*>(parent) || qobject_cast<QMenuBar*>(parent);
}

// The menu bar that a popup hangs from, through the items that open it.
QMenuBar* MenuBarAbove(QWidget* owner)
{
    for (int depth = 0; owner && depth < 8; ++depth) {
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar;
        auto* menu = qobject_cast<QMenu*>(owner);
        owner = menu ? MenuItemAccessible::OwnerOf(menu->menuAction()) : nullptr;
    }
    return nullptr;
}
}  // namespace

MenuItemAccessible::MenuItemAccessible(QAction* action, QWidget* owner) : action_(action), owner_(owner) {}

QWidget* MenuItemAccessible::OwnerOf(QAction* action)
{
    for (QObject* object : action->associatedObjects())
        if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object)) return static_cast<QWidget*>(object);
    return nullptr;
}

bool MenuItemAccessible::isValid() const { return action_ && owner_; }

QObject* MenuItemAccessible::object() const { return action_; }

QWindow* MenuItemAccessible::window() const
{
    return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> MenuItemAccessible::relations(QAccessible::Relation) const
{
    return {};
}

QAccessibleInterface* MenuItemAccessible::childAt(int, int) const { return nullptr; }

QAccessibleInterface* MenuItemAccessible::parent() const { return QAccessible::queryAccessibleInterface(owner_); }

QAccessibleInterface* MenuItemAccessible::child(int index) const
{
    if (index != 0 || !action_ || !action_->menu()) return nullptr;
    return QAccessible::queryAccessibleInterface(action_->menu());
}

int MenuItemAccessible::childCount() const { return action_ && action_->menu() ? 1 : 0; }

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && action_ && child->object() == action_->menu() ? 0 : -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (!action_) return {};
    switch (t) {
    case QAccessible::Name: {
        const QString label = ItemLabel(action_->text());
        if (!label.isEmpty()) return label;
        // A picture item is named as the menu bar's item of the same command.
        if (QAction* named = SameCommandInMenuBar(*action_, owner_)) return ItemLabel(named->text());
        return action_->toolTip();
    }
    case QAccessible::Accelerator: return ItemShortcut(*action_);
    case QAccessible::Description: return action_->statusTip();
    case QAccessible::Help: return action_->whatsThis();
    default: return {};
    }
}

QRect MenuItemAccessible::rect() const
{
    if (!action_ || !owner_) return {};
    QRect area;
    if (auto* menu = qobject_cast<QMenu*>(owner_))
        area = menu->actionGeometry(action_);
    else if (auto* bar = qobject_cast<QMenuBar*>(owner_))
        area = bar->actionGeometry(action_);
    return QRect(owner_->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role MenuItemAccessible::role() const
{
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State s;
    if (!action_ || !owner_) {
        s.invalid = true;
        return s;
    }
    s.focusable = !action_->isSeparator();
    s.disabled = !action_->isEnabled();
    s.invisible = !action_->isVisible() || !owner_->isVisible();
    s.offscreen = s.invisible;
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    s.hasPopup = action_->menu() != nullptr;
    QAction* active = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(owner_)) active = menu->activeAction();
    if (auto* bar = qobject_cast<QMenuBar*>(owner_)) active = bar->activeAction();
    s.focused = s.hotTracked = active == action_;
    s.expandable = s.hasPopup;
    s.expanded = s.hasPopup && action_->menu()->isVisible();
    return s;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!action_ || action_->isSeparator() || !action_->isEnabled()) return {};
    return action_->menu() ? QStringList{pressAction(), showMenuAction()} : QStringList{pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName)
{
    if (!action_ || !action_->isEnabled()) return;
    if (action_->menu()) {
        // Opening a popup is the owner's business, as a click on it would be.
        if (action_->menu()->isVisible())
            action_->menu()->hide();
        else if (auto* bar = qobject_cast<QMenuBar*>(owner_))
            bar->setActiveAction(action_);
        else if (auto* menu = qobject_cast<QMenu*>(owner_))
            menu->setActiveAction(action_);
        return;
    }
    if (actionName != pressAction()) return;
    // Chosen once the reader has its answer: the command may run a modal window for long.
    QTimer::singleShot(0, action_, [chosen = action_, owner = owner_] {
        QPointer<QMenuBar> bar = MenuBarAbove(owner);
        const bool passedOnByQt = IsChildOfMenus(owner);
        chosen->trigger();
        // Qt tells a menu bar of a chosen item only through popups that are its children; a
        // popup attached to a menu it is no child of (the Hall of Fame entries) is passed up here.
        if (chosen && bar && !passedOnByQt) emit bar->triggered(chosen);
    });
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (!action_ || actionName != pressAction()) return {};
    // Readers split the binding into the mnemonic, the path of keys and the accelerator.
    const QString mnemonic = ItemMnemonic(action_->text()), accelerator = ReaderKeyName(ItemShortcut(*action_));
    if (mnemonic.isEmpty() && accelerator.isEmpty()) return {};
    return {mnemonic, QString(), accelerator};
}
