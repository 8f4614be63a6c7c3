#pragma once
// What screen readers learn of a menu item: its text without the mnemonic and without the
// "\tCtrl+N" shortcut label, which is its accelerator instead; checked, greyed and open
// states; press to choose it, or to open its popup.

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The item of action in owner, a QMenu or a QMenuBar.
    MenuItemAccessible(QAction* action, QWidget* owner);
    // The menu or menu bar that shows action, or null.
    static QWidget* OwnerOf(QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QAction> action_;
    QPointer<QWidget> owner_;
};
