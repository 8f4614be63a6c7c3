// Whole games played through Game on the plain board, as the window plays them but without
// one: moves, the solved report once a game, restore, preset, and both solvers run to the end
// with their progress. No window library is loaded.

#include "puzzle/board.h"
#include "puzzle/game.h"
#include "solver/fewest_moves.h"
#include "solver/solver_run.h"

#include <QtTest>

#include <random>

namespace {

// A position with every hour dealt at random, corners by their upper hand.
PositionHands RandomPosition(std::mt19937& random)
{
    std::uniform_int_distribution<int> hour(0, 11);
    PositionHands hands{};
    for (auto& dial : hands) dial = {int16_t(hour(random)), int16_t(hour(random))};
    return hands;
}

// Plays a solver run tick by tick, as the window's timer does, until it has nothing left to do.
// Returns the progress shown at each tick that made a move, and checks that the bar shows
// 100 % exactly with the move that solves the puzzle.
std::vector<double> RunToTheEnd(Game& game, SolverRun& run, int most)
{
    std::vector<double> shown;
    for (int tick = 0; tick < most; ++tick) {
        const SolverTurn turn = run.Next(game);
        if (!turn.move) return shown;
        shown.push_back(run.Progress());
        const PlayResult played = game.PlaySolverTurn(turn.move, run.Solver());
        if (!played.moved) QTest::qFail("a solver's move turned no wheel", __FILE__, __LINE__);
        if (run.CurrentPlan() == SolverRun::Plan::Optimal && (shown.back() == 100.0) != played.solved)
            QTest::qFail("the bar's 100 % and the solving move disagree", __FILE__, __LINE__);
    }
    QTest::qFail("the run did not end", __FILE__, __LINE__);
    return shown;
}

}  // namespace

class TestGame : public QObject {
    Q_OBJECT
private slots:
    // Guards the report of a solved puzzle: the move that solves it says so once a game, later
    // moves are still counted, and the count starts again after the report.
    void solvedIsReportedOnceAGame()
    {
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 1000);
        PlayResult played = game.Play(-1, -1, 1);
        QVERIFY(played.moved && !played.solved);
        QCOMPARE(played.dialsTurned, 9);  // all pins up: every dial turns
        played = game.Play(-1, -1, 11);
        QVERIFY(played.solved);
        QCOMPARE(game.State().MoveCount, int16_t(2));
        game.EndSolvedReport();
        QCOMPARE(game.State().MoveCount, int16_t(0));
        game.Play(1, 1, 1);
        QVERIFY(!game.Play(1, 1, 11).solved);  // reported already in this game
        QCOMPARE(game.State().MoveCount, int16_t(2));
        game.Start(game.Position(), 2000);
        game.Play(1, 1, 1);
        QVERIFY(game.Play(1, 1, 11).solved);  // a new game reports again
        QVERIFY(!game.Play(0, 1, 3).moved);   // no wheel away from the corners
    }

    // Guards a restored game: its position, flags, count and clock, and its start position as
    // the record would store it.
    void restoreBringsTheGameBack()
    {
        std::mt19937 random(11);
        PuzzleBoard board;
        Game game(board);
        const PositionHands start = RandomPosition(random);
        SavedGame saved{RandomPosition(random), true, false, 65000, 17, start};
        const unsigned before = game.GameNumber();
        game.Restore(saved, 100000);
        QCOMPARE(game.State().MoveCount, int16_t(17));
        QCOMPARE(game.State().StartTime, 100000u - 65000u);
        QVERIFY(game.State().SolverUsed && !game.State().Solved);
        QVERIFY(game.StartPosition() == start);
        QVERIFY(game.MovedBy() == Mover::Autosolver);
        QVERIFY(game.GameNumber() != before);
        for (int col : {-1, 1})
            for (int row : {-1, 1}) {
                const auto& dial = saved.hands[DialIndex(col, row)];
                QCOMPARE(board.Hands(col, row), (DialHands{dial[0], dial[0]}));  // the corner rule
            }
    }

    // Guards preset mode: with only the lower hands in view a corner's lower hour leads, and the
    // position then accepted starts a game of its own.
    void presetStartsAGameFromTheShownPosition()
    {
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 0);
        game.Play(-1, -1, 1);
        game.SetPresetMode(true);
        game.SetView(false, true);
        game.SetHands(1, 1, {4, 9});
        game.SetHands(0, 0, {4, 9});
        QCOMPARE(board.Hands(1, 1), (DialHands{9, 9}));
        QCOMPARE(board.Hands(0, 0), (DialHands{4, 9}));
        QCOMPARE(game.State().MoveCount, int16_t(1));  // presetting is no move
        game.SetPresetMode(false);
        game.Start(game.Position(), 500);
        QCOMPARE(game.State().MoveCount, int16_t(0));
        QVERIFY(game.StartPosition() == game.Position());
    }

    // Guards both solvers over whole games: each solves every position, the optimal one in its
    // par, crediting its moves to itself; the progress only rises, and the optimal solve's bar
    // counts its moves out of the par: 100 % with the solving move and not before.
    void solversPlayToTheEnd()
    {
        std::mt19937 random(20261221);
        for (int n = 0; n < 40; ++n) {
            const PositionHands position = RandomPosition(random);
            for (SolverRun::Plan plan : {SolverRun::Plan::Stages, SolverRun::Plan::Optimal}) {
                PuzzleBoard board;
                Game game(board);
                game.Start(position, 0);
                const int par = int(SolveFewestMoves(game.Position()).size());
                SolverRun run;
                run.Start(plan);
                const std::vector<double> shown = RunToTheEnd(game, run, 200);
                QVERIFY(IsSolved(board));
                QVERIFY(game.State().SolverUsed && game.State().Solved);
                QCOMPARE(int(game.State().MoveCount), int(shown.size()));
                QVERIFY(std::is_sorted(shown.begin(), shown.end()));
                if (plan == SolverRun::Plan::Optimal) {
                    QVERIFY(game.MovedBy() == Mover::OptimalSolver);
                    QCOMPARE(int(shown.size()), par);
                    for (int k = 0; k < par; ++k) QCOMPARE(shown[size_t(k)], 100.0 * (k + 1) / par);
                } else {
                    QVERIFY(game.MovedBy() == Mover::Autosolver);
                    QVERIFY(shown.size() <= 108 && shown.back() < 100.0);
                }
            }
        }
    }

    // Guards the optimal solve's count when the position changes under it: after a move of the
    // player's own the moves played count against the par found again, and a new game's run
    // counts from nothing.
    void optimalProgressFollowsThePlayer()
    {
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 0);
        game.SetPins({true, true, true, true});
        game.Play(-1, -1, 3);   // one move from solved with all pins up...
        game.SetPins({false, true, true, true});
        game.Play(1, 1, 5);     // ...and a second, of another effect: par 2
        SolverRun run;
        run.Start(SolverRun::Plan::Optimal);
        run.Look(game);
        QCOMPARE(run.Par(), 2);
        SolverTurn turn = run.Next(game);
        QCOMPARE(run.Progress(), 50.0);
        game.PlaySolverTurn(turn.move, run.Solver());
        // The player undoes the solver's move: one played, two to come again.
        game.SetPins(turn.move->pins);
        game.Play(turn.move->col, turn.move->row, 12 - turn.move->delta);
        turn = run.Next(game);
        QCOMPARE(run.Par(), 3);
        QCOMPARE(run.Progress(), 100.0 * 2 / 3);
        game.PlaySolverTurn(turn.move, run.Solver());
        // A new game mid-run: its moves count from nothing.
        game.Start(game.Position(), 0);
        run.Look(game);
        QCOMPARE(run.Par(), 1);
        turn = run.Next(game);
        QCOMPARE(run.Progress(), 100.0);
        QVERIFY(game.PlaySolverTurn(turn.move, run.Solver()).solved);
        QVERIFY(!run.Next(game).move);
    }
};

QTEST_MAIN(TestGame)
#include "test_game.moc"
