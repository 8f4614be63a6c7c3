// The Autosolver's plan played on the plain board: each stage's pins and move, whole solves
// from random positions, the progress value and the named positions.

#include "puzzle/board.h"
#include "puzzle/position.h"
#include "puzzle/game.h"
#include "solver/solve_plan.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <random>

using zentu::Face;
using zentu::Game;
using zentu::GameState;
using zentu::IsCorner;
using zentu::IsSolved;
using zentu::Mover;
using zentu::NextStageTurn;
using zentu::PinStates;
using zentu::PositionString;
using zentu::PuzzleBoard;
using zentu::SolverMoveProgress;
using zentu::StagePins;
using zentu::StageRun;
using zentu::StageTurn;
using zentu::StageWheelMove;
using zentu::WheelMove;

namespace {

// Every move the plan makes, with the pins it set for it.
struct Move {
    int i;
    int j;
    int delta;
    PinStates pins;
};

// The plan at work on a board, as the game's window runs it: each run's move played through
// the game, the moves and the focus recorded.
struct Plan {
    explicit Plan(PuzzleBoard& board) : board(board), game(board) {}
    void Step(bool& finished)
    {
        const StageTurn turn = NextStageTurn(game.Position(), run);
        focusCol = turn.focusCol;
        focusRow = turn.focusRow;
        if (turn.move) moves.push_back({turn.move->col, turn.move->row, turn.move->delta, turn.move->pins});
        game.PlaySolverTurn(turn.move, Mover::Autosolver);
        finished = !turn.move;
    }
    const GameState& state() const { return game.State(); }
    PuzzleBoard& board;
    Game game;
    StageRun run;
    std::vector<Move> moves;
    int focusCol = 0;
    int focusRow = 0;
};

Face FaceOf(int hand) { return hand == 1 ? Face::Upper : Face::Lower; }

PinStates PinsFromText(const QByteArray& text)  // "UUDD": top-left, top-right, bottom-left, bottom-right
{
    return {text[0] == 'U', text[1] == 'U', text[2] == 'U', text[3] == 'U'};
}

PuzzleBoard RandomBoard(std::mt19937& random)
{
    std::uniform_int_distribution<int> hour(0, 11);
    std::bernoulli_distribution up;
    PuzzleBoard board;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const int16_t upper = int16_t(hour(random)), lower = int16_t(hour(random));
            board.SetHands(col, row, upper, IsCorner(col, row) ? upper : lower);  // a corner's hands are equal
        }
    board.SetPins({up(random), up(random), up(random), up(random)});
    return board;
}

// A board with every hand at twelve but the given upper hands (corners take the hour on both).
PuzzleBoard BoardWithUpper(std::initializer_list<std::array<int, 3>> dials)
{
    PuzzleBoard board;
    for (const auto& [col, row, hour] : dials)
        board.SetHands(col, row, int16_t(hour), IsCorner(col, row) ? int16_t(hour) : board.GetHand(col, row, 2));
    return board;
}

// Every stage of the plan as its move shows it: the corner turned, the pins set and the
// progress floor. No two stages share corner and pins, so a move tells its stage.
struct StageMove {
    int i;
    int j;
    const char* pins;
    double floor;
};
const std::array<StageMove, 18> Stages{{
    {-1, -1, "UUDD", 0.0},        {1, -1, "DUDU", 5.555555},  {1, 1, "DDUU", 11.11111},
    {-1, 1, "UDUD", 16.666665}, {-1, -1, "UUUD", 22.22222},   {1, -1, "UUDU", 27.777775},
    {1, 1, "DUUU", 33.33333}, {-1, 1, "UDUU", 38.888885}, {1, 1, "UUUU", 44.44444},
    {-1, -1, "DDUU", 49.999995},  {1, -1, "UDUD", 55.55555},  {1, 1, "UUDD", 61.111105},
    {-1, 1, "DUDU", 66.66666},  {-1, -1, "DDDU", 72.222215},  {1, -1, "DDUD", 77.77777},
    {1, 1, "UDDD", 83.333325}, {-1, 1, "DUDD", 88.88888}, {1, 1, "DDDD", 94.444435},
}};

int StageOf(const Move& move)
{
    for (int k = 0; k < int(Stages.size()); ++k)
        if (move.i == Stages[k].i && move.j == Stages[k].j
            && move.pins == PinsFromText(Stages[k].pins))
            return k;
    return -1;
}

}  // namespace

class TestSolvePlan : public QObject {
    Q_OBJECT

private slots:
    // Guards each of the sixteen matching stages: its pins are those of the stage table, its move
    // leaves the target alone and brings the centre one hour nearer the shorter way. A stage with
    // nothing to do proposes no move.
    void stageMove_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("hand");
        QTest::addColumn<bool>("edge");
        QTest::addColumn<QByteArray>("pins");
        QTest::addColumn<int>("targetCol");
        QTest::addColumn<int>("targetRow");
        QTest::newRow("1") << -1 << -1 << 1 << true << QByteArray("UUDD") << 0 << 1;
        QTest::newRow("2") << 1 << -1 << 1 << true << QByteArray("DUDU") << -1 << 0;
        QTest::newRow("3") << 1 << 1 << 1 << true << QByteArray("DDUU") << 0 << -1;
        QTest::newRow("4") << -1 << 1 << 1 << true << QByteArray("UDUD") << 1 << 0;
        QTest::newRow("5") << -1 << -1 << 1 << false << QByteArray("UUUD") << 1 << 1;
        QTest::newRow("6") << 1 << -1 << 1 << false << QByteArray("UUDU") << -1 << 1;
        QTest::newRow("7") << 1 << 1 << 1 << false << QByteArray("DUUU") << -1 << -1;
        QTest::newRow("8") << -1 << 1 << 1 << false << QByteArray("UDUU") << 1 << -1;
        QTest::newRow("10") << -1 << -1 << 0 << true << QByteArray("DDUU") << 0 << 1;
        QTest::newRow("11") << 1 << -1 << 0 << true << QByteArray("UDUD") << -1 << 0;
        QTest::newRow("12") << 1 << 1 << 0 << true << QByteArray("UUDD") << 0 << -1;
        QTest::newRow("13") << -1 << 1 << 0 << true << QByteArray("DUDU") << 1 << 0;
        QTest::newRow("14") << -1 << -1 << 0 << false << QByteArray("DDDU") << 1 << 1;
        QTest::newRow("15") << 1 << -1 << 0 << false << QByteArray("DDUD") << -1 << 1;
        QTest::newRow("16") << 1 << 1 << 0 << false << QByteArray("UDDD") << -1 << -1;
        QTest::newRow("17") << -1 << 1 << 0 << false << QByteArray("DUDD") << 1 << -1;
    }
    void stageMove()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, hand);
        QFETCH(bool, edge);
        QFETCH(QByteArray, pins);
        QFETCH(int, targetCol);
        QFETCH(int, targetRow);
        const Face face = FaceOf(hand);
        QCOMPARE(StagePins(col, row, face, edge), PinsFromText(pins));

        std::mt19937 random(uint32_t(1000 + 10 * col + row + 100 * hand + edge));
        for (int n = 0; n < 300; ++n) {
            PuzzleBoard board = RandomBoard(random);
            Game game(board);
            const int centre = board.GetHand(0, 0, hand);
            const int target = board.GetHand(targetCol, targetRow, hand);
            const int distance = (target - centre + 12) % 12;

            const std::optional<WheelMove> move = StageWheelMove(game.Position(), col, row, face, edge);

            QCOMPARE(!move, distance == 0);
            if (!move)
                continue;
            QCOMPARE(move->col, col);
            QCOMPARE(move->row, row);
            QCOMPARE(move->delta, distance < 6 ? 1 : 11);
            QCOMPARE(move->pins, PinsFromText(pins));
            game.PlaySolverTurn(move, Mover::Autosolver);
            QCOMPARE(int(board.GetHand(targetCol, targetRow, hand)), target);
            const int left = (target - board.GetHand(0, 0, hand) + 12) % 12;
            QCOMPARE(left, distance < 6 ? distance - 1 : (distance + 1) % 12);
        }
    }

    // Guards the whole plan: from any position it solves the puzzle in at most 108 one-move runs,
    // each run making exactly one move until a run makes none. The stages come in order, none
    // undone by a later one, each with at most six moves, and the progress after a move lies
    // between its stage's floor plus one step and the next stage's floor, never reaching 100.
    void solvesEveryPosition()
    {
        std::mt19937 random(19850903);
        int longest = 0;
        for (int n = 0; n < 2000; ++n) {
            PuzzleBoard board = RandomBoard(random);
            Plan plan(board);
            const GameState& state = plan.state();
            const StageRun& run = plan.run;
            const std::vector<Move>& moves = plan.moves;
            bool finished = false;
            int stage = 0;
            int movesInStage = 0;
            while (true) {
                const double progressBefore = run.SolverProgress;
                const size_t movesBefore = moves.size();
                plan.Step(finished);
                QVERIFY(state.SolverUsed);
                QVERIFY(run.SolverProgress >= progressBefore);
                QVERIFY(run.SolverProgress < 100.0);
                QCOMPARE(moves.size(), movesBefore + (finished ? 0 : 1));
                QCOMPARE(int(state.MoveCount), int(moves.size()));
                if (finished)
                    break;
                QVERIFY2(moves.size() <= 108,
                         qPrintable(QString::fromStdString(PositionString(board.Position()))));

                const int k = StageOf(moves.back());
                QVERIFY(k >= stage);
                movesInStage = k == stage ? movesInStage + 1 : 1;
                stage = k;
                QVERIFY(movesInStage <= 6);
                QVERIFY(run.SolverProgress >= Stages[k].floor + SolverMoveProgress - 1e-9);
                if (k + 1 < int(Stages.size()))
                    QVERIFY(run.SolverProgress < Stages[k + 1].floor);
            }
            QVERIFY(IsSolved(board));
            QVERIFY(run.LowerPhase);
            QVERIFY(run.SolverProgress >= Stages.back().floor);
            longest = std::max(longest, int(moves.size()));
        }
        QVERIFY(longest > 54);  // the random positions did reach deep into both phases
    }

    // Guards the solved position: no move, the plan reports finished, the lower phase has been
    // entered, and the progress stands at the last floor (or above, if it was higher).
    void solvedPositionMakesNoMove_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("after");
        QTest::newRow("from zero") << 0.0 << 94.444435;
        QTest::newRow("already higher") << 97.0 << 97.0;
    }
    void solvedPositionMakesNoMove()
    {
        QFETCH(double, progress);
        QFETCH(double, after);
        PuzzleBoard board;
        Plan plan(board);
        plan.run.SolverProgress = progress;
        bool finished = false;
        plan.Step(finished);
        QVERIFY(finished);
        QCOMPARE(plan.state().MoveCount, int16_t(0));
        QVERIFY(plan.run.LowerPhase);
        QVERIFY(plan.state().SolverUsed);
        QCOMPARE(plan.run.SolverProgress, after);
        QCOMPARE(plan.focusCol, 1);
        QCOMPARE(plan.focusRow, 1);
    }

    // Guards the tie of stage 1: a distance of six hours goes back, six runs of one move each.
    void sixHoursGoBack()
    {
        PuzzleBoard board = BoardWithUpper({{{0, 0, 6}}});
        Plan plan(board);
        bool finished = true;
        for (int run = 0; run < 6; ++run) {
            plan.Step(finished);
            QVERIFY(!finished);
        }
        QCOMPARE(plan.moves.size(), size_t(6));
        for (const Move& move : plan.moves) {
            QCOMPARE(move.i, -1);
            QCOMPARE(move.j, -1);
            QCOMPARE(move.delta, 11);
        }
        QCOMPARE(board.GetHand(0, 0, 1), board.GetHand(0, 1, 1));
    }

    // Guards the tie of the final stages: every hand six hours off twelve goes back, the
    // bottom-right wheel with all pins alike, one hour a run; five hours off goes forward.
    void finalStageTieGoesBack_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("runs");
        QTest::newRow("six back") << 6 << 11 << 6;
        QTest::newRow("seven forward") << 7 << 1 << 5;
        QTest::newRow("five back") << 5 << 11 << 5;
    }
    void finalStageTieGoesBack()
    {
        QFETCH(int, hour);
        QFETCH(int, delta);
        QFETCH(int, runs);
        PuzzleBoard board;
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row)
                board.SetHands(col, row, int16_t(hour), IsCorner(col, row) ? int16_t(hour) : int16_t(0));
        Plan plan(board);
        bool finished = true;
        for (int run = 0; run < runs; ++run) {
            plan.Step(finished);
            QVERIFY(!finished);
        }
        for (const Move& move : plan.moves) {
            QCOMPARE(move.i, 1);
            QCOMPARE(move.j, 1);
            QCOMPARE(move.delta, delta);
            QCOMPARE(move.pins, PinsFromText("UUUU"));
        }
        QCOMPARE(plan.moves.size(), size_t(runs));
        // The upper phase is done: every upper hand is at twelve and the lower phase begins.
        plan.Step(finished);
        QVERIFY(plan.run.LowerPhase);
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row)
                QCOMPARE(board.GetHand(col, row, 1), int16_t(0));
    }

    // Guards the passing over of a finished stage within the same run: two forward runs in stage
    // 1, then the run that finds stage 1 done moves for stage 2 straight away.
    void finishedStageIsPassedInTheSameRun()
    {
        PuzzleBoard board = BoardWithUpper({{{0, 0, 3}}, {{0, 1, 5}}});
        Plan plan(board);
        const std::vector<Move>& moves = plan.moves;
        bool finished = true;
        plan.Step(finished);
        plan.Step(finished);
        QCOMPARE(moves.size(), size_t(2));
        for (const Move& move : moves) {
            QCOMPARE(move.i, -1);
            QCOMPARE(move.j, -1);
            QCOMPARE(move.delta, 1);
        }
        QCOMPARE(board.GetHand(0, 0, 1), int16_t(5));

        // The left edge turned along with the centre: 2, against the centre's 5.
        plan.Step(finished);
        QVERIFY(!finished);
        QCOMPARE(moves.size(), size_t(3));
        QCOMPARE(moves.back().i, 1);
        QCOMPARE(moves.back().j, -1);
        QCOMPARE(moves.back().delta, 11);
        QCOMPARE(plan.focusCol, 1);
        QCOMPARE(plan.focusRow, -1);
        QVERIFY(plan.run.SolverProgress >= 5.555555 + SolverMoveProgress);
    }

    // Guards the floors of the passed stages: a move in stage 5 comes after its floor is reached.
    void progressReachesTheFloorOfTheMovingStage()
    {
        PuzzleBoard board = BoardWithUpper({{{1, 1, 4}}});
        Plan plan(board);
        bool finished = true;
        plan.Step(finished);
        QVERIFY(!finished);
        QCOMPARE(plan.moves.size(), size_t(1));
        QCOMPARE(plan.moves.front().pins, PinsFromText("UUUD"));
        QVERIFY(plan.run.SolverProgress >= 22.22222 + SolverMoveProgress);
        QVERIFY(plan.run.SolverProgress < 27.777775);
    }

    // Guards where the focus ends: on the corner of the last stage visited, top-right for a
    // move in stage 6.
    void focusEndsOnTheMovingStage()
    {
        PuzzleBoard board = BoardWithUpper({{{-1, 1, 3}}});
        Plan plan(board);
        bool finished = true;
        plan.Step(finished);
        QCOMPARE(plan.moves.size(), size_t(1));
        QCOMPARE(plan.moves.front().i, 1);
        QCOMPARE(plan.moves.front().j, -1);
        QCOMPARE(plan.focusCol, 1);
        QCOMPARE(plan.focusRow, -1);
    }

    // Guards the phases: once in the lower phase the upper hands are not looked at again, so an
    // upper hand changed then stays wrong until the plan is started over.
    void upperHandsAreNotRevisitedInTheLowerPhase()
    {
        std::mt19937 random(7);
        PuzzleBoard board = RandomBoard(random);
        Plan plan(board);
        StageRun& run = plan.run;
        bool finished = false;
        while (!run.LowerPhase)
            plan.Step(finished);
        QVERIFY(!finished);  // the first run of the lower phase moved
        board.SetHands(0, -1, 5, board.GetHand(0, -1, 2));

        for (int runs = 0; !finished; ++runs) {
            QVERIFY(runs < 60);
            plan.Step(finished);
        }
        QVERIFY(!IsSolved(board));
        QCOMPARE(board.GetHand(0, -1, 1), int16_t(5));
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row)
                QCOMPARE(board.GetHand(col, row, 2), int16_t(0));
        const int16_t moves = plan.state().MoveCount;
        plan.Step(finished);
        QVERIFY(finished);
        QCOMPARE(plan.state().MoveCount, moves);

        // Started over, the plan finishes the job.
        run.LowerPhase = false;
        int runs = 0;
        do {
            QVERIFY(++runs <= 109);  // 108 moves and the run that finds nothing left
            plan.Step(finished);
        } while (!finished);
        QVERIFY(IsSolved(board));
    }
};

QTEST_MAIN(TestSolvePlan)
#include "test_solve_plan.moc"
