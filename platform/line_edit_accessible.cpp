/*
 * Presents a QLineEdit to assistive tools as editable text through Qt's accessibility interfaces.
 * The widget holds all the state: each query reads it afresh, and changes go straight back to it.
 * Content is read through readableText, so a field that hides its input gives out a mask or
 * nothing. Offsets come from outside, so the methods that use one to reach into the text resolve,
 * clamp or check it first. The before, after and at queries share one helper, which runs a
 * boundary finder and cuts out the range found.
 */
#include "platform/line_edit_accessible.h"

#include "platform/text_boundaries.h"

#include <QLineEdit>

namespace {
using PieceFinder = TextRange (*)(const QString&, int, QAccessible::TextBoundaryType);

// A negative start from the finder means there is no piece: the caller then gets a null string,
// and the finder's range unchanged in the two offsets.
QString Piece(PieceFinder find, const QString& text, int offset, QAccessible::TextBoundaryType boundary,
              int* startOffset, int* endOffset)
{
    const TextRange range = find(text, offset, boundary);
    *startOffset = range.start;
    *endOffset = range.end;
    return range.start < 0 ? QString() : text.mid(range.start, range.end - range.start);
}
}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::edit() const { return static_cast<QLineEdit*>(widget()); }

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*: the text interface is a separate base, so
    // its address may differ from that of this object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The mask has one asterisk per UTF-16 unit, so offsets into the real text fit it too, and a word
// query on "ab cd" sees five asterisks and no space.
QString LineEditAccessible::readableText() const
{
    switch (edit()->echoMode()) {
    case QLineEdit::Normal: return edit()->text();
    case QLineEdit::NoEcho: return {};
    default: return QString(edit()->text().size(), QLatin1Char('*'));
    }
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return readableText();
    QString result = QAccessibleWidget::text(t);
    if (result.isEmpty() && t == QAccessible::Description) result = edit()->placeholderText();
    return result;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    // QLineEdit::setText works even on a read-only field, so the read-only case has to be turned
    // away here.
    if (t != QAccessible::Value || edit()->isReadOnly()) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    edit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.readOnly = edit()->isReadOnly();
    s.selectableText = true;
    s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    return s;
}

// Resolves the two special offsets of the piece queries. Others pass through unclamped, so that a
// bad offset finds nothing instead of the nearest piece.
int LineEditAccessible::resolvedOffset(int offset) const
{
    if (offset == -1) return characterCount();  // the end of the text
    if (offset == -2) return cursorPosition();  // the caret
    return offset;  // any other offset outside the text has no piece
}

// The upper limit is the length itself, since the caret may stand after the last character.
int LineEditAccessible::clampedOffset(int offset) const { return qBound(0, offset, characterCount()); }

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void LineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    const int start = clampedOffset(startOffset);
    const int end = clampedOffset(endOffset);
    // QLineEdit takes a start and a length. A reversed range gives a negative length: 5 to 2
    // becomes start 5, length -3, which selects 2 to 5 with the caret at 2.
    edit()->setSelection(start, end - start);
}

int LineEditAccessible::cursorPosition() const { return edit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) { edit()->setCursorPosition(clampedOffset(position)); }

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // An end of -1 is the end of the text; offsets come from the bus and may be anything.
    const int start = clampedOffset(startOffset);
    // Only -1 means the end; any other negative end clamps to 0 and gives an empty string.
    const int end = endOffset == -1 ? characterCount() : clampedOffset(endOffset);
    if (start >= end) return {};
    return readableText().mid(start, end - start);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    return Piece(TextPieceBefore, readableText(), resolvedOffset(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    return Piece(TextPieceAfter, readableText(), resolvedOffset(offset), boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return Piece(TextPieceAt, readableText(), resolvedOffset(offset), boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const { return int(edit()->text().size()); }

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString text = readableText();
    if (offset < 0 || offset > text.size()) return {};
    // The field scrolls its text only when it is too long to show; place it by its caret.
    const QFontMetrics metrics = edit()->fontMetrics();
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // This is the x of the text's first character, scrolling included: a caret at 40 with 30
    // pixels of text before it puts the start at 10.
    const int caretX = caret.x() - metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
    const int x = caretX + metrics.horizontalAdvance(text.left(offset));
    // The offset just past the last character has no glyph, so it gets a caret-like width of 1.
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
    return QRect(edit()->mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height()));
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    // Far beyond any screen, a point from the bus would overflow on its way to the field.
    constexpr int Far = 1 << 20;
    const QPoint near(qBound(-Far, point.x(), Far), qBound(-Far, point.y(), Far));
    return edit()->cursorPositionAt(edit()->mapFromGlobal(near));
}

// Moving the caret makes the field scroll to it, but also drops the current selection. The end
// index is ignored.
void LineEditAccessible::scrollToSubstring(int startIndex, int) { edit()->setCursorPosition(clampedOffset(startIndex)); }

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}
