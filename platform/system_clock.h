#pragma once
// Time and chance as the game sees them: a 32-bit millisecond tick count from a monotonic
// clock, today's local date, and the random generator seeded from the time of day. Each has
// a seam so that tests can fix it.

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <functional>
#include <random>

// Milliseconds since an arbitrary start, wrapping at 2^32 like the classic tick count.
uint32_t GetTickCount();
void SetTickCountSource(std::function<uint32_t()> source);  // empty: the real clock

QDate Today();
void SetTodaySource(std::function<QDate()> source);  // empty: the real local date

// The local date and time of day, from one reading of the clock; a fixed Today() gives its date.
QDateTime LocalNow();
void SetLocalNowSource(std::function<QDateTime()> source);  // empty: the real clock

// The program's random generator.
std::mt19937& RandomGenerator();
void SeedRandomFromTimeOfDay();
void SeedRandom(uint32_t seed);
// A uniformly distributed integer in 0..range-1.
int RandomInt(int range);
