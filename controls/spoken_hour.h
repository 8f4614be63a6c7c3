#pragma once
// An hour as screen readers hear it: 0 is "twelve o'clock", 1 "one o'clock", ...

#include <QString>

QString SpokenHour(int hour);
