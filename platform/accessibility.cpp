#include "platform/accessibility.h"

#include "platform/custom_controls.h"
#include "platform/line_edit_accessible.h"
#include "platform/menu_item_accessible.h"
#include "platform/reader_bus.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

namespace {
constexpr const char* ProgressProperty = "accessibleProgress";
constexpr const char* ProgressTextProperty = "accessibleProgressText";  // the value as spoken, when not a percentage
constexpr const char* ToldDescriptionProperty = "accessibleToldDescription";  // the last text readers heard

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
        if (t == QAccessible::Value) {
            const QString spoken = widget()->property(ProgressTextProperty).toString();
            return spoken.isEmpty() ? QString("%1%").arg(percent()) : spoken;
        }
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

// A window whose description sums up its client's children (see KeepSummaryOfChildren).
struct Summary {
    std::function<QString()> text;
    bool pending = false;
};
QHash<QObject*, Summary> Summaries;  // by the client whose children it sums up
constexpr const char* SummaryClientProperty = "accessibleSummaryClient";

class SummaryAccessible : public QAccessibleWidget {
public:
    explicit SummaryAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Description) return QAccessibleWidget::text(t);
        auto summary = Summaries.constFind(widget()->property(SummaryClientProperty).value<QObject*>());
        return summary == Summaries.cend() ? QAccessibleWidget::text(t) : summary->text();
    }
};

QAccessibleInterface* FrameworkFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        QWidget* owner = MenuItemAccessible::OwnerOf(action);
        return owner ? new MenuItemAccessible(action, owner) : nullptr;
    }
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(ProgressProperty).isValid()) return new ProgressAccessible(widget);
    if (widget->property(SummaryClientProperty).isValid()) return new SummaryAccessible(widget);
    if (className == QLatin1String("QLineEdit")) return new LineEditAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

// --- What readers follow -----------------------------------------------------------------

// The widget readers were told of last: the last focus sent, or a window activated since
// (readers follow an activated window until a control in it gets the focus).
QPointer<QWidget> ReaderFocus;

class ActivationWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            ReaderFocus = static_cast<QWidget*>(watched);
        return false;
    }
};

// --- Notes -------------------------------------------------------------------------------

QString PendingNote;  // told once a control has the focus again (a question box just closed)
bool PendingAnnouncementOnly = false;

// Tells a note on a control without changing the control: on the Linux bus, a description
// change that carries the note (readers speak it for the control they follow), then one that
// carries no text, which readers do not speak and which makes them ask the control for its own
// description again, so that a later "where am I" hears the control, not the note.
void SendNote(QWidget* control, const QString& text, bool announcementOnly)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face) return;
    if (ReaderBusConnected()) {
        // Newer readers speak the announcement and take the control's description from the
        // control itself, so the change that carries the note is heard only by older ones.
        SendAnnouncement(face, text);
        if (announcementOnly) return;
        SendDescriptionChange(face, text);
        SendDescriptionForgotten(face);
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(control, text);
    QAccessible::updateAccessibility(&event);
#endif
}

// --- Quiet -------------------------------------------------------------------------------

bool Quiet = false;
QList<QPointer<QObject>> QuietDescriptions;      // changed while quiet, told at its end
QHash<QObject*, QAccessible::State> QuietStates;  // the same for changed states
QList<QPointer<QObject>> QuietStateObjects;

void Remember(QList<QPointer<QObject>>& list, QObject* object)
{
    if (!list.contains(object)) list << object;
}

// --- Summaries -------------------------------------------------------------------------

// The parent's window tells the summary anew once the changes of this pass of the event loop are made.
void ScheduleSummary(QObject* child)
{
    QObject* parent = child ? child->parent() : nullptr;
    auto found = Summaries.find(parent);
    if (found == Summaries.end() || found->pending) return;
    found->pending = true;
    QTimer::singleShot(0, parent, [parent] {
        auto summary = Summaries.find(parent);
        if (summary == Summaries.end()) return;
        summary->pending = false;
        QAccessibleEvent event(static_cast<QWidget*>(parent)->window(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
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

// Whether the object is a window whose description sums up a client's children.
bool IsSummaryWindow(const QObject* object)
{
    for (auto it = Summaries.cbegin(); it != Summaries.cend(); ++it)
        if (it.key() && static_cast<const QWidget*>(it.key())->window() == object) return true;
    return false;
}

// A changed description goes with its text. A window's summary goes without: readers forget
// the one they hold and read it when asked for, since newer readers would speak the whole
// position after every move.
void SendDescription(QAccessibleEvent* event)
{
    if (QAccessible::isActive() && ReaderBusConnected()) {
        QAccessibleInterface* target = event->accessibleInterface();
        if (target && IsSummaryWindow(event->object()) && SendDescriptionForgotten(target)) return;
        if (target && TellDescription(target, target->text(QAccessible::Description))) return;
    }
    ForwardToQt(event);
}

// While quiet, the event is kept back for the quiet's end; false when it is to go now.
bool KeptBack(QAccessibleEvent* event)
{
    QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::Focus:
        // A modal window that opens inside a quiet step (a solve) is told as usual.
        if (QApplication::activeModalWidget()) {
            ReaderFocus = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
            SetReaderQuiet(false);
            return false;
        }
        return true;
    case QAccessible::DescriptionChanged:
        Remember(QuietDescriptions, object);
        return true;
    case QAccessible::StateChanged: {
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (changed.focused) return true;
        QAccessible::State& kept = QuietStates[object];
        kept = std::bit_cast<QAccessible::State>(std::bit_cast<quint64>(kept) | std::bit_cast<quint64>(changed));
        Remember(QuietStateObjects, object);
        return true;
    }
    default: return false;
    }
}

void HandleUpdate(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::DescriptionChanged) ScheduleSummary(object);
    if (Quiet && KeptBack(event)) return;
    switch (event->type()) {
    case QAccessible::Focus:
        ForwardToQt(event);
        if (object && object->isWidgetType()) ReaderFocus = static_cast<QWidget*>(object);
        if (!PendingNote.isEmpty()) {
            const QString note = std::exchange(PendingNote, QString());
            PendingAnnouncementOnly ? AnnounceToNewerReaders(note) : AnnounceToReaders(note);
        }
        return;
    case QAccessible::DescriptionChanged:
        SendDescription(event);
        return;
    default: ForwardToQt(event);
    }
}

// --- Dialog texts ------------------------------------------------------------------------

// The text of a label, or the heading of a panel ("Select Hand To Set:").
QString ShownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* panel = qobject_cast<const TBorShade*>(widget)) return panel->Heading();
    return QString();
}

// Whether readers speak this text with its dialog by themselves: Orca reads a dialog's labels of
// three words or more that label nothing else as it opens.
bool ReadByReaders(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) && ShownText(widget).simplified().count(' ') >= 2;
}

// The texts of a dialog that readers do not read with it by themselves, its short labels and
// panel headings, row by row: "Total moves: 12. Elapsed time: 0:05."
QString DialogTexts(const QWidget* dialog)
{
    QList<const QWidget*> labels;
    for (const QWidget* label : dialog->findChildren<const QWidget*>())
        if (label->isVisibleTo(dialog) && !ShownText(label).trimmed().isEmpty() && !ReadByReaders(label)) labels << label;
    std::stable_sort(labels.begin(), labels.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        if (qAbs(pa.y() - pb.y()) > 4) return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    QStringList rows;
    int rowTop = -1000;
    for (const QWidget* label : labels) {
        const int top = label->mapTo(label->window(), QPoint()).y();
        const QString text = ShownText(label).simplified();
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
        if (event->type() == QEvent::Show && watched == parent())
            static_cast<QWidget*>(watched)->setAccessibleDescription(DialogTexts(static_cast<QWidget*>(watched)));
        return false;
    }
};
}  // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(FrameworkFactory);
        QtUpdateHandler = QAccessible::installUpdateHandler(HandleUpdate);
        qApp->installEventFilter(new ActivationWatcher(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

void ReportProgress(QWidget* bar, int percent, const QString& spoken)
{
    if (!bar) return;
    const bool known = bar->property(ProgressProperty).isValid();
    bar->setProperty(ProgressProperty, percent);
    bar->setProperty(ProgressTextProperty, spoken);
    if (!known) {
        // A plain interface made before the widget showed progress is replaced by the progress bar's.
        if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(bar))
            if (!old->valueInterface()) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
    // A value with words of its own is told as a note: readers speak a progress bar's change as
    // a percentage.
    if (!spoken.isEmpty()) {
        AnnounceToReaders(spoken);
        return;
    }
    QAccessibleValueChangeEvent event(bar, percent);
    QAccessible::updateAccessibility(&event);
}

void ReadTextsWithDialog(QWidget* dialog)
{
    if (dialog) new DialogTextReader(dialog);
}

namespace {
void Announce(const QString& text, bool announcementOnly)
{
    if (!QAccessible::isActive()) return;
    QWidget* target = Quiet && ReaderFocus ? ReaderFocus.data() : QApplication::focusWidget();
    if (!target || !target->isVisible()) {
        PendingNote = text;
        PendingAnnouncementOnly = announcementOnly;
        return;
    }
    SendNote(target, text, announcementOnly);
}
}  // namespace

void AnnounceToReaders(const QString& text) { Announce(text, false); }

void AnnounceToNewerReaders(const QString& text) { Announce(text, true); }

void SetReaderQuiet(bool quiet)
{
    if (quiet == Quiet) return;
    Quiet = quiet;
    if (quiet) return;
    // Readers learn the last state of what changed, then where the focus is now.
    const auto descriptions = std::exchange(QuietDescriptions, {});
    const auto states = std::exchange(QuietStates, {});
    const auto stateObjects = std::exchange(QuietStateObjects, {});
    for (QObject* object : descriptions) {
        if (!object) continue;
        QAccessibleEvent event(object, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    for (QObject* object : stateObjects) {
        if (!object) continue;
        QAccessibleStateChangeEvent event(object, states.value(object));
        QAccessible::updateAccessibility(&event);
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != ReaderFocus) {
        QAccessibleEvent event(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

bool IsReaderQuiet() { return Quiet; }

void KeepSummaryOfChildren(QWidget* parent, std::function<QString()> summary)
{
    QObject::connect(parent, &QObject::destroyed, [parent] { Summaries.remove(parent); });
    Summaries.insert(parent, Summary{std::move(summary)});
    QWidget* window = parent->window();
    window->setProperty(SummaryClientProperty, QVariant::fromValue<QObject*>(parent));
    // An interface made before the window had a summary is replaced by one that tells it.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(window))
        if (!dynamic_cast<SummaryAccessible*>(old)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}
