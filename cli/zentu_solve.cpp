// zentu-solve: the par of positions of the puzzle and one solution in that many moves, for owners
// of a mechanical puzzle and for scripts. See Usage.

#include "platform/profile_store.h"
#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"
#include "solver/fewest_moves.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Usage = R"(Usage: zentu-solve [POSITION...]
       zentu-solve --saved
       zentu-solve --help

Prints the par of each position of the Zentu clock puzzle (the least number of
moves that solves it) and one solution in that many moves. A move is one turn
of a corner's wheel by any number of hours; setting the pins is not a move.

A POSITION is the game's position string: 18 letters A to L, one per hand (A is
twelve o'clock, B one o'clock and so on to L, eleven o'clock), the dials column
by column, left column first, each column from top to bottom, each dial its
upper hand first. The two letters of a corner dial are equal. A 19th character,
the status digit of a saved game (0 to 3), is allowed and ignored. With no
POSITION the positions are read from standard input, one a line; blank lines
are passed over.

For each position one line is printed: its 18 letters, the par, and one word
per move, for example

  HHHAHHHAHAHAHHHAHH 1 UUUU7+5

A word gives the pins top-left, top-right, bottom-left and bottom-right (U up,
D down), the keypad digit of the corner whose wheel turns (7 top-left, 9
top-right, 1 bottom-left, 3 bottom-right), "+" and the hours to turn that wheel
clockwise, 1 to 11. The moves may be played in any order. A solved position
prints par 0 and no moves.

Options:
  --saved   solve the game saved with Save in the game's settings file
            ($XDG_CONFIG_HOME/zentu.ini, by default ~/.config/zentu.ini)
  --help    print this help and stop

Exit status: 0 when every input was a position; 2 when any was not. Each such
input gets a message on standard error naming it, and the others are still
answered.
)";

constexpr std::string_view Program = "zentu-solve: ";

std::string CornerName(int col, int row)
{
    return std::string(row < 0 ? "top" : "bottom") + (col < 0 ? "-left" : "-right");
}

// Why `text` is no position, or an empty text when it is one; then `hands` holds it.
std::string PositionFault(std::string_view text, PositionHands& hands)
{
    const bool statusDigit = text.size() == PositionLength + 1 && text.back() >= '0' &&
                             text.back() <= '3';
    if (text.size() != PositionLength && !statusDigit) {
        if (text.size() == PositionLength + 1)
            return "its 19th character is no status digit 0 to 3";
        return "it has " + std::to_string(text.size()) + " characters, a position has 18 letters";
    }
    for (size_t n = 0; n < PositionLength; ++n)
        if (text[n] < 'A' || text[n] > 'L')
            return "character " + std::to_string(n + 1) + " is no letter A to L";
    ParsePosition(text, hands);
    for (int col : {-1, 1})
        for (int row : {-1, 1}) {
            const auto& dial = hands[size_t(DialIndex(col, row))];
            if (dial[0] != dial[1])
                return "the two hands of the " + CornerName(col, row) + " corner differ";
        }
    return {};
}

// Prints the answer for one input, or the message why it is none; false for the latter.
bool Answer(std::string_view text)
{
    PositionHands hands{};
    const std::string fault = PositionFault(text, hands);
    if (!fault.empty()) {
        std::cerr << Program << '"' << text << "\" is not a position: " << fault << '\n';
        return false;
    }
    const std::vector<FewestMove> moves = SolveFewestMoves(hands);
    std::cout << PositionString(hands) << ' ' << moves.size();
    for (const FewestMove& move : moves)
        std::cout << ' ' << FewestMoveText(move);
    std::cout << '\n';
    return true;
}

bool AnswerSaved()
{
    const QString path = TProfileStore::DefaultPath();
    const QString saved = TProfileStore(path).ReadString("Saved", "position", "", 30);
    if (saved.isEmpty()) {
        std::cerr << Program << "no saved game in " << path.toStdString() << '\n';
        return false;
    }
    return Answer(saved.toStdString());
}

std::string_view Trimmed(std::string_view line)
{
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos)
        return {};
    const auto end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}

} // namespace

int main(int argc, char* argv[])
{
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (argument.starts_with('-') && argument != "--saved") {
            std::cerr << Program << "unknown option \"" << argument
                      << "\"; zentu-solve --help explains the options\n";
            return 2;
        }
    }

    bool allAnswered = true;
    if (argc > 1) {
        for (int n = 1; n < argc; ++n) {
            const std::string_view argument = argv[n];
            allAnswered &= argument == "--saved" ? AnswerSaved() : Answer(argument);
        }
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::string_view text = Trimmed(line);
            if (!text.empty())
                allAnswered &= Answer(text);
        }
    }
    return allAnswered ? 0 : 2;
}
