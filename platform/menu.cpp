#include "platform/menu.h"

#include <QAction>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWidgetAction>

namespace {
const char* const CommandProperty = "command";
// The check mark as the program set it; Qt flips a checkable action's own state when it is chosen.
const char* const CheckedProperty = "menuChecked";

// The widget of a picture item: the check picture's column, then the picture.
class TPictureItem : public QWidget {
public:
    TPictureItem(QWidgetAction* action, QImage picture, QImage check, QWidget* parent)
        : QWidget(parent), action_(action), picture_(std::move(picture)), check_(std::move(check))
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        // At least this size; the menu stretches it to its own width, so that a highlighted
        // item spans the whole menu.
        const QSize checkSize = check_.deviceIndependentSize().toSize();
        const QSize pictureSize = picture_.deviceIndependentSize().toSize();
        setMinimumSize(Padding * 3 + checkSize.width() + pictureSize.width(), pictureSize.height() + 2 * Padding);
    }
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool hot = underMouse() || (parentMenu() && parentMenu()->activeAction() == action_);
        if (hot) p.fillRect(rect(), palette().highlight());
        const QSize check = check_.deviceIndependentSize().toSize();
        if (action_->isChecked()) p.drawImage(QPointF(Padding, (height() - check.height()) / 2), check_);
        p.drawImage(QPointF(2 * Padding + check.width(), Padding), picture_);
    }
    void enterEvent(QEnterEvent*) override
    {
        if (parentMenu()) parentMenu()->setActiveAction(action_);
        update();
    }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!rect().contains(event->position().toPoint())) return;
        QMenu* menu = parentMenu();
        action_->trigger();
        if (menu) menu->close();
    }

private:
    static constexpr int Padding = 3;
    QMenu* parentMenu() const { return qobject_cast<QMenu*>(parentWidget()); }
    QWidgetAction* action_;
    QImage picture_;
    QImage check_;
};

QList<QAction*> ItemsOf(QWidget* menu) { return menu ? menu->actions() : QList<QAction*>{}; }
}  // namespace

int CommandOf(const QAction* action)
{
    return action ? action->property(CommandProperty).toInt() : 0;
}

void BuildMenuBar(QMenuBar* bar, const QJsonDocument& data)
{
    for (const QJsonValue& popupValue : data.array()) {
        const QJsonObject popupData = popupValue.toObject();
        QMenu* popup = bar->addMenu(popupData.value("text").toString());
        for (const QJsonValue& itemValue : popupData.value("items").toArray()) {
            const QJsonObject item = itemValue.toObject();
            if (item.isEmpty())
                AppendMenuSeparator(popup);
            else
                AppendMenuString(popup, item.value("id").toInt(), item.value("text").toString());
        }
    }
}

QMenu* GetSubMenu(QWidget* menu, int position)
{
    const QList<QAction*> items = ItemsOf(menu);
    return position >= 0 && position < items.size() ? items[position]->menu() : nullptr;
}

int GetMenuItemCount(QWidget* menu) { return menu ? int(menu->actions().size()) : -1; }

QAction* FindMenuItem(QWidget* menu, int command)
{
    for (QAction* action : ItemsOf(menu)) {
        if (QMenu* popup = action->menu()) {
            if (QAction* found = FindMenuItem(popup, command)) return found;
        } else if (!action->isSeparator() && CommandOf(action) == command) {
            return action;
        }
    }
    return nullptr;
}

int GetMenuState(QWidget* menu, int command)
{
    const QAction* action = FindMenuItem(menu, command);
    if (!action) return -1;
    return (action->isEnabled() ? 0 : MF_GRAYED) | (IsMenuItemChecked(action) ? MF_CHECKED : 0);
}

bool IsMenuItemChecked(const QAction* action)
{
    const QVariant checked = action->property(CheckedProperty);
    return checked.isValid() ? checked.toBool() : action->isChecked();
}

void RestoreMenuCheck(QAction* action)
{
    const QVariant checked = action->property(CheckedProperty);
    if (checked.isValid()) action->setChecked(checked.toBool());
}

QString GetMenuString(QWidget* menu, int position)
{
    const QList<QAction*> items = ItemsOf(menu);
    if (position < 0 || position >= items.size() || items[position]->isSeparator()) return {};
    return items[position]->text();
}

QAction* AppendMenuString(QWidget* menu, int command, const QString& text)
{
    auto* action = new QAction(text, menu);
    action->setProperty(CommandProperty, command);
    // Every item stays where the menu puts it (macOS would move About and Exit elsewhere).
    action->setMenuRole(QAction::NoRole);
    menu->addAction(action);
    return action;
}

QAction* AppendMenuSeparator(QWidget* menu)
{
    auto* action = new QAction(menu);
    action->setSeparator(true);
    menu->addAction(action);
    return action;
}

QAction* AppendMenuPopup(QWidget* menu, QMenu* popup, const QString& title)
{
    popup->setTitle(title);
    QAction* action = popup->menuAction();
    menu->addAction(action);
    return action;
}

QAction* AppendMenuPicture(QMenu* menu, int command, const QImage& picture, const QImage& checkPicture, bool checked)
{
    auto* action = new QWidgetAction(menu);
    action->setProperty(CommandProperty, command);
    action->setCheckable(true);
    action->setChecked(checked);
    action->setProperty(CheckedProperty, checked);
    action->setDefaultWidget(new TPictureItem(action, picture, checkPicture, menu));
    menu->addAction(action);
    return action;
}

bool SetMenuItemText(QWidget* menu, int command, const QString& text)
{
    QAction* action = FindMenuItem(menu, command);
    if (action) action->setText(text);
    return action;
}

bool EnableMenuItem(QWidget* menu, int command, bool enabled)
{
    QAction* action = FindMenuItem(menu, command);
    if (action) action->setEnabled(enabled);
    return action;
}

bool CheckMenuItem(QWidget* menu, int command, bool checked)
{
    QAction* action = FindMenuItem(menu, command);
    if (!action) return false;
    // Only a checked item is checkable: Qt draws an empty box beside an unchecked checkable
    // item, where a classic menu shows nothing.
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setProperty(CheckedProperty, checked);
    return true;
}

bool RemoveMenuItem(QWidget* menu, int position)
{
    const QList<QAction*> items = ItemsOf(menu);
    if (position < 0 || position >= items.size()) return false;
    QAction* action = items[position];
    menu->removeAction(action);
    if (!action->menu() && action->parent() == menu) action->deleteLater();
    return true;
}

bool DeleteMenuItem(QWidget* menu, int position)
{
    const QList<QAction*> items = ItemsOf(menu);
    if (position < 0 || position >= items.size()) return false;
    QMenu* popup = items[position]->menu();
    RemoveMenuItem(menu, position);
    delete popup;
    return true;
}

void DrawMenuBar(QMenuBar* bar)
{
    if (bar) bar->update();
}
