// What a screen reader sees: the thirteen controls with their names and what they show,
// and the tool windows' buttons by name.
#include "test_support.h"

#include "dialogs/preset_dialog.h"
#include "dialogs/solver_dialog.h"

#include <QAccessible>

namespace {
void Collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& out)
{
    if (!node) return;
    out << node;
    for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out);
}

QStringList NamesWithRole(QWidget* top, QAccessible::Role role)
{
    QList<QAccessibleInterface*> nodes;
    Collect(QAccessible::queryAccessibleInterface(top), nodes);
    QStringList names;
    for (QAccessibleInterface* n : nodes)
        if (n->role() == role) names << n->text(QAccessible::Name);
    return names;
}
}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    void thirteenControls()
    {
        TestGame game;
        QCOMPARE(NamesWithRole(game.frame, QAccessible::Dial),
                 QStringList({"Top-left dial", "Top-centre dial", "Top-right dial", "Middle-left dial", "Centre dial",
                              "Middle-right dial", "Bottom-left dial", "Bottom-centre dial", "Bottom-right dial"}));
        QCOMPARE(NamesWithRole(game.frame, QAccessible::CheckBox),
                 QStringList({"Top-left pin", "Top-right pin", "Bottom-left pin", "Bottom-right pin"}));
    }

    // Descriptions follow the hands and the pins.
    void descriptions()
    {
        TestGame game;
        game.Dial(-1, -1)->SetHands(0, 0);
        game.Dial(0, 0)->SetHands(3, 9);
        auto* corner = QAccessible::queryAccessibleInterface(game.Dial(-1, -1));
        auto* centre = QAccessible::queryAccessibleInterface(game.Dial(0, 0));
        QCOMPARE(corner->text(QAccessible::Description), QString("twelve o'clock"));
        QCOMPARE(centre->text(QAccessible::Description), QString("upper hand three o'clock, lower hand nine o'clock"));
        TPushrod* pin = game.window->Pin(809);
        auto* pinNode = QAccessible::queryAccessibleInterface(pin);
        QCOMPARE(pinNode->text(QAccessible::Description), QString("up"));
        QVERIFY(pinNode->state().checked);
        pin->Toggle();
        QCOMPARE(pinNode->text(QAccessible::Description), QString("down"));
        QVERIFY(!pinNode->state().checked);
        game.window->TurnWheel(16, 16, 1);
        QCOMPARE(corner->text(QAccessible::Description), QString("one o'clock"));
    }

    void toolButtonNames()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        game.Choose(CM_PRESET);
        QStringList names;
        for (TDialog* dialog : std::initializer_list<TDialog*>{game.window->SolverDialog(), game.window->PresetDialog()})
            for (int id : {503, 504, 505, 998, 2, 1, 3, 400})
                if (QWidget* button = dialog->Control(id)) names << button->accessibleName();
        QCOMPARE(names, QStringList({"Go", "Stop", "Step", "Help", "Cancel", "Help", "OK", "Abort", "Set both hands"}));
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
