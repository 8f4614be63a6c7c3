// The Autosolver's plan played on the plain board: each stage's pins and move, whole solves
// from random positions, the progress value and the named positions.

#include "puzzle/board.h"
#include "solver/puzzle_solver_board.h"
#include "solver/solve_plan.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <random>

namespace {

// Records every move the plan makes, with the pins it set for it.
struct Move {
    int x;
    int y;
    int delta;
    PinStates pins;
};

class RecordingBoard : public PuzzleSolverBoard {
public:
    using PuzzleSolverBoard::PuzzleSolverBoard;
    void SetPins(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight) override
    {
        pins = {topLeft, topRight, bottomLeft, bottomRight};
        PuzzleSolverBoard::SetPins(topLeft, topRight, bottomLeft, bottomRight);
    }
    void TurnWheel(int x, int y, int delta) override
    {
        moves.push_back({x, y, delta, pins});
        PuzzleSolverBoard::TurnWheel(x, y, delta);
    }
    PinStates pins{};
    std::vector<Move> moves;
};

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
        for (int row = -1; row <= 1; ++row)
            board.SetHands(col, row, int16_t(hour(random)), int16_t(hour(random)));
    board.SetPins({up(random), up(random), up(random), up(random)});
    return board;
}

// A board with every hand at twelve but the given upper hands (corners take the hour on both).
PuzzleBoard BoardWithUpper(std::initializer_list<std::array<int, 3>> dials)
{
    PuzzleBoard board;
    for (const auto& [col, row, hour] : dials)
        board.SetHands(col, row, int16_t(hour), board.GetHand(col, row, 2));
    return board;
}

// Every stage of the plan as its move shows it: the corner turned, the pins set and the
// progress floor. No two stages share corner and pins, so a move tells its stage.
struct StageMove {
    int x;
    int y;
    const char* pins;
    double floor;
};
const std::array<StageMove, 18> Stages{{
    {16, 16, "UUDD", 0.0},        {280, 16, "DUDU", 5.555555},  {280, 280, "DDUU", 11.11111},
    {16, 280, "UDUD", 16.666665}, {16, 16, "UUUD", 22.22222},   {280, 16, "UUDU", 27.777775},
    {280, 280, "DUUU", 33.33333}, {16, 280, "UDUU", 38.888885}, {280, 280, "UUUU", 44.44444},
    {16, 16, "DDUU", 49.999995},  {280, 16, "UDUD", 55.55555},  {280, 280, "UUDD", 61.111105},
    {16, 280, "DUDU", 66.66666},  {16, 16, "DDDU", 72.222215},  {280, 16, "DDUD", 77.77777},
    {280, 280, "UDDD", 83.333325}, {16, 280, "DUDD", 88.88888}, {280, 280, "DDDD", 94.444435},
}};

int StageOf(const Move& move)
{
    for (int k = 0; k < int(Stages.size()); ++k)
        if (move.x == Stages[k].x && move.y == Stages[k].y
            && move.pins == PinsFromText(Stages[k].pins))
            return k;
    return -1;
}

}  // namespace

class TestSolvePlan : public QObject {
    Q_OBJECT

private slots:
    // Guards each of the sixteen matching stages: its pins are those of the stage table, its move
    // leaves the target alone and brings the centre one hour nearer the shorter way, and it adds
    // one step of progress. A stage with nothing to do makes no move.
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
        QCOMPARE(StagePins(col, row, hand, edge), PinsFromText(pins));

        std::mt19937 random(uint32_t(1000 + 10 * col + row + 100 * hand + edge));
        for (int n = 0; n < 300; ++n) {
            PuzzleBoard board = RandomBoard(random);
            RecordingBoard solver(board);
            SolverState state;
            state.progress = 10.0;
            const int centre = board.GetHand(0, 0, hand);
            const int target = board.GetHand(targetCol, targetRow, hand);
            const int distance = (target - centre + 12) % 12;

            const bool nothingToDo = SolveStage(solver, state, col, row, hand, edge);

            QCOMPARE(solver.FocusCol(), col);
            QCOMPARE(solver.FocusRow(), row);
            QCOMPARE(nothingToDo, distance == 0);
            if (nothingToDo) {
                QVERIFY(solver.moves.empty());
                QCOMPARE(state.progress, 10.0);
                continue;
            }
            QCOMPARE(solver.moves.size(), size_t(1));
            const Move& move = solver.moves.front();
            QCOMPARE(move.x, 148 + 132 * col);
            QCOMPARE(move.y, 148 + 132 * row);
            QCOMPARE(move.delta, distance < 6 ? 1 : 11);
            QCOMPARE(move.pins, PinsFromText(pins));
            QCOMPARE(int(board.GetHand(targetCol, targetRow, hand)), target);
            const int left = (target - board.GetHand(0, 0, hand) + 12) % 12;
            QCOMPARE(left, distance < 6 ? distance - 1 : (distance + 1) % 12);
            QCOMPARE(state.progress, 10.0 + SolverMoveProgress);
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
            RecordingBoard solver(board);
            SolverState state;
            bool finished = false;
            int stage = 0;
            int movesInStage = 0;
            while (true) {
                const double progressBefore = state.progress;
                const size_t movesBefore = solver.moves.size();
                SolverStep(solver, state, finished);
                QVERIFY(state.solverUsed);
                QVERIFY(state.progress >= progressBefore);
                QVERIFY(state.progress < 100.0);
                QCOMPARE(solver.moves.size(), movesBefore + (finished ? 0 : 1));
                QCOMPARE(int(board.MoveCount()), int(solver.moves.size()));
                if (finished)
                    break;
                QVERIFY2(solver.moves.size() <= 108,
                         qPrintable(QString::fromStdString(PositionString(board.Hands()))));

                const int k = StageOf(solver.moves.back());
                QVERIFY(k >= stage);
                movesInStage = k == stage ? movesInStage + 1 : 1;
                stage = k;
                QVERIFY(movesInStage <= 6);
                QVERIFY(state.progress >= Stages[k].floor + SolverMoveProgress - 1e-9);
                if (k + 1 < int(Stages.size()))
                    QVERIFY(state.progress < Stages[k + 1].floor);
            }
            QVERIFY(board.IsSolved());
            QVERIFY(state.lowerPhase);
            QVERIFY(state.progress >= Stages.back().floor);
            longest = std::max(longest, int(solver.moves.size()));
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
        PuzzleSolverBoard solver(board);
        SolverState state;
        state.progress = progress;
        bool finished = false;
        SolverStep(solver, state, finished);
        QVERIFY(finished);
        QCOMPARE(board.MoveCount(), int16_t(0));
        QVERIFY(state.lowerPhase);
        QVERIFY(state.solverUsed);
        QCOMPARE(state.progress, after);
        QCOMPARE(solver.FocusCol(), 1);
        QCOMPARE(solver.FocusRow(), 1);
    }

    // Guards the tie of stage 1: a distance of six hours goes back, six runs of one move each.
    void sixHoursGoBack()
    {
        PuzzleBoard board = BoardWithUpper({{{0, 0, 6}}});
        RecordingBoard solver(board);
        SolverState state;
        bool finished = true;
        for (int run = 0; run < 6; ++run) {
            SolverStep(solver, state, finished);
            QVERIFY(!finished);
        }
        QCOMPARE(solver.moves.size(), size_t(6));
        for (const Move& move : solver.moves) {
            QCOMPARE(move.x, 16);
            QCOMPARE(move.y, 16);
            QCOMPARE(move.delta, 11);
        }
        QCOMPARE(board.GetHand(0, 0, 1), board.GetHand(0, 1, 1));
    }

    // Guards the passing over of a finished stage within the same run: two forward runs in stage
    // 1, then the run that finds stage 1 done moves for stage 2 straight away.
    void finishedStageIsPassedInTheSameRun()
    {
        PuzzleBoard board = BoardWithUpper({{{0, 0, 3}}, {{0, 1, 5}}});
        RecordingBoard solver(board);
        SolverState state;
        bool finished = true;
        SolverStep(solver, state, finished);
        SolverStep(solver, state, finished);
        QCOMPARE(solver.moves.size(), size_t(2));
        for (const Move& move : solver.moves) {
            QCOMPARE(move.x, 16);
            QCOMPARE(move.y, 16);
            QCOMPARE(move.delta, 1);
        }
        QCOMPARE(board.GetHand(0, 0, 1), int16_t(5));

        // The left edge turned along with the centre: 2, against the centre's 5.
        SolverStep(solver, state, finished);
        QVERIFY(!finished);
        QCOMPARE(solver.moves.size(), size_t(3));
        QCOMPARE(solver.moves.back().x, 280);
        QCOMPARE(solver.moves.back().y, 16);
        QCOMPARE(solver.moves.back().delta, 11);
        QCOMPARE(solver.FocusCol(), 1);
        QCOMPARE(solver.FocusRow(), -1);
        QVERIFY(state.progress >= 5.555555 + SolverMoveProgress);
    }

    // Guards the floors of the passed stages: a move in stage 5 comes after its floor is reached.
    void progressReachesTheFloorOfTheMovingStage()
    {
        PuzzleBoard board = BoardWithUpper({{{1, 1, 4}}});
        RecordingBoard solver(board);
        SolverState state;
        bool finished = true;
        SolverStep(solver, state, finished);
        QVERIFY(!finished);
        QCOMPARE(solver.moves.size(), size_t(1));
        QCOMPARE(solver.moves.front().pins, PinsFromText("UUUD"));
        QVERIFY(state.progress >= 22.22222 + SolverMoveProgress);
        QVERIFY(state.progress < 27.777775);
    }

    // Guards where the focus ends: on the corner of the last stage visited, top-right for a
    // move in stage 6.
    void focusEndsOnTheMovingStage()
    {
        PuzzleBoard board = BoardWithUpper({{{-1, 1, 3}}});
        RecordingBoard solver(board);
        SolverState state;
        bool finished = true;
        SolverStep(solver, state, finished);
        QCOMPARE(solver.moves.size(), size_t(1));
        QCOMPARE(solver.moves.front().x, 280);
        QCOMPARE(solver.moves.front().y, 16);
        QCOMPARE(solver.FocusCol(), 1);
        QCOMPARE(solver.FocusRow(), -1);
    }

    // Guards the phases: once in the lower phase the upper hands are not looked at again, so an
    // upper hand changed then stays wrong until the plan is started over.
    void upperHandsAreNotRevisitedInTheLowerPhase()
    {
        std::mt19937 random(7);
        PuzzleBoard board = RandomBoard(random);
        PuzzleSolverBoard solver(board);
        SolverState state;
        bool finished = false;
        while (!state.lowerPhase)
            SolverStep(solver, state, finished);
        QVERIFY(!finished);  // the first run of the lower phase moved
        board.SetHands(0, -1, 5, board.GetHand(0, -1, 2));

        for (int runs = 0; !finished; ++runs) {
            QVERIFY(runs < 60);
            SolverStep(solver, state, finished);
        }
        QVERIFY(!board.IsSolved());
        QCOMPARE(board.GetHand(0, -1, 1), int16_t(5));
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row)
                QCOMPARE(board.GetHand(col, row, 2), int16_t(0));
        const int16_t moves = board.MoveCount();
        SolverStep(solver, state, finished);
        QVERIFY(finished);
        QCOMPARE(board.MoveCount(), moves);

        // Started over, the plan finishes the job.
        state = SolverState{};
        int runs = 0;
        do {
            QVERIFY(++runs <= 109);  // 108 moves and the run that finds nothing left
            SolverStep(solver, state, finished);
        } while (!finished);
        QVERIFY(board.IsSolved());
    }
};

QTEST_MAIN(TestSolvePlan)
#include "test_solve_plan.moc"
