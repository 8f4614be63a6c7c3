#pragma once
// What screen readers learn of the game. A dial is a dial whose description tells its hours
// (and, for a moment, where the arrow keys moved its mark); a pin is a check box,
// checked while up, with a toggle action; the main window's (TPuzzleHost's) description tells
// the whole position, and readers hear it anew after each change; menu items are named
// without their shortcut labels; text fields answer every text query.
//
// Every description change reaches the Linux accessibility bus with its text: an update
// handler takes Qt's description events and sends them itself (see reader_bus.h); other
// events, and every event on other platforms, go on to Qt's bridge as before.

#include <QString>

class QWidget;
class TClock;

// Registers the accessible interfaces and the update handler; safe to call more than once.
void InstallControlsAccessibility();

// An hour as readers hear it: 0 is "twelve o'clock", 1 "one o'clock", ...
QString SpokenHour(int hour);

// The whole position as the main window tells it: each dial, then each pin, with what it shows.
QString PositionDescription(const QWidget* mainWindow);

// After an arrow key on a focused dial, tells readers the hour its mark moved to.
void AnnounceMarkAfterKey(const TClock* dial, int key);

// Shows a widget to readers as a progress bar at percent (0..100) and tells them the value.
void ReportProgress(QWidget* bar, int percent);

// When the dialog is shown, its texts (its labels, row by row) become its description and
// that of its default button, so a reader reads them with the dialog.
void ReadTextsWithDialog(QWidget* dialog);

// Tells readers a short note on the focused dial or pin: its description carries the note
// until the focus moves or what it describes changes (while a reader is active).
void AnnounceToReaders(const QString& text);
// The message of a change of the view mode.
void AnnounceViewMode(bool upper, bool lower);
