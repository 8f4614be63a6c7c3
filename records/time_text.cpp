#include "records/time_text.h"

#include "platform/system_clock.h"

#include <cstdlib>

QString LongToText(int32_t value) { return QString::number(value); }

QString WordToText(uint16_t value) { return QString::number(value); }

QString PadLeft(const QString& text, int16_t width, QChar fill)
{
    return text.rightJustified(width, fill);
}

QString TimeToText(int32_t milliseconds)
{
    // The fields come from integer division, which reads whole seconds exactly (reckoned in
    // real numbers, 13000 ms could land a hair below 13 s and read "00:00:12"). Each field of a
    // negative count carries the count's sign, which is shown once in front.
    const int64_t magnitude = std::abs(int64_t(milliseconds));
    const auto field = [](int64_t value) { return PadLeft(LongToText(int32_t(value)), 2, u'0'); };
    const QString sign = magnitude >= 1000 && milliseconds < 0 ? QStringLiteral("-") : QString();
    return sign + field(magnitude / 3600000) + u':' + field(magnitude / 60000 % 60) + u':'
           + field(magnitude / 1000 % 60);
}

QString DateToText() { return DateToText(Today()); }

QString DateToText(const QDate& date)
{
    return PadLeft(WordToText(uint16_t(date.month())), 2, u'0') + u'/'
           + PadLeft(WordToText(uint16_t(date.day())), 2, u'0') + u'/'
           + PadLeft(WordToText(uint16_t(date.year())), 4, u'0');
}
