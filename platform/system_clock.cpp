#include "platform/system_clock.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {
std::function<uint32_t()>& TickSource()
{
    static std::function<uint32_t()> source;
    return source;
}
std::function<QDate()>& DateSource()
{
    static std::function<QDate()> source;
    return source;
}
std::function<QDateTime()>& NowSource()
{
    static std::function<QDateTime()> source;
    return source;
}
}  // namespace

uint32_t GetTickCount()
{
    if (TickSource()) return TickSource()();
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uint32_t(clock.elapsed());
}

void SetTickCountSource(std::function<uint32_t()> source) { TickSource() = std::move(source); }

QDate Today() { return DateSource() ? DateSource()() : QDate::currentDate(); }

void SetTodaySource(std::function<QDate()> source) { DateSource() = std::move(source); }

QDateTime LocalNow()
{
    if (NowSource()) return NowSource()();
    const QDateTime now = QDateTime::currentDateTime();
    return DateSource() ? QDateTime(DateSource()(), now.time()) : now;
}

void SetLocalNowSource(std::function<QDateTime()> source) { NowSource() = std::move(source); }

std::mt19937& RandomGenerator()
{
    static std::mt19937 generator;
    return generator;
}

void SeedRandomFromTimeOfDay() { SeedRandom(uint32_t(QTime::currentTime().msecsSinceStartOfDay())); }

void SeedRandom(uint32_t seed) { RandomGenerator().seed(seed); }

int RandomInt(int range) { return std::uniform_int_distribution<int>(0, range - 1)(RandomGenerator()); }
