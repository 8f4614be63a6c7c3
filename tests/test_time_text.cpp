// The time and date texts of the solved dialog and the Hall of Fame, and the conversions they
// are built from.

#include "records/time_text.h"
#include "platform/system_clock.h"

#include <QtTest>

#include <cmath>
#include <ctime>
#include <random>

namespace {

// The time text reckoned in real numbers, step by step: each field from the hours as a fraction.
QString RealTimeText(int32_t milliseconds)
{
    const double h = milliseconds / 3600000.0;
    const double m = (h - std::trunc(h)) * 60;
    const double s = (m - std::trunc(m)) * 60;
    return QStringLiteral("%1:%2:%3")
        .arg(int(std::trunc(h)), 2, 10, QChar(u'0'))
        .arg(int(std::trunc(m)), 2, 10, QChar(u'0'))
        .arg(int(std::trunc(s)), 2, 10, QChar(u'0'));
}

}  // namespace

class TestTimeText : public QObject {
    Q_OBJECT

private slots:
    // Guards the time text: truncated fields, two-digit minutes and seconds, hours that grow
    // past 24 and 99 without wrapping, whole seconds exact, and the sign of a negative count.
    void timeToText_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("under a second") << 999 << "00:00:00";
        QTest::newRow("seconds are not rounded") << 59999 << "00:00:59";
        QTest::newRow("each field") << 3723500 << "01:02:03";
        QTest::newRow("all digits") << 45296789 << "12:34:56";
        QTest::newRow("last of a day") << 86399999 << "23:59:59";
        QTest::newRow("no day wrap") << 90061500 << "25:01:01";
        QTest::newRow("three hour digits") << 360000000 << "100:00:00";
        QTest::newRow("largest count") << INT32_MAX << "596:31:23";
        QTest::newRow("whole minute and second") << 61000 << "00:01:01";
        QTest::newRow("whole seconds") << 5000 << "00:00:05";
        QTest::newRow("whole seconds, real steps fall short") << 13000 << "00:00:13";
        QTest::newRow("whole minutes") << 9360000 << "02:36:00";
        QTest::newRow("whole hour") << 3600000 << "01:00:00";
        QTest::newRow("negative seconds") << -5000 << "-00:00:05";
        QTest::newRow("negative fields") << -3723500 << "-01:02:03";
        QTest::newRow("negative under a second") << -999 << "00:00:00";
        QTest::newRow("smallest count") << INT32_MIN << "-596:31:23";
    }
    void timeToText()
    {
        QFETCH(int, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(TimeToText(milliseconds), text);
    }

    // Guards the integer fields against differing from the real-number steps anywhere but on
    // whole seconds, where the real steps may land a hair below: random counts, and the counts
    // right beside whole seconds, minutes and hours.
    void agreesWithTheRealSteps()
    {
        std::mt19937 random(596);
        std::uniform_int_distribution<int32_t> count(0, INT32_MAX);
        std::vector<int32_t> counts{1, 999, 1001, 59999, 60001, 3599999, 3600001, INT32_MAX};
        for (int n = 0; n < 100000; ++n) {
            const int32_t c = count(random);
            counts.push_back(c);
            const int32_t whole = c / 1000 * 1000;
            counts.push_back(whole + 1);
            if (whole > 0)
                counts.push_back(whole - 1);
        }
        for (const int32_t c : counts) {
            if (c % 1000 == 0)
                continue;
            if (TimeToText(c) != RealTimeText(c))
                QFAIL(qPrintable(QStringLiteral("%1: %2, real steps %3")
                                     .arg(c).arg(TimeToText(c), RealTimeText(c))));
        }
    }

    // Guards the record dates written to the settings file: month first, all fields zero-filled.
    void dateToText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("single digits") << QDate(1994, 3, 5) << "03/05/1994";
        QTest::newRow("double digits") << QDate(1999, 12, 25) << "12/25/1999";
        QTest::newRow("short year") << QDate(999, 1, 1) << "01/01/0999";
        QTest::newRow("invalid") << QDate() << "00/00/0000";
    }
    void dateToText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(DateToText(date), text);
    }

    // Guards today's text against the wrong day: it is the local date, not the UTC one (in a
    // zone fourteen hours ahead of UTC the two differ for most of the day), and a test's date
    // source replaces the clock.
    void todayIsTheLocalDate()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "ZZZ-14");  // POSIX: fourteen hours east of UTC
        tzset();
        const QString local = DateToText(QDateTime::currentDateTimeUtc().addSecs(14 * 3600).date());
        const QString text = DateToText();
        const QString localAfter = DateToText(QDateTime::currentDateTimeUtc().addSecs(14 * 3600).date());
        if (zone.isNull()) qunsetenv("TZ"); else qputenv("TZ", zone);
        tzset();
        QVERIFY2(text == local || text == localAfter, qPrintable(text + " against " + local));

        SetTodaySource([] { return QDate(1994, 3, 5); });
        QCOMPARE(DateToText(), QString("03/05/1994"));
        SetTodaySource(nullptr);
    }

    // Guards padding against cutting a long text or padding when the width is not positive.
    void padLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("padded");
        QTest::newRow("one digit") << "7" << 2 << "07";
        QTest::newRow("empty") << "" << 2 << "00";
        QTest::newRow("longer is not cut") << "123" << 2 << "123";
        QTest::newRow("exact width") << "1994" << 4 << "1994";
        QTest::newRow("zero width") << "5" << 0 << "5";
        QTest::newRow("negative width") << "5" << -3 << "5";
    }
    void padLeft()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, padded);
        QCOMPARE(PadLeft(text, int16_t(width), u'0'), padded);
    }

    // Guards the sign and the unsigned range of the decimal conversions.
    void decimalTexts()
    {
        QCOMPARE(LongToText(-25), QStringLiteral("-25"));
        QCOMPARE(LongToText(0), QStringLiteral("0"));
        QCOMPARE(LongToText(INT32_MIN), QStringLiteral("-2147483648"));
        QCOMPARE(WordToText(65535), QStringLiteral("65535"));
        QCOMPARE(WordToText(0), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestTimeText)
#include "test_time_text.moc"
