#include "controls/accessibility.h"

#include "controls/clock.h"
#include "controls/pushrod.h"

#include <QAccessibleWidget>

namespace {
class PinAccessible : public QAccessibleWidget {
public:
    explicit PinAccessible(TPushrod* pin) : QAccessibleWidget(pin, QAccessible::CheckBox) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<TPushrod*>(widget())->IsUp();
        return s;
    }
};

QAccessibleInterface* ControlsFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TClock")) return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dial);
    if (className == QLatin1String("TPushrod")) return new PinAccessible(static_cast<TPushrod*>(object));
    return nullptr;
}
}  // namespace

void InstallControlsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
