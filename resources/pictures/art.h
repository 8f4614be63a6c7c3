#pragma once
// The painters of the program's pictures, by subject. Each paints the whole of its picture
// (background included) on a canvas whose origin is the picture's top-left corner.

#include "resources/pictures/canvas.h"

#include <QSize>

namespace art {

// dial_art.cpp: the dial faces and the hour marks copied onto them.
enum class Face { Focused, Pressed, Unfocused };
enum class Dot { Raised, Sunken, Dim };  // normal mark, highlighted mark, mark of an unfocused face
void PaintFace(const Canvas& canvas, Face face);
void PaintTwelveBall(const Canvas& canvas, bool lit);  // 8 by 8
void PaintHourDot(const Canvas& canvas, Dot dot);      // 5 by 5

// pin_art.cpp: the pin knobs, 32 by 32.
void PaintKnob(const Canvas& canvas, bool up, bool focused);

// button_art.cpp: the push buttons of the dialogs.
enum class ButtonLook { Normal, Pressed, Focused };
enum class Command { Go, Stop, Step, Ok, Cancel, Abort, Help };
// The raised (or, pressed, sunken) face of a button filling size; the content of a pressed
// button moves by PressShift.
void PaintButtonFace(const Canvas& canvas, QSize size, bool pressed);
inline constexpr QPointF PressShift{1, 1};
void PaintCommandButton(const Canvas& canvas, QSize size, Command command, ButtonLook look);

// icon_art.cpp: the pictures of the puzzle and the small signs.
enum class Hands { Both, Upper, Lower };
void PaintViewButton(const Canvas& canvas, Hands hands, bool pressed);  // 32 by 32
void PaintCheckMark(const Canvas& canvas);                               // 14 by 14, on clear
void PaintGrid(const Canvas& canvas);                                    // 30 by 30
void PaintBanner(const Canvas& canvas, const QString& subtitle);         // 96 by 34
void PaintNoEntryCursor(const Canvas& canvas);                           // 32 by 32, on clear
void PaintIcon(const Canvas& canvas);                                    // 32 by 32, on clear

}  // namespace art
