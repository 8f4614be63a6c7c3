#pragma once
// What screen readers learn of the framework's windows, and how they hear what changes.
// Menu items are named without their shortcut labels and tell their keys in the form readers
// speak; text fields answer every text query; a widget can show itself as a progress bar; a
// dialog's texts become its description.
//
// Every description change reaches the Linux accessibility bus with its text: the update
// handler takes Qt's description events and sends them itself (see reader_bus.h); other
// events, and every event on other platforms, go on to Qt's bridge.
//
// Notes: a short text told to readers on the control they follow, which changes nothing of the
// control itself: its name and description stay its own, so that a reader asked where it is
// hears the control, whatever notes came before.
//
// Quiet: while the program moves the focus and changes many controls at once on its own (the
// Autosolver's run), readers are told none of it; each step is told as one note instead. When
// the quiet ends, readers learn the last state of everything that changed, and the focus where
// it is then, once.

#include <QString>
#include <functional>

class QWidget;

// Registers the framework's interfaces and the update handler; safe to call more than once.
void InstallAccessibility();

// Shows a widget to readers as a progress bar at percent (0..100) and tells them the value;
// `spoken`, when given, is the value's text in place of the percentage ("4 of 9"), told as a note.
void ReportProgress(QWidget* bar, int percent, const QString& spoken = QString());

// When the dialog is shown, its texts that readers do not read with it by themselves (its short
// labels and panel headings, row by row) become its description, so that a reader hears every
// text of the dialog once as it opens.
void ReadTextsWithDialog(QWidget* dialog);

// Tells readers a note on the control they follow: the focused widget or, while quiet, the one
// they were told of last. Nothing happens while no reader listens.
void AnnounceToReaders(const QString& text);
// The same, told only to readers that take announcements (Orca 46 and later): for a text that
// older readers already hear another way, such as an opened window's description.
void AnnounceToNewerReaders(const QString& text);

// Starts or ends a quiet time (see above); a no-op when it does not change.
void SetReaderQuiet(bool quiet);
bool IsReaderQuiet();

// Keeps the description of parent's window equal to summary(): told anew, once the changes of
// a pass of the event loop are made, after the description of any of parent's children changed.
void KeepSummaryOfChildren(QWidget* parent, std::function<QString()> summary);
