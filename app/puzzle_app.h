#pragma once
// The application object of the game: it makes the main window.

#include "platform/application.h"
#include "puzzle/position.h"

#include <optional>

class TPuzzleWindow;

class TPuzzleApp : public TApplication {
    Q_OBJECT
public:
    // A start position, when given, is the first game's instead of a scramble.
    explicit TPuzzleApp(std::optional<zentu::PositionHands> start = std::nullopt)
        : TApplication("TZENTU"), Start_(start) {}
    TPuzzleWindow* PuzzleWindow() const;

protected:
    void InitMainWindow() override;

private:
    std::optional<zentu::PositionHands> Start_;
};
