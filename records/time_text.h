#pragma once
// The texts in which elapsed times and record dates reach the player: HH:MM:SS and
// MM/DD/YYYY, and the small conversions they are built from. They hold no state.

#include <QChar>
#include <QDate>
#include <QString>

#include <cstdint>

// Decimal text, a minus sign for negative values, no leading zeros or blanks.
QString LongToText(int32_t value);
QString WordToText(uint16_t value);

// Text preceded by as many fill characters as make it width long; a text already that long or
// longer (and any text when width is 0 or negative) comes back unchanged, never cut.
QString PadLeft(const QString& text, int16_t width, QChar fill);

// An elapsed time as HH:MM:SS: at least two hour digits and as many more as needed (no day
// field), minutes and seconds two digits each, every field truncated, never rounded
// (59999 is "00:00:59"). A whole number of seconds comes out exact. A count of one second or
// more below zero shows its fields once, after a single minus sign ("-00:00:05"); a count of
// less than a second either side of zero is "00:00:00".
QString TimeToText(int32_t milliseconds);

// A date as MM/DD/YYYY; today's local date, or the given one. The year is written with at
// least four digits; an invalid date gives "00/00/0000".
QString DateToText();
QString DateToText(const QDate& date);
