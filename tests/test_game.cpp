// Whole games played through Game on the plain board, as the window plays them but without
// one: moves and the list of them, the solved report once a game, the scramble, the saved game's
// keys, restore, preset, the solve's record, and both solvers run to the end tick by tick with
// their progress. No window library is loaded.

#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/saved_game.h"
#include "puzzle/scramble.h"
#include "puzzle/settings_layout.h"
#include "solver/fewest_moves.h"
#include "solver/solve_record.h"
#include "solver/solver_run.h"

#include <map>

#include <QtTest>

#include <random>

using zentu::DialHands;
using zentu::DialIndex;
using zentu::Game;
using zentu::IsSolved;
using zentu::Mover;
using zentu::MoverName;
using zentu::PinStates;
using zentu::PlayResult;
using zentu::PlayedMove;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::PuzzleBoard;
using zentu::ReadSavedGame;
using zentu::SavedGame;
using zentu::SavedGameKeys;
using zentu::Scramble;
using zentu::SolveEntry;
using zentu::SolveFewestMoves;
using zentu::SolveRecord;
using zentu::SolverRun;
using zentu::SolverTick;
using zentu::SolverTurn;
using zentu::WheelMove;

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
        game.BeginPreset();
        game.SetView(false, true);
        game.SetHands(1, 1, {4, 9});
        game.SetHands(0, 0, {4, 9});
        QCOMPARE(board.Hands(1, 1), (DialHands{9, 9}));
        QCOMPARE(board.Hands(0, 0), (DialHands{4, 9}));
        QCOMPARE(game.State().MoveCount, int16_t(1));  // presetting is no move
        game.AcceptPreset(false, 500);
        QCOMPARE(game.State().MoveCount, int16_t(0));
        QVERIFY(game.StartPosition() == game.Position());
    }

    // Guards the list of moves: each turned wheel with the pins it was played on and who played
    // it, nothing for a turn that moved nothing, and a fresh list with every game. Played again
    // from the start, the list gives the game's position.
    void movesAreListedSinceTheStart()
    {
        std::mt19937 random(5);
        PuzzleBoard board;
        Game game(board);
        const PositionHands start = RandomPosition(random);
        game.Start(start, 0);
        game.Play(-1, -1, 3);
        game.TogglePin(1, 1);
        game.Play(1, 1, 5);
        game.Play(0, 1, 2);  // no wheel: no move
        const WheelMove solverMove{{false, false, true, false}, -1, 1, 7};
        game.PlaySolverTurn(solverMove, Mover::OptimalSolver);
        const std::vector<PlayedMove>& moves = game.Moves();
        QCOMPARE(moves.size(), size_t(3));
        QCOMPARE(int(game.State().MoveCount), 3);
        QCOMPARE(moves[0].pins, (PinStates{true, true, true, true}));
        QCOMPARE(moves[1].pins, (PinStates{true, true, true, false}));
        QCOMPARE(moves[2].pins, solverMove.pins);
        QCOMPARE(moves[1].col * 10 + moves[1].row, 11);
        QCOMPARE(moves[1].delta, 5);
        QVERIFY(moves[0].who == Mover::Player && moves[1].who == Mover::Player && moves[2].who == Mover::OptimalSolver);
        PuzzleBoard replay;
        Game again(replay);
        again.Start(game.StartPosition(), 0);
        for (const PlayedMove& move : moves) {
            again.SetPins(move.pins);
            again.Play(move.col, move.row, move.delta);
        }
        QVERIFY(again.Position() == game.Position());

        game.Restore(game.Saved(0), 0);
        QVERIFY(game.Moves().empty());
        game.Play(-1, -1, 1);
        game.Start(game.Position(), 0);
        QVERIFY(game.Moves().empty());
    }

    // Guards Undo and Redo: each gives back exactly the hands and pins before and after the
    // player's move, counts as a move, leaves the clock alone, and ends where nothing is left.
    void undoAndRedoGiveThePositionsBack()
    {
        std::mt19937 random(8);
        PuzzleBoard board;
        Game game(board);
        game.Start(RandomPosition(random), 700);
        QVERIFY(!game.CanUndo() && !game.CanRedo());
        QVERIFY(!game.Undo().moved && !game.Redo().moved);
        QCOMPARE(int(game.State().MoveCount), 0);
        const PositionHands p0 = game.Position();
        game.Play(-1, -1, 4);
        game.TogglePin(1, -1);
        const PositionHands p1 = game.Position();
        const PinStates pins1 = game.Pins();
        const int turned = game.Play(1, -1, 7).dialsTurned;
        const PositionHands p2 = game.Position();
        game.TogglePin(-1, 1);  // a pin flipped after the last move goes back with its undo

        QVERIFY(game.CanUndo() && !game.CanRedo());
        QCOMPARE(game.Undo().dialsTurned, turned);  // the dials the move turned, turned back
        QVERIFY(game.Position() == p1);
        QCOMPARE(game.Pins(), pins1);
        QVERIFY(game.Undo().moved);
        QVERIFY(game.Position() == p0);
        QCOMPARE(game.Pins(), (PinStates{true, true, true, true}));
        QVERIFY(!game.CanUndo() && game.CanRedo());
        QCOMPARE(int(game.State().MoveCount), 4);
        QVERIFY(game.Redo().moved);
        QVERIFY(game.Position() == p1);
        QVERIFY(game.Redo().moved);
        QVERIFY(game.Position() == p2);
        QVERIFY(!game.CanRedo());
        QCOMPARE(int(game.State().MoveCount), 6);
        QCOMPARE(game.State().StartTime, uint32_t(700));
        QVERIFY(!game.State().SolverUsed && game.MovedBy() == Mover::Player);

        // A move of the player's own ends what could be played again.
        game.Undo();
        game.Play(1, 1, 2);
        QVERIFY(!game.CanRedo() && game.CanUndo());
    }

    // Guards what Undo can reach: nothing from before a new game, a solver's turn (with or
    // without a move) or a reported solve, and nothing while presetting.
    void undoStartsAnew_data()
    {
        QTest::addColumn<QString>("event");
        for (const char* event : {"start", "restore", "solver move", "solver turn without move", "solve reported", "preset"})
            QTest::newRow(event) << event;
    }
    void undoStartsAnew()
    {
        QFETCH(QString, event);
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 0);
        game.Play(-1, -1, 5);
        game.Play(1, 1, 3);
        game.Undo();
        QVERIFY(game.CanUndo() && game.CanRedo());
        if (event == "start")
            game.Start(game.Position(), 0);
        else if (event == "restore")
            game.Restore(game.Saved(0), 0);
        else if (event == "solver move")
            game.PlaySolverTurn(WheelMove{game.Pins(), -1, 1, 2}, Mover::Autosolver);
        else if (event == "solver turn without move")
            game.PlaySolverTurn(std::nullopt, Mover::OptimalSolver);
        else if (event == "solve reported") {
            QVERIFY(game.Play(-1, -1, 7).solved);
            game.EndSolvedReport();
        } else
            game.BeginPreset();
        QVERIFY(!game.CanUndo() && !game.CanRedo());
        const int16_t moves = game.State().MoveCount;
        QVERIFY(!game.Undo().moved);
        QCOMPARE(game.State().MoveCount, moves);
        if (event == "preset") {
            game.AbortPreset();
            QVERIFY(game.CanUndo() && game.CanRedo());  // the same game goes on
        } else if (event == "solver move") {
            game.Play(1, 1, 1);
            game.Undo();
            QVERIFY(!game.CanUndo());  // the solver's move stays
        }
    }

    // Guards a solve reached by Undo or Redo: reported as a wheel turn's would be, once.
    void undoAndRedoCanSolve()
    {
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 0);
        game.Play(-1, -1, 5);
        QVERIFY(game.Undo().solved);
        QCOMPARE(int(game.State().MoveCount), 2);
        game.EndSolvedReport();
        game.Play(1, 1, 5);
        game.Undo();
        game.Play(-1, -1, 3);
        game.Play(-1, -1, 9);
        QVERIFY(game.State().Solved);
        QVERIFY(!game.Undo().solved);  // reported once a game
    }

    // Guards the New scramble: every hand asked of the generator in position-string order, upper
    // hand first, the corners then kept to their upper hour by the game.
    void scrambleDealsEveryHand()
    {
        std::vector<int> ranges;
        int next = 0;
        const PositionHands scramble = Scramble([&](int range) {
            ranges.push_back(range);
            return next++ % range;
        });
        QCOMPARE(ranges, std::vector<int>(18, 11));
        for (int dial = 0; dial < 9; ++dial) {
            QCOMPARE(int(scramble[size_t(dial)][0]), (2 * dial) % 11);
            QCOMPARE(int(scramble[size_t(dial)][1]), (2 * dial + 1) % 11);
        }
        PuzzleBoard board;
        Game game(board);
        game.Start(scramble, 0);
        QCOMPARE(board.Hands(1, 1), (DialHands{5, 5}));    // dial 8: upper hour 16 % 11
        QCOMPARE(board.Hands(0, 1), (DialHands{10, 0}));   // dial 5, an edge: both hours kept
    }

    // Guards the saved game's keys: what each key's text means, with the clamps, and a game that
    // comes back from its own keys unchanged.
    void savedGameFromItsKeys_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("status");   // 2 * solverUsed + solved
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("moveCount");
        QTest::addColumn<bool>("startIsSaved");  // the start fell back to the saved position
        const QString position = "ABCDEFGHIJKLABCDEF", start = "LKJIHGFEDCBALKJIHG";
        QTest::newRow("whole") << position + "2" << "65000" << "17" << start << true << 2 << 65000 << 17 << false;
        QTest::newRow("solved by a solver") << position + "3" << "0" << "0" << start << true << 3 << 0 << 0 << false;
        QTest::newRow("no status digit") << position << "1" << "1" << start << true << 0 << 1 << 1 << false;
        QTest::newRow("time beyond 32 bits") << position + "0" << "99999999999" << "1" << start << true << 0 << 2147483647 << 1 << false;
        QTest::newRow("negative time") << position + "0" << "-5" << "1" << start << true << 0 << 0 << 1 << false;
        QTest::newRow("moves beyond the count") << position + "0" << "1" << "40000" << start << true << 0 << 1 << 32767 << false;
        QTest::newRow("negative moves") << position + "0" << "1" << "-3" << start << true << 0 << 1 << 0 << false;
        QTest::newRow("hexadecimal moves") << position + "0" << "1" << "$10" << start << true << 0 << 1 << 16 << false;
        QTest::newRow("no start") << position + "0" << "1" << "1" << "" << true << 0 << 1 << 1 << true;
        QTest::newRow("start no position") << position + "0" << "1" << "1" << "ABC" << true << 0 << 1 << 1 << true;
        QTest::newRow("no position") << "" << "1" << "1" << start << false << 0 << 0 << 0 << false;
        QTest::newRow("position with a bad letter") << "ABCDEFGHIJKLABCDEZ0" << "1" << "1" << start << false << 0 << 0 << 0 << false;
    }
    void savedGameFromItsKeys()
    {
        QFETCH(QString, position);
        QFETCH(QString, time);
        QFETCH(QString, moves);
        QFETCH(QString, start);
        QFETCH(bool, read);
        QFETCH(int, status);
        QFETCH(int, elapsed);
        QFETCH(int, moveCount);
        QFETCH(bool, startIsSaved);
        const std::map<std::string, std::string> keys = {{zentu::Settings::PositionKey, position.toStdString()},
                                                         {zentu::Settings::TimeKey, time.toStdString()},
                                                         {zentu::Settings::MovesKey, moves.toStdString()},
                                                         {zentu::Settings::StartKey, start.toStdString()}};
        const std::optional<SavedGame> game = ReadSavedGame([&](const char* key) { return keys.at(key); });
        QCOMPARE(game.has_value(), read);
        if (!read) return;
        QCOMPARE(PositionString(game->hands), position.left(18).toStdString());
        QCOMPARE(2 * game->solverUsed + game->solved, status);
        QCOMPARE(game->elapsed, elapsed);
        QCOMPARE(int(game->moves), moveCount);
        QCOMPARE(PositionString(game->start), (startIsSaved ? position.left(18) : start).toStdString());

        std::map<std::string, std::string> written;
        for (const auto& [key, value] : SavedGameKeys(*game)) written[key] = value;
        QCOMPARE(written.size(), size_t(4));
        QVERIFY(ReadSavedGame([&](const char* key) { return written.at(key); }) == game);
    }

    // Guards the solve's record: the time and moves of the game, the par of the position it began
    // from (not of the solved one), and who moved, a solver's turn without a move included.
    void solveRecordTellsWhatHappened_data()
    {
        QTest::addColumn<int>("solver");  // -1: none
        QTest::addColumn<bool>("solverMoves");
        QTest::addColumn<QString>("who");
        QTest::newRow("the player alone") << -1 << false << "player";
        QTest::newRow("an Autosolver move") << int(Mover::Autosolver) << true << "autosolver";
        QTest::newRow("an optimal move") << int(Mover::OptimalSolver) << true << "optimal";
        QTest::newRow("an Autosolver turn, no move") << int(Mover::Autosolver) << false << "autosolver";
        QTest::newRow("an optimal turn, no move") << int(Mover::OptimalSolver) << false << "optimal";
    }
    void solveRecordTellsWhatHappened()
    {
        QFETCH(int, solver);
        QFETCH(bool, solverMoves);
        QFETCH(QString, who);
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 1000);
        game.Play(-1, -1, 2);  // par 1 from here
        game.Start(game.Position(), 5000);
        if (solver >= 0) game.PlaySolverTurn(std::nullopt, Mover(solver));
        if (solverMoves) {
            QVERIFY(game.PlaySolverTurn(WheelMove{{true, true, true, true}, 1, 1, 1}, Mover(solver)).moved);
            game.Play(1, 1, 9);
        } else {
            game.Play(1, 1, 3);
            game.Play(1, 1, 7);
        }
        QVERIFY(game.State().Solved);
        const SolveEntry record = SolveRecord(game, 12345, "2027-01-04T10:00:00");
        QCOMPARE(record.when, std::string("2027-01-04T10:00:00"));
        QCOMPARE(record.elapsed, 7345);
        QCOMPARE(record.moves, 2);
        QCOMPARE(record.par, 1);
        QCOMPARE(QString::fromLatin1(MoverName(record.who)), who);
    }

    // Guards the solver's tick: paused, only the optimal plan's par of the position as it stands;
    // a step focuses the dial of the move, shows the par and progress with it, and plays it; the
    // last step has no move and ends the run.
    void solverTickSaysWhatToDo()
    {
        PuzzleBoard board;
        Game game(board);
        game.Start(PositionHands{}, 0);
        game.Play(-1, -1, 3);
        game.Play(1, 1, 4);  // all pins up: par 1
        SolverRun stages;
        stages.Start(SolverRun::Plan::Stages);
        const SolverTick stagesIdle = stages.Tick(game, false);
        QVERIFY(!stagesIdle.par && !stagesIdle.progress && !stagesIdle.turn && !stagesIdle.over);

        SolverRun run;
        run.Start(SolverRun::Plan::Optimal);
        const SolverTick idle = run.Tick(game, false);
        QVERIFY(idle.par == (SolverTick::Par{0, 1}));
        QVERIFY(!idle.focus && !idle.progress && !idle.turn && !idle.move && !idle.over);
        const SolverTick step = run.Tick(game, true);
        QVERIFY(step.turn && step.move && !step.over);
        QVERIFY(step.focus && step.focus->col == step.move->col && step.focus->row == step.move->row);
        QVERIFY(step.par == (SolverTick::Par{1, 1}));
        QCOMPARE(step.progress, std::optional<int>(100));
        QVERIFY(game.PlaySolverTurn(step.move, run.Solver()).solved);
        const SolverTick last = run.Tick(game, true);
        QVERIFY(last.turn && !last.move && last.over);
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
