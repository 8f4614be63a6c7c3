#pragma once
// The application object of the game: it makes the main window.

#include "platform/application.h"

class TPuzzleWindow;

class TPuzzleApp : public TApplication {
    Q_OBJECT
public:
    TPuzzleApp() : TApplication("TZENTU") {}
    TPuzzleWindow* PuzzleWindow() const;

protected:
    void InitMainWindow() override;
};
