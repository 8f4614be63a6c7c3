#pragma once
// The piece of a text that a screen reader asks for: the character, word, sentence, line or
// paragraph at an offset. Every offset from 0 to the text's length has an answer, found in
// a bounded number of steps; the end of the text belongs to the last piece before it.

#include <QAccessible>
#include <QString>

struct TextRange {
    int start = -1;  // -1, -1: no such piece
    int end = -1;
};

TextRange TextPieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextRange TextPieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextRange TextPieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
