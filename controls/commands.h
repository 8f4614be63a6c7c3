#pragma once
// The program's command numbers: they follow the menus (1xx the Puzzle menu, 2xx the View
// menu, 9xx Help) and, for 3xy, the numeric keypad (x: 0 flip the pin, 1 turn the wheel
// clockwise, 2 counter-clockwise; y: the keypad digit of the corner).

enum Command : int {
    CM_NEW = 101,
    CM_AUTOSOLVE = 102,
    CM_SAVE = 103,
    CM_RESTORE = 104,
    CM_PRESET = 105,
    CM_FEWESTMOVES = 106,
    CM_EXIT = 109,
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
