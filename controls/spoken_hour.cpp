#include "controls/spoken_hour.h"

QString SpokenHour(int hour)
{
    static const char* const names[] = {"twelve", "one", "two",   "three", "four", "five",
                                        "six",    "seven", "eight", "nine", "ten", "eleven"};
    return QString("%1 o'clock").arg(names[((hour % 12) + 12) % 12]);
}
