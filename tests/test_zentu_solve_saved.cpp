// zentu-solve and the game together: the program answers the position the game's own Save
// wrote into the settings file.

#include "tests/solve_program.h"
#include "tests/test_support.h"

class TestZentuSolveSaved : public QObject {
    Q_OBJECT
private slots:
    // --saved answers the position that the game's Save wrote into the settings file, and says
    // which file it looked in when there is none.
    void solvesTheSavedGame()
    {
        FreshConfig config;
        const Run none = Solve({"--saved"});
        QCOMPARE(none.status, 2);
        QCOMPARE(none.err, QStringList{"zentu-solve: no saved game in \"" + config.IniPath() + "\""});

        {
            TestGame game;
            game.window->TurnWheel(280, 16, 4);
            game.Choose(CM_SAVE);
        }
        const QString saved = QString::fromUtf8(config.ReadIni()).section("position=", 1).section('\r', 0, 0).trimmed();
        QCOMPARE(saved.size(), 19);
        const Run run = Solve({"--saved"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.size(), 1);
        QVERIFY2(AnswerFault(run.out[0], saved).isEmpty(), qPrintable(AnswerFault(run.out[0], saved)));
    }
};

QTEST_MAIN(TestZentuSolveSaved)
#include "test_zentu_solve_saved.moc"
