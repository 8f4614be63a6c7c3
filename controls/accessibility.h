#pragma once
// What screen readers learn of the puzzle. A dial is a dial whose description tells its
// hours; a pin is a check box, checked while up, with a toggle action; the main window's own
// description (its frame's, the window readers meet) tells the whole position, and F8 speaks it
// wherever the focus is; the Menu key and Shift+F10 open the view popup of the focused dial
// or pin. Each move and each new game is told in a few words.
//
// The reader reads the controls; the controls know nothing of it (they tell readers only
// through the framework's AnnounceToReaders and their own descriptions).

#include <QString>

class TPuzzleHost;

// Registers the interfaces of the dials and pins (and the framework's); safe to call more
// than once. With a main window: its frame tells the position, and F8 speaks it.
void InstallControlsAccessibility(TPuzzleHost* mainWindow = nullptr);

// The whole position as the main window tells it: each dial, then each pin, with what it shows.
QString PositionDescription(const TPuzzleHost* mainWindow);

// "move 5, top-left wheel, 3 dials turned": a move of the wheel at corner (col, row), each -1 or 1.
QString MoveText(int moveCount, int col, int row, int dialsTurned);
void AnnounceMove(int moveCount, int col, int row, int dialsTurned);
// Tells readers that a new game began.
void AnnounceNewGame();
// "top-left pin up": a pin flipped by a key while the reader follows another control, which
// readers would not hear of otherwise.
void AnnouncePin(int col, int row, bool up);
// "game saved".
void AnnounceSaved();
// "view menu": the view popup opened, whose picture items readers would otherwise meet unannounced.
void AnnounceViewMenu();
// The message of a change of the view mode.
void AnnounceViewMode(bool upper, bool lower);
