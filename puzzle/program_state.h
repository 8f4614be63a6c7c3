#pragma once
// The program-wide values that the main window, the dials, the pins and the tool dialogs
// share. There is one game at a time, so there is one of each.

#include <cstdint>

extern int16_t MoveCount;       // moves made in the current game
extern bool ShowUpper;          // the upper hands are shown
extern bool ShowLower;          // the lower hands are shown
extern bool PresetMode;         // any hand of any dial may be set by dragging
extern double SolverProgress;   // the Autosolver's progress, percent
