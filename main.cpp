// Zentu: a clock puzzle of nine two-handed dials and four pins.
//
// The command line is read before any window-system connection is made, so that --help and
// --version answer, and a mistake is told, on a machine without a display. Every write of the
// program's own output is checked: an answer that could not be written ends with a message on
// standard error and status 1. An argument shown in a message is quoted and cut, so that no
// byte of it reaches the terminal as a control character.
#include "app/puzzle_app.h"
#include "app/puzzle_window.h"
#include "cli/standard_output.h"
#include "platform/frame.h"
#include "settings/profile_store.h"
#include "puzzle/position.h"
#include "solver/par_position.h"
#include "puzzle/position_argument.h"

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using zentu::ParFromText;
using zentu::PositionFault;
using zentu::PositionHands;
using zentu::Quoted;
using zentu::RandomPositionOfPar;
using zentu::StatusDigitRule;

namespace {

constexpr const char* Version = "1.0";

constexpr const char* Usage = R"(Usage: zentu [POSITION]
       zentu --par PAR
       zentu --help
       zentu --version

Zentu is a clock puzzle: nine two-handed clock dials in a 3 by 3 grid and four
pins between them. Bring all eighteen hands to twelve o'clock to solve it.

The game starts with a random scramble, or with POSITION when one is given: the
18 letters A to L that zentu-solve prints and reads, one per hand (A is twelve
o'clock, B one o'clock and so on to L, eleven o'clock), the dials column by
column, left column first, each column from top to bottom, each dial its upper
hand first. The two letters of a corner dial are equal.

Options:
  --par PAR   start with a random position of par PAR, 1 to 11: the least number
              of moves that solves it
  --help      print this help and stop; -h is the same
  --version   print the version and stop

The window-system options of Qt are accepted too: -platform NAME, -display NAME,
-platformtheme NAME, -plugin NAME, -qwindowgeometry GEOMETRY,
-qwindowtitle TITLE, -style NAME, -stylesheet FILE, -session ID, -name NAME and
-reverse.

Exit status: 0 when the game ends; 1 when there is no graphical session to open
the window in, or this help or the version could not be written; 2 for an
unknown option, a text that is no position or a PAR that is no number 1 to 11.
)";

// Qt's own window-system options, which QApplication takes out of the arguments itself.
enum class QtOption { None, Flag, WithValue };

QtOption QtOptionKind(std::string_view option)
{
    if (option.starts_with("--")) option.remove_prefix(1);
    for (std::string_view name : {"-platform", "-display", "-platformtheme", "-plugin", "-qwindowgeometry",
                                  "-qwindowtitle", "-style", "-stylesheet", "-session", "-name"})
        if (option == name) return QtOption::WithValue;
    return option == "-reverse" ? QtOption::Flag : QtOption::None;
}

// Writes all of `text` to standard output; false, told on standard error, when it could not.
bool Print(std::string_view text)
{
    const int error = WriteStandardOutput(text);
    if (error == 0) return true;
    std::string reason = error == EBADF ? std::string("it is closed") : FileErrorReason(error).toStdString();
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = char(reason[0] - 'A' + 'a');
    std::fprintf(stderr, "zentu: cannot write standard output: %s\n", reason.c_str());
    return false;
}

// A standard stream the game was started without takes /dev/null, so that no file the game
// opens (its settings file) can take its place and receive what is meant for the stream.
void FillClosedStreams()
{
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF && open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
            return;
#endif
}

constexpr const char* NoSession =
    "zentu: a graphical session is needed to open the game's window, and there is none here\n"
    "(DISPLAY and WAYLAND_DISPLAY are not set). Start zentu from a desktop session (X11 or Wayland).\n";
constexpr const char* SessionUnreachable =
    "zentu: a graphical session is needed to open the game's window, and the window system could\n"
    "not be reached (the lines above say why). Start zentu from a desktop session (X11 or Wayland),\n"
    "or set DISPLAY or WAYLAND_DISPLAY to a running one.\n";

QtMessageHandler OtherMessages = nullptr;

// Tells the player plainly that the window system cannot be reached, in place of Qt's abort;
// every other message goes its usual way.
void WindowSystemMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (OtherMessages) OtherMessages(type, context, message);
        return;
    }
    std::fputs(SessionUnreachable, stderr);
    std::_Exit(1);
}

// A desktop session tells its programs where its display is; without one, and without a
// window system chosen by hand, there is nowhere to open a window.
bool HasWindowSystem(bool platformGiven)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return platformGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    (void)platformGiven;
    return true;
#endif
}

int Refuse(const std::string& message)
{
    std::fprintf(stderr, "zentu: %s\nzentu --help explains the command line.\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<PositionHands> start;
    std::optional<int> par;
    bool platformGiven = false;
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--help" || argument == "-h") return Print(Usage) ? 0 : 1;
        if (argument == "--version") return Print(std::string("zentu ") + Version + "\n") ? 0 : 1;
        if (const QtOption kind = QtOptionKind(argument); kind != QtOption::None) {
            if (kind == QtOption::WithValue && ++n == argc)
                return Refuse("the option " + Quoted(argument) + " needs a value");
            platformGiven |= argument.ends_with("-platform");
            continue;
        }
        if (argument == "--par") {
            if (++n == argc || !(par = ParFromText(argv[n])))
                return Refuse("--par needs a par, a number from 1 to 11");
            continue;
        }
        if (argument.starts_with('-')) return Refuse("unknown option " + Quoted(argument));
        if (start) return Refuse("only one position may be given");
        PositionHands hands{};
        if (const std::string fault = PositionFault(argument, StatusDigitRule::Refused, hands); !fault.empty())
            return Refuse(Quoted(argument) + " is not a position: " + fault);
        start = hands;
    }
    if (par && start) return Refuse("a position and --par cannot both be given");
    if (par) {
        std::mt19937 random{std::random_device{}()};
        start = RandomPositionOfPar(*par, random);
    }

    FillClosedStreams();
    if (!HasWindowSystem(platformGiven)) {
        std::fputs(NoSession, stderr);
        return 1;
    }
    // Named before the window system is met: X11 takes the window class ("Zentu", the desktop
    // entry's StartupWMClass) from the application's name, Wayland the application id from the
    // desktop entry's name.
    QApplication::setApplicationName("Zentu");
    QApplication::setApplicationVersion(Version);
    QApplication::setDesktopFileName("io.github.zentu.Zentu");
    OtherMessages = qInstallMessageHandler(WindowSystemMessages);
    QApplication qtApplication(argc, argv);
    qInstallMessageHandler(OtherMessages);
    TPuzzleApp application(start);
    application.Run();
    delete FrameOf(application.MainWindow());
    return 0;
}
