#pragma once
// The sixteen colours of the classic VGA palette, the only colours the pictures use.

#include <QRgb>
#include <array>

namespace classic {
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb Maroon = 0xff800000;
inline constexpr QRgb Green = 0xff008000;
inline constexpr QRgb Olive = 0xff808000;
inline constexpr QRgb Navy = 0xff000080;
inline constexpr QRgb Purple = 0xff800080;
inline constexpr QRgb Teal = 0xff008080;
inline constexpr QRgb Silver = 0xffc0c0c0;
inline constexpr QRgb Gray = 0xff808080;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Lime = 0xff00ff00;
inline constexpr QRgb Yellow = 0xffffff00;
inline constexpr QRgb Blue = 0xff0000ff;
inline constexpr QRgb Fuchsia = 0xffff00ff;
inline constexpr QRgb Aqua = 0xff00ffff;
inline constexpr QRgb White = 0xffffffff;

// Fully transparent, for the pictures that carry an alpha channel (cursor, icon, check mark).
inline constexpr QRgb Clear = 0x00000000;

inline constexpr std::array<QRgb, 16> Palette{Black, Maroon, Green,  Olive, Navy,   Purple,  Teal, Silver,
                                              Gray,  Red,    Lime,   Yellow, Blue,  Fuchsia, Aqua, White};
}  // namespace classic
