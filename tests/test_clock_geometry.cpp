// The dial's point table against the polar formula it is rounded from, and AngleToHour against
// an independent nearest-hour reference.

#include "grid/angle_to_hour.h"
#include "grid/grid_layout.h"
#include "resources/pictures/clock_geometry.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <random>

using zentu::AngleToHour;
using zentu::CornerFromPosition;

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

// The direction of hour h, clockwise from three o'clock.
long double HourAngle(int hour) { return (hour - 3) * Pi / 6; }

// The exact point at distance r in direction phi from the dial's centre.
struct ExactPoint {
    long double x;
    long double y;
};
ExactPoint Polar(long double r, long double phi)
{
    return {DialCenterX + r * std::cos(phi), DialCenterY + r * std::sin(phi)};
}

// A point of the table is a rounding of its exact point: no more than half a pixel off in
// each coordinate (exactly half where the table settles a tie).
bool IsRounding(DialPoint p, ExactPoint exact)
{
    constexpr long double Limit = 0.5L + 1e-9L;
    return std::abs(p.x - exact.x) <= Limit && std::abs(p.y - exact.y) <= Limit;
}

QByteArray Describe(DialPoint p, ExactPoint exact)
{
    return QByteArray::number(p.x) + "," + QByteArray::number(p.y) + " vs "
           + QByteArray::number(double(exact.x)) + "," + QByteArray::number(double(exact.y));
}

// The hour nearest in angle to (dx, dy), and by how much (in radians) it beats the next one.
struct Nearest {
    int hour;
    long double margin;
};
Nearest NearestHour(int64_t dx, int64_t dy)
{
    const long double phi = std::atan2((long double)dy, (long double)dx);
    long double best = 10;
    long double second = 10;
    int hour = -1;
    for (int h = 0; h < 12; ++h) {
        const long double off = std::abs(std::remainder(phi - HourAngle(h), 2 * Pi));
        if (off < best) {
            second = best;
            best = off;
            hour = h;
        } else if (off < second) {
            second = off;
        }
    }
    return {hour, second - best};
}

bool IsDiagonal(int64_t dx, int64_t dy) { return dx != 0 && std::abs(dx) == std::abs(dy); }

}  // namespace

class TestClockGeometry : public QObject {
    Q_OBJECT

private slots:
    // Guards the hand table against a mistyped point: every shoulder and tip is a rounding of
    // its polar point, and every polygon starts at the centre.
    void handPointsRoundTheFormula_data()
    {
        QTest::addColumn<int>("hand");
        QTest::addColumn<int>("hour");
        for (int hand = 0; hand < 2; ++hand)
            for (int hour = 0; hour < 12; ++hour)
                QTest::addRow("%s hand, hour %d", hand == 0 ? "upper" : "lower", hour)
                    << hand << hour;
    }
    void handPointsRoundTheFormula()
    {
        QFETCH(int, hand);
        QFETCH(int, hour);
        const HandPolygon points = HandPoints(hand, hour);
        const long double theta = HourAngle(hour);
        const long double shoulder = HandShoulderRadius[hand];
        const long double half = HandHalfAngle[hand];
        const ExactPoint expected[3] = {Polar(shoulder, theta + half), Polar(HandTipRadius, theta),
                                        Polar(shoulder, theta - half)};
        QCOMPARE(points[0], (DialPoint{DialCenterX, DialCenterY}));
        for (int n = 0; n < 3; ++n)
            QVERIFY2(IsRounding(points[n + 1], expected[n]),
                     "point " + QByteArray::number(n + 2) + ": "
                         + Describe(points[n + 1], expected[n]));
    }

    // Guards the mark table the same way; the faces' marks are drawn where these points say.
    void markPointsRoundTheFormula()
    {
        for (int hour = 0; hour < 12; ++hour) {
            const ExactPoint exact = Polar(MarkRadius, HourAngle(hour));
            QVERIFY2(IsRounding(MarkPoint(hour), exact),
                     "hour " + QByteArray::number(hour) + ": " + Describe(MarkPoint(hour), exact));
        }
    }

    // Guards the ties that the table settles, which are not mirror images of each other.
    void settledTies()
    {
        QCOMPARE(HandPoints(0, 8)[2], (DialPoint{16, 70}));
        QCOMPARE(HandPoints(1, 8)[2], (DialPoint{16, 70}));
        QCOMPARE(MarkPoint(8), (DialPoint{11, 73}));
        QCOMPARE(HandPoints(0, 4)[2], (DialPoint{84, 69}));
        QCOMPARE(MarkPoint(4), (DialPoint{89, 72}));
    }

    // Guards the named pointer positions, above all the four diagonal ties, one of which plain
    // double arithmetic settles at 10 instead of 11.
    void angleToHourCases_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("hour");
        QTest::newRow("up-right diagonal") << 60 << 40 << 1;
        QTest::newRow("down-right diagonal") << 60 << 60 << 5;
        QTest::newRow("down-left diagonal") << 40 << 60 << 8;
        QTest::newRow("up-left diagonal") << 40 << 40 << 11;
        QTest::newRow("centre") << 50 << 50 << 3;
        QTest::newRow("straight up") << 50 << 20 << 0;
        QTest::newRow("straight down") << 50 << 99 << 6;
        QTest::newRow("left") << 0 << 50 << 9;
        QTest::newRow("far up-left diagonal") << 50 - 1000000 << 50 - 1000000 << 11;
    }
    void angleToHourCases()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, hour);
        QCOMPARE(AngleToHour(x - DialCenterX, y - DialCenterY), int16_t(hour));
    }

    // Guards the extreme offsets against overflow in the diagonal test.
    void extremeOffsets()
    {
        QCOMPARE(AngleToHour(INT32_MIN, INT32_MIN), int16_t(11));
        QCOMPARE(AngleToHour(INT32_MAX, INT32_MIN), int16_t(1));  // a hair above the diagonal
        QCOMPARE(AngleToHour(INT32_MIN, INT32_MAX), int16_t(8));
        QCOMPARE(AngleToHour(0, INT32_MIN), int16_t(0));
        QCOMPARE(AngleToHour(INT32_MIN, 0), int16_t(9));
    }

    // Guards the round trip that dragging relies on: pointing at an hour's mark or a hand's tip
    // chooses that hour.
    void pointingAtAMarkChoosesItsHour()
    {
        for (int hour = 0; hour < 12; ++hour) {
            const DialPoint mark = MarkPoint(hour);
            QCOMPARE(AngleToHour(mark.x - DialCenterX, mark.y - DialCenterY), int16_t(hour));
            const DialPoint tip = HandPoints(0, hour)[2];
            QCOMPARE(AngleToHour(tip.x - DialCenterX, tip.y - DialCenterY), int16_t(hour));
        }
    }

    // Guards the whole circle: every pixel around the dial, and well beyond, goes to the hour
    // nearest in angle; the diagonals are the named ties above.
    void everyPointChoosesTheNearestHour()
    {
        for (int dy = -300; dy <= 300; ++dy)
            for (int dx = -300; dx <= 300; ++dx) {
                if ((dx == 0 && dy == 0) || IsDiagonal(dx, dy))
                    continue;
                const int expected = NearestHour(dx, dy).hour;
                if (AngleToHour(dx, dy) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1,%2 gives %3, nearest is %4")
                                         .arg(dx).arg(dy).arg(AngleToHour(dx, dy)).arg(expected)));
            }
    }

    // Guards the points closest to a boundary between hours that offsets up to 65535 allow:
    // the best rational approximations of tan 15 degrees, in every sector of the circle.
    void pointsNearestABoundary()
    {
        // Convergents p/q of 2 - sqrt(3) = [0; 3, 1, 2, 1, 2, ...].
        std::vector<std::pair<int64_t, int64_t>> near;
        int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 3;
        near.push_back({p1, q1});
        for (int n = 0; q1 <= 65535; ++n) {
            const int64_t a = n % 2 == 0 ? 1 : 2;
            const int64_t p2 = a * p1 + p0, q2 = a * q1 + q0;
            p0 = p1, q0 = q1, p1 = p2, q1 = q2;
            if (q1 <= 65535)
                near.push_back({p1, q1});
        }
        QVERIFY(near.size() > 10);
        int checked = 0;
        for (const auto& [p, q] : near)
            for (const auto& [dx, dy] : {std::pair{q, p}, std::pair{p, q}})
                for (const int sx : {-1, 1})
                    for (const int sy : {-1, 1}) {
                        const Nearest expected = NearestHour(sx * dx, sy * dy);
                        QVERIFY(expected.margin > 1e-12L);
                        QCOMPARE(AngleToHour(int32_t(sx * dx), int32_t(sy * dy)),
                                 int16_t(expected.hour));
                        ++checked;
                    }
        QCOMPARE(checked, int(near.size()) * 8);
    }

    // Guards the stored-position decoding: only the four corner positions turn a wheel, and
    // far-off values neither overflow nor alias a corner.
    void cornerFromPosition_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("corner");
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("j");
        QTest::newRow("top-left") << 16 << 16 << true << -1 << -1;
        QTest::newRow("top-right") << 280 << 16 << true << 1 << -1;
        QTest::newRow("bottom-left") << 16 << 280 << true << -1 << 1;
        QTest::newRow("bottom-right") << 280 << 280 << true << 1 << 1;
        QTest::newRow("half-way rounds away from zero") << 82 << 214 << true << -1 << 1;
        QTest::newRow("just past half-way") << 83 << 16 << false << 0 << 0;
        QTest::newRow("top edge") << 148 << 16 << false << 0 << 0;
        QTest::newRow("middle-right") << 280 << 148 << false << 0 << 0;
        QTest::newRow("centre") << 148 << 148 << false << 0 << 0;
        QTest::newRow("beyond the left") << -50 << 16 << false << 0 << 0;
        QTest::newRow("beyond the bottom") << 280 << 412 << false << 0 << 0;
        QTest::newRow("extremes") << INT_MIN << INT_MAX << false << 0 << 0;
    }
    void cornerFromPosition()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, corner);
        QFETCH(int, i);
        QFETCH(int, j);
        int col = 42;  // a refused position must leave these alone
        int row = 42;
        QCOMPARE(CornerFromPosition(x, y, col, row), corner);
        QCOMPARE(col, corner ? i : 42);
        QCOMPARE(row, corner ? j : 42);
    }
};

QTEST_MAIN(TestClockGeometry)
#include "test_clock_geometry.moc"
