// The game's window at work, offscreen: repainting the nine dials, one wheel turn with its
// repaint, and whole solver runs on a plain board and on the real window, each against the
// floor of copying one 396 by 396 picture (what showing one frame of the main window costs).
#include "app/puzzle_app.h"
#include "app/puzzle_window.h"
#include "bench/bench_support.h"
#include "controls/clock.h"
#include "controls/pushrod.h"
#include "controls/commands.h"
#include "grid/grid_layout.h"
#include "dialogs/solver_dialog.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "puzzle/board.h"
#include "puzzle/wheel_rule.h"
#include "puzzle/game.h"
#include "solver/solver_run.h"
#include "solver/solve_plan.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <vector>

using zentu::BottomLeftPinId;
using zentu::BottomRightPinId;
using zentu::DialIndex;
using zentu::Game;
using zentu::IsCorner;
using zentu::IsSolved;
using zentu::PositionHands;
using zentu::PuzzleBoard;
using zentu::SavedGame;
using zentu::SolverRun;
using zentu::TopLeftPinId;
using zentu::TopRightPinId;

namespace {

TPuzzleWindow* Window = nullptr;

// Scrambled positions of a fixed seed, corners with equal hands.
std::vector<PositionHands> Scrambles(int count)
{
    std::mt19937 random(1985);
    std::uniform_int_distribution<int> hour(0, 11);
    std::vector<PositionHands> positions(static_cast<size_t>(count));
    for (PositionHands& hands : positions)
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row) {
                auto& dial = hands[size_t(DialIndex(col, row))];
                dial = {int16_t(hour(random)), int16_t(hour(random))};
                if (IsCorner(col, row)) dial[1] = dial[0];
            }
    return positions;
}

void SetWindowPosition(const PositionHands& hands)
{
    Window->CurrentGame().SetPosition(hands);
}

// Brings every picture of the dials and pins up to date, as the next screen update would.
void RenderDirtyControls()
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) benchmark::DoNotOptimize(Window->Dial(col, row)->Image().constBits());
    for (int pin : {TopLeftPinId, TopRightPinId, BottomLeftPinId, BottomRightPinId})
        benchmark::DoNotOptimize(Window->Pin(pin)->Image().constBits());
}

// The floor: one copy of a 396 by 396 picture, as the main window's paintEvent makes it.
void BM_CopyImage396(benchmark::State& state)
{
    const QImage source = Window->Image().copy();
    QImage target(source.size(), source.format());
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyImage396);

// All nine dials, face and hands, into their pictures after a wheel turn.
void BM_RepaintNineDials(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Window->TurnWheel(int16_t(turn % 2 ? 16 : 280), int16_t(turn % 4 < 2 ? 16 : 280), 1);
        ++turn;
        state.ResumeTiming();
        Window->RepaintDials();
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row) benchmark::DoNotOptimize(Window->Dial(col, row)->Image().constBits());
    }
}
BENCHMARK(BM_RepaintNineDials);

// One move as the player makes it: TurnWheel, then the pictures of the dials it changed.
void BM_TurnWheelWithRepaint(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        Window->TurnWheel(int16_t(turn % 2 ? 16 : 280), int16_t(turn % 4 < 2 ? 16 : 280), int16_t(1 + turn % 11));
        ++turn;
        RenderDirtyControls();
    }
}
BENCHMARK(BM_TurnWheelWithRepaint);

// A whole solver run from a scrambled position on a plain board; "moves" is per run.
void BM_SolveOnBoard(benchmark::State& state)
{
    const std::vector<PositionHands> positions = Scrambles(64);
    size_t next = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        PuzzleBoard board;
        Game game(board);
        game.Start(positions[next++ % positions.size()], 0);
        SolverRun run;
        run.Start(SolverRun::Plan::Stages);
        moves += PlayOut(game, run);
        if (!IsSolved(board)) state.SkipWithError("the plan left the board unsolved");
    }
    state.counters["moves"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveOnBoard);

// A whole solver run on the real window, tick by tick as the Autosolver makes it but without
// waiting for its timer: each tick one move through the game's own solver board, the progress
// bar drawn; with argument 1 also the pictures each move changed, as the screen would show them.
void BM_SolveOnWindow(benchmark::State& state)
{
    const bool render = state.range(0) != 0;
    const std::vector<PositionHands> positions = Scrambles(64);
    TFrame* frame = Window->Frame();
    size_t next = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetWindowPosition(positions[next++ % positions.size()]);
        // No solved dialog: the run alone is measured.
        Window->CurrentGame().Restore(SavedGame{Window->CurrentGame().Position(), false, true, 0, 0, {}}, 0);
        frame->ChooseMenuItem(CM_AUTOSOLVE);
        Window->SolverDialog()->Command(TSolverDialog::GoId);
        RenderDirtyControls();
        state.ResumeTiming();
        while (Window->HasTimer(1)) {
            Window->SendTimerMessage(1);
            if (render) RenderDirtyControls();
        }
        moves += Window->State().MoveCount;
    }
    state.counters["moves"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveOnWindow)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;  // the game's settings file goes here, not into the user's
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication qtApplication(argc, argv);
    auto application = std::make_unique<TPuzzleApp>();
    application->SetModalAnswerer([](const ModalRequest& request) {
        if (request.kind == ModalKind::Dialog && request.dialog) request.dialog->Command(IDOK);
        return request.kind == ModalKind::PopupMenu ? 0 : int(IDOK);
    });
    application->InitInstance();
    Window = application->PuzzleWindow();
    Game& game = Window->CurrentGame();
    game.SetPins({true, false, false, true});
    game.Restore(SavedGame{game.Position(), false, true, 0, 0, {}}, 0);  // a move that solves the puzzle opens no dialog
    QApplication::processEvents();

    const Figures figures = RunBenchmarks(argc, argv);

    const double floor = Find(figures, "BM_CopyImage396").nanoseconds / 1000;
    const Figure& board = Find(figures, "BM_SolveOnBoard");
    const Figure& window = Find(figures, "BM_SolveOnWindow/0");
    const Figure& painted = Find(figures, "BM_SolveOnWindow/1");
    const auto perMove = [](const Figure& f) { return f.Counter("moves") > 0 ? f.nanoseconds / 1000 / f.Counter("moves") : 0; };
    std::printf("\nMicroseconds, against one copy of a 396x396 picture (%.2f us):\n", floor);
    PrintRatio("repaint of all nine dials after a wheel turn", Find(figures, "BM_RepaintNineDials").nanoseconds / 1000, floor, 3);
    PrintRatio("one TurnWheel with its repaint", Find(figures, "BM_TurnWheelWithRepaint").nanoseconds / 1000, floor);
    std::printf("\nSolver runs (median of %.0f / %.0f / %.0f moves per run), microseconds per move:\n",
                board.Counter("moves"), window.Counter("moves"), painted.Counter("moves"));
    PrintRatio("per move on a PuzzleBoard (against the copy)", perMove(board), floor);
    PrintRatio("per move on the real window, ticks (against the copy)", perMove(window), floor);
    PrintRatio("per move on the real window, ticks + repaint (against the copy)", perMove(painted), floor);
    PrintRatio("real window with repaint against PuzzleBoard", perMove(painted), perMove(board));
    PrintMachine();

    delete FrameOf(Window);
    return 0;
}
