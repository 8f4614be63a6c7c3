#include "platform/accelerators.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>

TAcceleratorTable TAcceleratorTable::FromData(const QJsonDocument& data)
{
    TAcceleratorTable table;
    for (const QJsonValue& value : data.array()) {
        const QJsonObject entry = value.toObject();
        const QKeySequence sequence(entry.value("key").toString());
        if (sequence.isEmpty()) continue;
        TAccelerator accelerator;
        accelerator.key = sequence[0].key();
        accelerator.ctrl = entry.value("ctrl").toBool();
        accelerator.alt = entry.value("alt").toBool();
        accelerator.shift = entry.value("shift").toBool();
        accelerator.keypad = entry.value("keypad").toBool();
        accelerator.command = entry.value("command").toInt();
        table.entries_.push_back(accelerator);
    }
    return table;
}

int TAcceleratorTable::Match(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool keypad = modifiers & Qt::KeypadModifier;
    for (const TAccelerator& a : entries_) {
        if (a.key == key && a.ctrl == ctrl && a.alt == alt && a.shift == shift && a.keypad == keypad)
            return a.command;
    }
    return 0;
}

int TAcceleratorTable::Match(const QKeyEvent& event) const
{
    return Match(event.key(), IsKeypadKey(event) ? event.modifiers() | Qt::KeypadModifier : event.modifiers());
}

bool IsKeypadKey(const QKeyEvent& event)
{
    // XKB's keypad symbols, KP_Space 0xff80 to KP_Equal 0xffbd; no other platform's virtual
    // key codes reach this range.
    constexpr quint32 FirstKeypadSymbol = 0xff80, LastKeypadSymbol = 0xffbd;
    const quint32 symbol = event.nativeVirtualKey();
    return (event.modifiers() & Qt::KeypadModifier) || (symbol >= FirstKeypadSymbol && symbol <= LastKeypadSymbol);
}
