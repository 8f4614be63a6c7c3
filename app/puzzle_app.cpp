#include "app/puzzle_app.h"

#include "app/puzzle_window.h"

void TPuzzleApp::InitMainWindow() { SetMainWindow(new TPuzzleWindow("Zentu  v1.0", Start_)); }

TPuzzleWindow* TPuzzleApp::PuzzleWindow() const { return static_cast<TPuzzleWindow*>(MainWindow()); }
