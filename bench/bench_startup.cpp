// Start-up: the time from process start to the first painted frame, and the peak memory
// (VmHWM) at that moment, of the game against an empty Qt window of the same size with a
// three-menu menu bar. Each start is a child process (this program started again with a mode
// argument), offscreen, with a settings folder of their own; the two kinds take turns, and the
// figures are medians.
//
// Both children are this same executable, so the loader's work (libraries, relocations) is the
// same for both, and the difference is what the game itself does before its first frame. The
// time is also split at main(): before it the loader, after it the program.
//
// The settings folder is made in ZENTU_BENCH_DIR when set, else in the system's temporary
// folder: the game writes its settings file before its first frame, and that write's cost is
// the file system's.
//
// Usage: bench_startup [runs]   (21 of each by default)
#include "app/puzzle_app.h"
#include "bench/bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// VmHWM of this process, in KiB.
long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// In a child: once the first top-level window has painted, reports
// "<main ns> <first frame ns> <peak KiB>" and ends the process at once. The report is queued
// behind the paint, so it comes after the whole frame has been painted and flushed.
class FirstFrameReporter : public QObject {
public:
    explicit FirstFrameReporter(int64_t mainEntered) : mainEntered_(mainEntered) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window()->isVisible()) {
                seen_ = true;
                QMetaObject::invokeMethod(this, &FirstFrameReporter::Report, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void Report()
    {
        std::printf("%lld %lld %ld\n", static_cast<long long>(mainEntered_), static_cast<long long>(MonotonicNanoseconds()),
                    PeakKiB());
        std::fflush(stdout);
        std::_Exit(0);
    }
    int64_t mainEntered_;
    bool seen_ = false;
};

// The game, started as main.cpp starts it.
int RunGame(int argc, char** argv, int64_t mainEntered)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName("Zentu");
    QApplication::setApplicationVersion("1.0");
    QApplication::setDesktopFileName("io.github.zentu.Zentu");
    FirstFrameReporter reporter(mainEntered);
    TPuzzleApp application;
    application.Run();
    return 1;  // the reporter ends the process before the loop does
}

// The floor: an empty window of the game's client size under a menu bar of three menus.
int RunEmptyWindow(int argc, char** argv, int64_t mainEntered)
{
    QApplication qtApplication(argc, argv);
    FirstFrameReporter reporter(mainEntered);
    QMainWindow window;
    for (const char* title : {"&Puzzle", "&View", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        menu->addAction("&First");
        menu->addAction("&Second");
    }
    auto* client = new QWidget;
    client->setFixedSize(396, 396);
    window.setCentralWidget(client);
    window.setWindowTitle("Empty");
    window.show();
    return QApplication::exec();
}

// One start, in milliseconds from just before the spawn.
struct Start {
    bool ok = false;
    double toMain = 0;
    double toFrame = 0;
    double peakKiB = 0;
};

Start Launch(const std::string& self, const char* mode)
{
    Start result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = self;
    std::string modeArgument = std::string("--child=") + mode;
    char* childArgv[] = {program.data(), modeArgument.data(), nullptr};
    const int64_t start = MonotonicNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, childArgv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return result;
    long long mainEntered = 0, painted = 0;
    long peak = 0;
    if (std::sscanf(output.c_str(), "%lld %lld %ld", &mainEntered, &painted, &peak) != 3) return result;
    result = {true, double(mainEntered - start) / 1e6, double(painted - start) / 1e6, double(peak)};
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> toMain, toFrame, peak;
    void Add(const Start& s)
    {
        toMain.push_back(s.toMain);
        toFrame.push_back(s.toFrame);
        peak.push_back(s.peakKiB);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const int64_t mainEntered = MonotonicNanoseconds();
    if (argc >= 2 && std::strcmp(argv[1], "--child=game") == 0) return RunGame(argc, argv, mainEntered);
    if (argc >= 2 && std::strcmp(argv[1], "--child=window") == 0) return RunEmptyWindow(argc, argv, mainEntered);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 21;

    // The children inherit both.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config(qEnvironmentVariableIsEmpty("ZENTU_BENCH_DIR")
                             ? QDir::tempPath() + "/zentu-bench-XXXXXX"
                             : qEnvironmentVariable("ZENTU_BENCH_DIR") + "/zentu-bench-XXXXXX");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const std::string self = QFileInfo("/proc/self/exe").canonicalFilePath().toStdString();

    Series game, empty;
    Launch(self, "game");  // warms the file cache and leaves the settings file a game leaves
    Launch(self, "window");
    for (int run = 0; run < runs; ++run) {
        // Taking turns, and each first every other time, so that drift in the machine's load
        // weighs on both alike.
        static const char* const orders[2][2] = {{"window", "game"}, {"game", "window"}};
        for (const char* mode : orders[run % 2]) {
            const Start start = Launch(self, mode);
            if (!start.ok) {
                std::printf("the %s child failed\n", mode);
                return 1;
            }
            (std::strcmp(mode, "game") == 0 ? game : empty).Add(start);
        }
    }

    std::printf("Settings folder %s (%s file system)\n", qPrintable(config.path()),
                QStorageInfo(config.path()).fileSystemType().constData());
    std::printf("Start-up, the game against an empty window with a three-menu menu bar (medians of %d each):\n", runs);
    std::printf("%-58s %10s   %10s\n", "", "game", "empty");
    std::printf("%-58s %10.2f   %10.2f\n", "process start to main(), ms (the loader)", Median(game.toMain), Median(empty.toMain));
    std::vector<double> gameProgram, emptyProgram;
    for (size_t n = 0; n < game.toMain.size(); ++n) gameProgram.push_back(game.toFrame[n] - game.toMain[n]);
    for (size_t n = 0; n < empty.toMain.size(); ++n) emptyProgram.push_back(empty.toFrame[n] - empty.toMain[n]);
    std::printf("%-58s %10.2f   %10.2f\n", "main() to the first painted frame, ms (the program)", Median(gameProgram), Median(emptyProgram));
    std::printf("\n");
    PrintRatio("process start to first painted frame, ms", Median(game.toFrame), Median(empty.toFrame), 1.3);
    PrintRatio("peak memory (VmHWM) at the first frame, KiB", Median(game.peak), Median(empty.peak), 1.3);
    PrintMachine();
    return 0;
}
