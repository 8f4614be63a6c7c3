#pragma once
// The program's command numbers: they follow the menus (1xx the Puzzle menu, 2xx the View
// menu, 9xx Help) and, for 3xy, the numeric keypad (x: 0 flip the pin, 1 turn the wheel
// clockwise, 2 counter-clockwise; y: the keypad digit of the corner).

#include "puzzle/wheel_rule.h"

#include <array>
#include <optional>

enum Command : int {
    CM_NEW = 101,
    CM_AUTOSOLVE = 102,
    CM_SAVE = 103,
    CM_RESTORE = 104,
    CM_PRESET = 105,
    CM_OPTIMALSOLVE = 106,
    CM_EXIT = 109,
    CM_UNDO = 111,
    CM_REDO = 112,
    CM_RESTART = 113,
    CM_HINT = 120,
    CM_NEWBYPAR = 121,
    CM_BOTHHANDS = 201,
    CM_UPPERHAND = 202,
    CM_LOWERHAND = 203,
    CM_REPLAYFEWEST = 204,
    CM_REPLAYFASTEST = 205,
    CM_CLEARFEWEST = 206,
    CM_CLEARFASTEST = 207,
    CM_STATISTICS = 208,
    CM_HELPCONTENTS = 901,
    CM_HELPKEYBOARD = 902,
    CM_HELPCOMMANDS = 903,
    CM_HELPPROCEDURES = 904,
    CM_HELPUSING = 905,
    CM_HELPVIEW = 906,
    CM_ABOUT = 999,
};

// What a keypad command does at its corner: flip the pin, or turn the wheel one hour.
enum class KeypadAction { FlipPin = 0, Clockwise = 1, CounterClockwise = 2 };

struct KeypadCommand {
    int command;
    KeypadAction action;
    int col;  // the corner, -1 or +1
    int row;
};

// The number of the keypad command for an action at corner (col, row): 3, the action, the
// corner's keypad digit.
constexpr int KeypadCommandNumber(KeypadAction action, int col, int row)
{
    return 300 + 10 * int(action) + zentu::KeypadDigit(col, row);
}

// The twelve keypad commands, every action at every corner.
constexpr std::array<KeypadCommand, 12> KeypadCommands = [] {
    std::array<KeypadCommand, 12> table{};
    int n = 0;
    for (KeypadAction action : {KeypadAction::FlipPin, KeypadAction::Clockwise, KeypadAction::CounterClockwise})
        for (int row : {-1, 1})
            for (int col : {-1, 1}) table[n++] = {KeypadCommandNumber(action, col, row), action, col, row};
    return table;
}();

// The keypad command with that number, if it is one.
constexpr std::optional<KeypadCommand> FindKeypadCommand(int command)
{
    for (const KeypadCommand& k : KeypadCommands)
        if (k.command == command) return k;
    return std::nullopt;
}

// The hours a wheel command turns, clockwise: 1, or 11 for one hour back.
constexpr int KeypadDelta(KeypadAction action) { return action == KeypadAction::CounterClockwise ? 11 : 1; }
