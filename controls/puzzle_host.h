#pragma once
// What the dials, the pins and the tool dialogs ask of the main window: the game it shows, the
// moves and views they propose, and the pictures, cursor and help file that the main window
// owns and shares. The main window is the one implementation; the controls and dialogs know it
// only through this class. They read the game (const) and ask the host for every change, which
// the host has the game make.

#include "platform/window.h"
#include "puzzle/game.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

class TPuzzleHost : public TWindow {
    Q_OBJECT
public:
    using TWindow::TWindow;

    // The program's one game, and its values and view.
    virtual const zentu::Game& CurrentGame() const = 0;
    const zentu::GameState& State() const { return CurrentGame().State(); }

    // Moves and views. TurnWheel takes the stored left and top of a dial, as the dials know it.
    virtual void TurnWheel(int16_t x, int16_t y, int16_t delta) = 0;
    virtual void ShowViewMenu(QPoint clientPoint) = 0;
    virtual void CMBothHands() = 0;
    virtual void CMUpperHand() = 0;
    virtual void CMLowerHand() = 0;

    // A pin flipped by the player (a click, a key, a screen reader's toggle): (col, row) names
    // its corner.
    virtual void FlipPin(int col, int row) = 0;
    // Preset mode: a dial's hands set by the player; the game applies the corner rule.
    virtual void PresetHands(int col, int row, zentu::DialHands hands) = 0;
    // Preset mode ends: OK starts a new game from the dials as they are (or from the solved
    // position), its start kept; Abort puts back the hands it began on.
    virtual void AcceptPreset(bool solvedPosition) = 0;
    virtual void AbortPreset() = 0;

    // The record entries of the View menu, read again from the settings file.
    virtual void UpdateRecordMenus() = 0;

    // Shared resources.
    // A shared picture at a screen's scale (device pixels per logical pixel).
    virtual const QImage& SharedBitmap(int id, qreal scale) const = 0;
    const QImage& SharedBitmap(int id) const { return SharedBitmap(id, 1.0); }
    virtual const QCursor& DialCursor() const = 0;
    virtual const QString& HelpFile() const = 0;
};
