#pragma once
// Where a dial's hands and hour marks lie, in the dial's 100 by 100 client coordinates.
//
// The points are rounded from the polar formula: hour h points in direction
// (h - 3) * 30 degrees, clockwise on the screen from three o'clock; a point at distance r
// is (50 + round(r cos phi), 50 + round(r sin phi)). Many of the tips and marks fall
// exactly half-way between two pixels, and the classic dials settled each such tie in a
// way that no single floating-point type reproduces, so the settled points are kept here as
// data. The tests check every point against the formula.
//
// Plain C++, shared by the dial window and the picture generator (whose faces carry the
// marks exactly where DrawMark puts the mark pictures).

#include <array>
#include <cstdint>

struct DialPoint {
    int16_t x;
    int16_t y;
    friend constexpr bool operator==(DialPoint, DialPoint) = default;
};

inline constexpr int DialCenterX = 50;
inline constexpr int DialCenterY = 50;
inline constexpr int DialSize = 100;
inline constexpr int HandTipRadius = 39;
inline constexpr std::array<int, 2> HandShoulderRadius{10, 12};                  // upper, lower
inline constexpr std::array<double, 2> HandHalfAngle{0.392699081699, 0.628318530718};
inline constexpr int MarkRadius = 45;

namespace clock_geometry_detail {
struct HourRow {
    DialPoint upper2, upper4, lower2, lower4, tip, mark;
};
inline constexpr std::array<HourRow, 12> Rows{{
    {{54, 41}, {46, 41}, {57, 40}, {43, 40}, {50, 11}, {50, 5}},
    {{58, 44}, {51, 40}, {61, 45}, {49, 38}, {70, 16}, {73, 11}},
    {{60, 49}, {56, 42}, {62, 51}, {55, 39}, {84, 31}, {89, 28}},
    {{59, 54}, {59, 46}, {60, 57}, {60, 43}, {89, 50}, {95, 50}},
    {{56, 58}, {60, 51}, {55, 61}, {62, 49}, {84, 69}, {89, 72}},
    {{51, 60}, {58, 56}, {49, 62}, {61, 55}, {70, 84}, {73, 89}},
    {{46, 59}, {54, 59}, {43, 60}, {57, 60}, {50, 89}, {50, 95}},
    {{42, 56}, {49, 60}, {39, 55}, {51, 62}, {31, 84}, {28, 89}},
    {{40, 51}, {44, 58}, {38, 49}, {45, 61}, {16, 70}, {11, 73}},
    {{41, 46}, {41, 54}, {40, 43}, {40, 57}, {11, 50}, {5, 50}},
    {{44, 42}, {40, 49}, {45, 39}, {38, 51}, {16, 30}, {11, 27}},
    {{49, 40}, {42, 44}, {51, 38}, {39, 45}, {30, 16}, {27, 11}},
}};
}  // namespace clock_geometry_detail

using HandPolygon = std::array<DialPoint, 4>;

// The four points of a hand: centre, clockwise shoulder, tip, counter-clockwise shoulder.
// hand 0 is the upper hand, 1 the lower hand; hour is 0..11.
constexpr HandPolygon HandPoints(int hand, int hour)
{
    const auto& row = clock_geometry_detail::Rows[hour];
    const DialPoint centre{DialCenterX, DialCenterY};
    return hand == 0 ? HandPolygon{centre, row.upper2, row.tip, row.upper4}
                     : HandPolygon{centre, row.lower2, row.tip, row.lower4};
}

// The centre of the hour mark of an hour 0..11.
constexpr DialPoint MarkPoint(int hour) { return clock_geometry_detail::Rows[hour].mark; }

// Top-left corner where the mark picture of an hour is copied: the 8 by 8 twelve o'clock
// ball at (x - 5, y - 4), the 5 by 5 dots of the other hours at (x - 3, y - 3).
constexpr DialPoint MarkPictureOrigin(int hour)
{
    const DialPoint p = MarkPoint(hour);
    return hour == 0 ? DialPoint{int16_t(p.x - 5), int16_t(p.y - 4)}
                     : DialPoint{int16_t(p.x - 3), int16_t(p.y - 3)};
}
inline constexpr int TwelveMarkSize = 8;
inline constexpr int HourMarkSize = 5;
