#include "controls/accessibility.h"

#include "controls/clock.h"
#include "controls/puzzle_host.h"
#include "controls/pushrod.h"
#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QShortcut>

namespace {
class DialAccessible : public QAccessibleWidget {
public:
    explicit DialAccessible(QWidget* dial) : QAccessibleWidget(dial, QAccessible::Dial) {}
};

class PinAccessible : public QAccessibleWidget {
public:
    explicit PinAccessible(TPushrod* pin) : QAccessibleWidget(pin, QAccessible::CheckBox) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = pin()->IsUp();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Help) return "Checked while the pin is up";
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QStringList(toggleAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& actionName) override
    {
        if (actionName == toggleAction())
            pin()->Flip();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    TPushrod* pin() const { return static_cast<TPushrod*>(widget()); }
};

QAccessibleInterface* ControlsFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("TClock")) return new DialAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("TPushrod")) return new PinAccessible(static_cast<TPushrod*>(object));
    return nullptr;
}

// Tells the position once, as an announcement, when the game's window is first activated: newer
// readers (Orca 48) leave out an activated window's description, which older ones (Orca 43)
// speak, so only readers that take announcements hear it, and each reader hears it once. Its
// words differ from F8's, so that F8 right after it is a change that readers hear too.
class OpeningNote : public QObject {
public:
    explicit OpeningNote(TPuzzleHost* host) : QObject(host), host_(host) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched == host_->window()) {
            qApp->removeEventFilter(this);
            AnnounceToNewerReaders("Position: " + PositionDescription(host_));
        }
        return false;
    }

private:
    TPuzzleHost* host_;
};

// "top-left", "bottom-right" for a corner.
QString CornerName(int col, int row)
{
    return QString("%1-%2").arg(row < 0 ? "top" : "bottom", col < 0 ? "left" : "right");
}
}  // namespace

void InstallControlsAccessibility(TPuzzleHost* mainWindow)
{
    static const bool installed = [] {
        InstallAccessibility();
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (!mainWindow) return;
    KeepSummaryOfChildren(mainWindow, [mainWindow] { return PositionDescription(mainWindow); });
    new OpeningNote(mainWindow);
    auto* positionKey = new QShortcut(QKeySequence(Qt::Key_F8), mainWindow, nullptr, nullptr, Qt::ApplicationShortcut);
    QObject::connect(positionKey, &QShortcut::activated, mainWindow,
                     [mainWindow] { AnnounceToReaders(PositionDescription(mainWindow)); });
    // The keyboard's way to the view popup of the focused dial or pin, as a right click opens it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* popupKey = new QShortcut(key, mainWindow);
        QObject::connect(popupKey, &QShortcut::activated, mainWindow, [mainWindow] {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus->parentWidget() == mainWindow && (qobject_cast<TClock*>(focus) || qobject_cast<TPushrod*>(focus)))
                mainWindow->ShowViewMenu(focus->geometry().center());
        });
    }
}

QString PositionDescription(const TPuzzleHost* mainWindow)
{
    QStringList parts;
    const auto children = mainWindow->findChildren<const QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children)
        if (auto* dial = qobject_cast<const TClock*>(child)) parts << dial->accessibleName() + ": " + dial->Description() + ".";
    for (const QWidget* child : children)
        if (auto* pin = qobject_cast<const TPushrod*>(child)) parts << pin->accessibleName() + ": " + pin->Description() + ".";
    return parts.join(' ');
}

QString MoveText(int moveCount, int col, int row, int dialsTurned)
{
    return QString("move %1, %2 wheel, %3 %4 turned")
        .arg(moveCount)
        .arg(CornerName(col, row))
        .arg(dialsTurned)
        .arg(dialsTurned == 1 ? "dial" : "dials");
}

void AnnounceMove(int moveCount, int col, int row, int dialsTurned)
{
    AnnounceToReaders(MoveText(moveCount, col, row, dialsTurned));
}

void AnnounceNewGame() { AnnounceToReaders("new game"); }

void AnnouncePin(int col, int row, bool up)
{
    // A reader on the pin itself hears its checked state change.
    const QString pin = CornerName(col, row) + " pin";
    if (QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget()))
        if (focus->text(QAccessible::Name).compare(pin, Qt::CaseInsensitive) == 0) return;
    AnnounceToReaders(pin + (up ? " up" : " down"));
}

void AnnounceSaved() { AnnounceToReaders("game saved"); }

void AnnounceViewMenu() { AnnounceToReaders("view menu"); }

void AnnounceViewMode(bool upper, bool lower)
{
    AnnounceToReaders(upper && lower ? "both hands shown" : upper ? "upper hands shown" : "lower hands shown");
}
