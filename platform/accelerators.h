#pragma once
// An accelerator table: keys, with their Ctrl, Alt and Shift state and whether they come
// from the numeric keypad, each naming a command. Matching is exact: Ctrl+keypad 7 is not
// keypad 7, and a main-keyboard 7 is neither.
//
// Most platforms mark keypad keys with Qt::KeypadModifier; Qt's Wayland plugin does not, but
// gives the XKB key symbol as the native virtual key, and the keypad's symbols are a block of
// their own. A key is from the keypad when either says so.

#include <QJsonDocument>
#include <Qt>
#include <vector>

class QKeyEvent;

struct TAccelerator {
    int key = 0;  // Qt::Key
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool keypad = false;
    int command = 0;
};

class TAcceleratorTable {
public:
    // A table from its data: [{"key": "F1", "command": 901}, {"key": "7", "keypad": true, "ctrl": true, ...}].
    static TAcceleratorTable FromData(const QJsonDocument& data);

    const std::vector<TAccelerator>& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.empty(); }
    // The command of a key press, or 0.
    int Match(int key, Qt::KeyboardModifiers modifiers) const;
    int Match(const QKeyEvent& event) const;

private:
    std::vector<TAccelerator> entries_;
};

// Whether a key event comes from the numeric keypad, on every platform.
bool IsKeypadKey(const QKeyEvent& event);
