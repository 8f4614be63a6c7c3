#include "controls/accessibility.h"

#include "controls/clock.h"
#include "controls/line_edit_accessible.h"
#include "controls/menu_item_accessible.h"
#include "controls/pushrod.h"
#include "controls/reader_bus.h"

#include <QAction>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
constexpr const char* ProgressProperty = "accessibleProgress";
constexpr const char* PositionPendingProperty = "accessiblePositionPending";
constexpr const char* ToldDescriptionProperty = "accessibleToldDescription";  // the last text readers heard

// Tells readers an object's description, unless it is what they last heard from that object.
bool TellDescription(QAccessibleInterface* target, const QString& text)
{
    QObject* object = target ? target->object() : nullptr;
    if (!object) return false;
    if (object->property(ToldDescriptionProperty).toString() == text) return true;
    if (!SendDescriptionChange(target, text)) return false;
    object->setProperty(ToldDescriptionProperty, text);
    return true;
}

// A short note a focused control adds to its description until the focus moves or what it
// describes changes: readers hear the whole new description, and never a stale one later.
constexpr const char* NoteProperty = "accessibleNote";
QPointer<QWidget> NotedControl;

QString WithNote(const QWidget* control, const QString& description)
{
    const QString note = control->property(NoteProperty).toString();
    return note.isEmpty() ? description : description + ", " + note;
}

void TellDescriptionOf(QWidget* control);

void ClearNote(bool tell)
{
    QWidget* control = NotedControl;
    NotedControl = nullptr;
    if (!control) return;
    control->setProperty(NoteProperty, QVariant());
    if (tell) TellDescriptionOf(control);
}

class DialAccessible : public QAccessibleWidget {
public:
    explicit DialAccessible(QWidget* dial) : QAccessibleWidget(dial, QAccessible::Dial) {}
    QString text(QAccessible::Text t) const override
    {
        const QString result = QAccessibleWidget::text(t);
        return t == QAccessible::Description ? WithNote(widget(), result) : result;
    }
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
        const QString result = QAccessibleWidget::text(t);
        return t == QAccessible::Description ? WithNote(widget(), result) : result;
    }
    QStringList actionNames() const override { return QStringList(toggleAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& actionName) override
    {
        if (actionName == toggleAction())
            pin()->Toggle();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    TPushrod* pin() const { return static_cast<TPushrod*>(widget()); }
};

// The main window, whose description is the whole position unless it has one of its own.
class PuzzleAccessible : public QAccessibleWidget {
public:
    explicit PuzzleAccessible(QWidget* window) : QAccessibleWidget(window) {}
    QString text(QAccessible::Text t) const override
    {
        QString result = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && result.isEmpty()) result = PositionDescription(widget());
        return result;
    }
};

class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return QString("%1%").arg(percent());
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return "Progress";
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return percent(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int percent() const { return widget()->property(ProgressProperty).toInt(); }
};

QAccessibleInterface* ControlsFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        QWidget* owner = MenuItemAccessible::OwnerOf(action);
        return owner ? new MenuItemAccessible(action, owner) : nullptr;
    }
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(ProgressProperty).isValid()) return new ProgressAccessible(widget);
    if (className == QLatin1String("TPuzzleHost")) return new PuzzleAccessible(widget);
    if (className == QLatin1String("TClock")) return new DialAccessible(widget);
    if (className == QLatin1String("TPushrod")) return new PinAccessible(static_cast<TPushrod*>(object));
    if (className == QLatin1String("QLineEdit")) return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

// --- Events ------------------------------------------------------------------------------

QAccessible::UpdateHandler QtUpdateHandler = nullptr;
void HandleUpdate(QAccessibleEvent* event);

void ForwardToQt(QAccessibleEvent* event)
{
    if (QtUpdateHandler) {
        QtUpdateHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(HandleUpdate);
}

// Readers hear the position again once the changes of this pass of the event loop are made.
void SchedulePositionChange(QWidget* mainWindow)
{
    if (!mainWindow || mainWindow->property(PositionPendingProperty).toBool()) return;
    mainWindow->setProperty(PositionPendingProperty, true);
    QTimer::singleShot(0, mainWindow, [mainWindow] {
        mainWindow->setProperty(PositionPendingProperty, false);
        QAccessibleEvent event(mainWindow, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

bool Noting = false;  // a description change that only adds a note

void TellDescriptionOf(QWidget* control)
{
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void HandleUpdate(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus && NotedControl && object != NotedControl) ClearNote(true);
    if (event->type() == QAccessible::DescriptionChanged && !Noting && object == NotedControl) ClearNote(false);
    if (event->type() == QAccessible::DescriptionChanged) {
        if (qobject_cast<TClock*>(object) || qobject_cast<TPushrod*>(object))
            SchedulePositionChange(static_cast<QWidget*>(object)->parentWidget());
        if (QAccessible::isActive() && ReaderBusConnected()) {
            QAccessibleInterface* target = event->accessibleInterface();
            if (target && TellDescription(target, target->text(QAccessible::Description))) return;
        }
    }
    ForwardToQt(event);
}

// --- Dialog texts ------------------------------------------------------------------------

// The labels of a dialog read row by row: "Congratulations! ... Total moves: 12. Elapsed time: 0:05."
QString DialogTexts(const QWidget* dialog)
{
    QList<const QLabel*> labels;
    for (const QLabel* label : dialog->findChildren<const QLabel*>())
        if (label->isVisibleTo(dialog) && !label->text().trimmed().isEmpty()) labels << label;
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        if (qAbs(pa.y() - pb.y()) > 4) return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    QStringList rows;
    int rowTop = -1000;
    for (const QLabel* label : labels) {
        const int top = label->mapTo(label->window(), QPoint()).y();
        const QString text = label->text().simplified();
        if (rows.isEmpty() || qAbs(top - rowTop) > 4) {
            rows << text;
            rowTop = top;
        } else {
            rows.last() += " " + text;
        }
    }
    for (QString& row : rows)
        if (!row.endsWith('.') && !row.endsWith('!') && !row.endsWith('?')) row += '.';
    return rows.join(' ');
}

class DialogTextReader : public QObject {
public:
    explicit DialogTextReader(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* dialog = static_cast<QWidget*>(watched);
            const QString texts = DialogTexts(dialog);
            dialog->setAccessibleDescription(texts);
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isDefault()) button->setAccessibleDescription(texts);
        }
        return false;
    }
};
}  // namespace

void InstallControlsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ControlsFactory);
        QtUpdateHandler = QAccessible::installUpdateHandler(HandleUpdate);
        return true;
    }();
    Q_UNUSED(installed);
}

QString SpokenHour(int hour)
{
    static const char* const names[] = {"twelve", "one", "two",   "three", "four", "five",
                                        "six",    "seven", "eight", "nine", "ten", "eleven"};
    return QString("%1 o'clock").arg(names[((hour % 12) + 12) % 12]);
}

QString PositionDescription(const QWidget* mainWindow)
{
    QStringList parts;
    const auto children = mainWindow->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children)
        if (qobject_cast<const TClock*>(child)) parts << child->accessibleName() + ": " + child->accessibleDescription() + ".";
    for (const QWidget* child : children)
        if (qobject_cast<const TPushrod*>(child)) parts << child->accessibleName() + ": " + child->accessibleDescription() + ".";
    return parts.join(' ');
}

void AnnounceMarkAfterKey(const TClock* dial, int key)
{
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        AnnounceToReaders("mark at " + SpokenHour(dial->CurrentMarkHour()));
}

void ReportProgress(QWidget* bar, int percent)
{
    if (!bar) return;
    const bool known = bar->property(ProgressProperty).isValid();
    bar->setProperty(ProgressProperty, percent);
    if (!known) {
        // A plain interface made before the widget showed progress is replaced by the progress bar's.
        if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(bar))
            if (!old->valueInterface()) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
    QAccessibleValueChangeEvent event(bar, percent);
    QAccessible::updateAccessibility(&event);
}

void ReadTextsWithDialog(QWidget* dialog)
{
    if (dialog) new DialogTextReader(dialog);
}

void AnnounceToReaders(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !QAccessible::isActive() || !(qobject_cast<TClock*>(focus) || qobject_cast<TPushrod*>(focus)))
        return;
    if (NotedControl != focus) ClearNote(true);
    focus->setProperty(NoteProperty, text);
    NotedControl = focus;
    Noting = true;
    TellDescriptionOf(focus);
    Noting = false;
}

void AnnounceViewMode(bool upper, bool lower)
{
    AnnounceToReaders(upper && lower ? "both hands shown" : upper ? "upper hands shown" : "lower hands shown");
}
