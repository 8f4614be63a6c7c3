// zentu-solve: the par of positions of the puzzle and one solution in that many moves, for owners
// of a mechanical puzzle and for scripts. See Usage.
//
// Every read and every write is checked: an answer that could not be written, input that could
// not be read and a settings file that could not be read each end the program with a message on
// standard error and status 1, never a silent success. Input is quoted in messages so that no
// byte of it reaches the terminal as a control character, and cut with its length.

#include "cli/standard_output.h"
#include "settings/profile_store.h"
#include "puzzle/position.h"
#include "puzzle/position_argument.h"
#include "puzzle/settings_layout.h"
#include "puzzle/wheel_rule.h"
#include "solver/fewest_moves.h"
#include "solver/par_position.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using zentu::CharacterCount;
using zentu::FewestMove;
using zentu::FewestMoveText;
using zentu::ParFromText;
using zentu::PositionFault;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::QuoteCut;
using zentu::Quoted;
using zentu::RandomPositionOfPar;
using zentu::SolveFewestMoves;
using zentu::StatusDigitRule;

namespace {

constexpr std::string_view Usage = R"(Usage: zentu-solve [POSITION...]
       zentu-solve --saved
       zentu-solve --random PAR
       zentu-solve --help
       zentu-solve --version

Prints the par of each position of the Zentu clock puzzle (the least number of
moves that solves it) and one solution in that many moves. A move is one turn
of a corner's wheel by any number of hours; setting the pins is not a move.

A POSITION is the game's position string: 18 letters A to L, one per hand (A is
twelve o'clock, B one o'clock and so on to L, eleven o'clock), the dials column
by column, left column first, each column from top to bottom, each dial its
upper hand first. The two letters of a corner dial are equal. A 19th character,
the status digit of a saved game (0 to 3), is allowed and ignored. With no
POSITION the positions are read from standard input, one a line; blanks around
a line and blank lines are passed over.

For each position one line is printed: its 18 letters, the par, and one word
per move, for example

  HHHAHHHAHAHAHHHAHH 1 UUUU7+5

A word gives the pins top-left, top-right, bottom-left and bottom-right (U up,
D down), the keypad digit of the corner whose wheel turns (7 top-left, 9
top-right, 1 bottom-left, 3 bottom-right), "+" and the hours to turn that wheel
clockwise, 1 to 11. The moves may be played in any order. A solved position
prints par 0 and no moves.

Options:
  --saved    solve the game saved with Save in the game's settings file
             ($XDG_CONFIG_HOME/zentu.ini, by default ~/.config/zentu.ini)
  --random PAR
             answer a random position whose par is PAR, 1 to 11
  --help     print this help and exit; -h is the same
  --version  print the version and exit

Exit status:
  0  every input was a position and got its answer
  1  standard input, standard output or the settings file could not be read
     or written; this wins over 2
  2  some input was no position, there was no saved game, an option was
     unknown or a PAR was no number 1 to 11; each such input gets a message
     on standard error naming it, and the other positions are still answered
)";

constexpr std::string_view Program = "zentu-solve: ";

constexpr int Answered = 0;
constexpr int CouldNotReadOrWrite = 1;
constexpr int Refused = 2;

// A line of standard input keeps this many bytes: enough to quote, far more than a position.
constexpr size_t LineKept = 4 * QuoteCut;

// Standard streams the program was started without; their descriptors are taken by /dev/null
// so that no file the program opens can take their place.
bool StdinClosed = false;
bool StdoutClosed = false;

// The first failed write to standard output; afterwards nothing more is written.
int StdoutError = 0;

bool IsClosed(int fd)
{
#ifdef _WIN32
    return _get_osfhandle(fd) == -1;
#else
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
#endif
}

void TakeClosedStreams()
{
    StdinClosed = IsClosed(0);
    StdoutClosed = IsClosed(1);
    const bool stderrClosed = IsClosed(2);
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        if ((fd == 0 && StdinClosed) || (fd == 1 && StdoutClosed) || (fd == 2 && stderrClosed))
            if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
                break;
#endif
}

// A sentence of the settings store's, to follow a colon.
std::string LowerFirst(const QString& sentence)
{
    std::string text = sentence.toStdString();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

// A system error on a standard stream in the words the settings store uses.
std::string ReasonText(int error, bool reading)
{
    if (error == EBADF)
        return "it is closed";
    if (error == EISDIR)
        return "it is a folder";
    if (error == EACCES || error == EPERM)
        return reading ? "permission denied for reading" : "permission denied for writing";
    return LowerFirst(FileErrorReason(error));
}

void Tell(const std::string& message)
{
    const std::string line = std::string(Program) + message + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// Writes all of `text` to standard output at once, so that every answer is out when the next
// input is read; false after any failure, which is told once.
bool Print(std::string_view text)
{
    if (StdoutError == 0 && StdoutClosed)
        StdoutError = EBADF;
    if (StdoutError == 0)
        StdoutError = WriteStandardOutput(text);
    static bool told = false;
    if (StdoutError != 0 && !told) {
        told = true;
        Tell("cannot write standard output: " + ReasonText(StdoutError, false));
    }
    return StdoutError == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Prints the answer for one input (`length` characters in all, of which `text` may be only the
// start), or the message why it is none; false for the latter.
bool Answer(std::string_view text, size_t length)
{
    PositionHands hands{};
    const std::string fault = PositionFault(text, length, StatusDigitRule::Allowed, hands);
    if (!fault.empty()) {
        Tell(Quoted(text, length) + " is not a position: " + fault);
        return false;
    }
    std::string line = PositionString(hands) + ' ';
    const std::vector<FewestMove> moves = SolveFewestMoves(hands);
    line += std::to_string(moves.size());
    for (const FewestMove& move : moves)
        line += ' ' + FewestMoveText(move);
    line += '\n';
    Print(line);
    return true;
}

bool Answer(std::string_view text) { return Answer(text, CharacterCount(text)); }

int AnswerSaved()
{
    TProfileStore store(TProfileStore::DefaultPath());
    const std::string path = store.FilePath().toStdString();
    const std::optional<TProfileView> file = store.Snapshot();
    if (!file) {
        Tell("cannot read the settings file " + Quoted(path) + ": " + LowerFirst(store.ErrorString()));
        return CouldNotReadOrWrite;
    }
    const std::string saved = file->ReadString(zentu::Settings::SavedSection, zentu::Settings::PositionKey, "", INT_MAX).toStdString();
    if (saved.empty()) {
        Tell("no saved game in " + Quoted(path));
        return Refused;
    }
    return Answer(saved) ? Answered : Refused;
}

// A position of the par as it is answered, so that its par and solution come with it.
bool AnswerRandom(int par)
{
    static std::mt19937 random{std::random_device{}()};
    return Answer(PositionString(*RandomPositionOfPar(par, random)));
}

// One line of standard input as it streams in: blanks before it skipped, at most LineKept bytes
// kept, the characters of a longer one counted to its end, blanks after it left out.
class TLine {
public:
    void Add(char c)
    {
        if (bytes_ == 0 && IsBlank(c))
            return;
        ++bytes_;
        const auto byte = static_cast<unsigned char>(c);
        if (continuations_ > 0 && (byte & 0xC0) == 0x80) {
            --continuations_;
        } else {
            ++characters_;
            continuations_ = byte >= 0xC2 && byte <= 0xDF ? 1 : byte >= 0xE0 && byte <= 0xEF ? 2 : byte >= 0xF0 && byte <= 0xF4 ? 3 : 0;
        }
        trailingBlanks_ = IsBlank(c) ? trailingBlanks_ + 1 : 0;
        if (kept_.size() < LineKept)
            kept_ += c;
    }
    bool Empty() const { return bytes_ == trailingBlanks_; }
    // All of the line, or its start when it is longer than LineKept bytes.
    std::string_view Text() const
    {
        std::string_view text = kept_;
        if (bytes_ == kept_.size())
            text.remove_suffix(trailingBlanks_);
        return text;
    }
    size_t Length() const { return bytes_ == kept_.size() ? CharacterCount(Text()) : characters_ - trailingBlanks_; }
    void Clear() { *this = TLine(); }

private:
    std::string kept_;
    size_t bytes_ = 0;
    size_t characters_ = 0;
    size_t trailingBlanks_ = 0;
    int continuations_ = 0;
};

// Answers each line of standard input; the status to end with.
int AnswerStandardInput()
{
    if (StdinClosed) {
        Tell("cannot read standard input: it is closed");
        return CouldNotReadOrWrite;
    }
    bool allAnswered = true;
    TLine line;
    const auto finish = [&] {
        if (!line.Empty())
            allAnswered &= Answer(line.Text(), line.Length());
        line.Clear();
    };
    char buffer[65536];
    for (;;) {
#ifdef _WIN32
        const int n = _read(0, buffer, sizeof buffer);
#else
        const ssize_t n = read(0, buffer, sizeof buffer);
#endif
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Tell("cannot read standard input: " + ReasonText(errno, true));
            return CouldNotReadOrWrite;
        }
        if (n == 0)
            break;
        for (long long i = 0; i < n; ++i) {
            if (buffer[i] == '\n')
                finish();
            else
                line.Add(buffer[i]);
        }
        if (StdoutError != 0)
            return CouldNotReadOrWrite;
    }
    finish();
    return StdoutError != 0 ? CouldNotReadOrWrite : allAnswered ? Answered : Refused;
}

} // namespace

int main(int argc, char* argv[])
{
    TakeClosedStreams();
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--help" || argument == "-h")
            return Print(Usage) ? Answered : CouldNotReadOrWrite;
        if (argument == "--version")
            return Print("zentu-solve " ZENTU_VERSION "\n") ? Answered : CouldNotReadOrWrite;
        if (argument == "--random") {
            if (n + 1 == argc || !ParFromText(argv[n + 1])) {
                Tell((n + 1 == argc ? std::string("--random needs a par") : "--random " + Quoted(argv[n + 1]) + " is no par")
                     + ": a par is a number from 1 to 11");
                return Refused;
            }
            ++n;
            continue;
        }
        if (argument.starts_with('-') && argument != "--saved") {
            Tell("unknown option " + Quoted(argument) + "; zentu-solve --help explains the options");
            return Refused;
        }
    }

    if (argc == 1)
        return AnswerStandardInput();
    int status = Answered;
    for (int n = 1; n < argc && StdoutError == 0; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--random") {
            AnswerRandom(*ParFromText(argv[++n]));
            continue;
        }
        const int answer = argument == "--saved" ? AnswerSaved() : Answer(argument) ? Answered : Refused;
        if (answer != Answered && status != CouldNotReadOrWrite)
            status = answer;
    }
    return StdoutError != 0 ? CouldNotReadOrWrite : status;
}
