#include "platform/text_boundaries.h"

#include <QTextBoundaryFinder>

namespace {
// The piece of the text between two boundaries that holds the character at position, which
// lies in 0..length - 1.
TextRange FinderPiece(const QString& text, int position, QTextBoundaryFinder::BoundaryType type)
{
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(position);
    TextRange range;
    range.start = finder.isAtBoundary() ? position : finder.toPreviousBoundary();
    finder.setPosition(position);
    range.end = finder.toNextBoundary();
    if (range.start < 0) range.start = 0;
    if (range.end < 0 || range.end > text.size()) range.end = int(text.size());
    return range;
}

// A word as readers step over it: from the start of a word to the start of the next (the word
// with the spaces after it), so that "Ann " and then "Lee" are the words of "Ann Lee".
TextRange WordPiece(const QString& text, int position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    TextRange range{0, int(text.size())};
    for (int boundary = 0; boundary >= 0 && boundary < text.size(); boundary = int(finder.toNextBoundary())) {
        finder.setPosition(boundary);
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) continue;
        if (boundary <= position) {
            range.start = boundary;
        } else {
            range.end = boundary;
            break;
        }
    }
    return range;
}

// Lines and paragraphs of a text end after its line breaks.
TextRange LinePiece(const QString& text, int position)
{
    const int start = position == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), position - 1)) + 1;
    const int lineBreak = int(text.indexOf(QLatin1Char('\n'), position));
    return {start, lineBreak < 0 ? int(text.size()) : lineBreak + 1};
}
}  // namespace

TextRange TextPieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length) return {};
    if (boundary == QAccessible::NoBoundary) return {0, length};
    if (boundary == QAccessible::CharBoundary) {
        if (offset == length) return {length, length};
        return FinderPiece(text, offset, QTextBoundaryFinder::Grapheme);
    }
    if (length == 0) return {0, 0};
    const int position = offset == length ? length - 1 : offset;
    switch (boundary) {
    case QAccessible::WordBoundary: return WordPiece(text, position);
    case QAccessible::SentenceBoundary: return FinderPiece(text, position, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: return LinePiece(text, position);
    default: return {0, length};
    }
}

TextRange TextPieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TextRange here = TextPieceAt(text, offset, boundary);
    if (here.start <= 0) return here.start == 0 ? TextRange{0, 0} : here;
    return TextPieceAt(text, here.start - 1, boundary);
}

TextRange TextPieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TextRange here = TextPieceAt(text, offset, boundary);
    if (here.start < 0) return here;
    if (here.end >= text.size()) return {int(text.size()), int(text.size())};
    return TextPieceAt(text, here.end, boundary);
}
