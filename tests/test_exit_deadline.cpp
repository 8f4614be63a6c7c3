// A finished game ends even when the teardown after its event loop hangs: this program runs
// itself as a child whose teardown never returns, and the child must still end, with code 0,
// soon after its deadline.
#include "platform/exit_deadline.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>
#include <thread>

namespace {
constexpr const char* ChildVariable = "ZENTU_EXIT_DEADLINE_CHILD";

// Stands for a plugin whose clean-up at exit waits for something that never comes.
struct HangingTeardown {
    ~HangingTeardown()
    {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
};

int RunChild()
{
    static HangingTeardown teardown;
    EndProcessWithin(std::chrono::milliseconds(300));
    return 3;  // what a normal return would give, never seen: the teardown hangs first
}
}  // namespace

class TestExitDeadline : public QObject {
    Q_OBJECT
private slots:
    void hangingTeardownStillEnds()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(ChildVariable, "1");
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath());
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(10000);
        if (!ended) child.kill();
        QVERIFY2(ended, "the child hung in its teardown");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(clock.elapsed() >= 300);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(ChildVariable)) return RunChild();
    QCoreApplication application(argc, argv);
    TestExitDeadline test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_exit_deadline.moc"
