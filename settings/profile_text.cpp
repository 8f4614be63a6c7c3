#include "settings/profile_text.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

QByteArrayView Trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// One line of the file as offsets into it: [start, textStart) is a byte order mark (first line
// only), [textStart, textEnd) the text, [textEnd, end) the line end (empty on a last line
// without one).
struct Line {
    qsizetype start;
    qsizetype textStart;
    qsizetype textEnd;
    qsizetype end;
    QByteArrayView text;
    bool HasLineEnd() const { return end > textEnd; }
};

// Calls visit(line) for each line of the file in order from the line that begins at `from`,
// while it returns true. Lines are made one at a time, so that a file of millions of short
// lines costs no memory beyond itself.
template <typename Visit>
void ForEachLine(QByteArrayView file, Visit visit, qsizetype from = 0)
{
    const char* const data = file.data();
    const qsizetype size = file.size();
    qsizetype pos = from;
    while (pos < size) {
        const qsizetype start = pos;
        if (pos == 0 && file.startsWith(kByteOrderMark))
            pos = kByteOrderMark.size();
        const qsizetype textStart = pos;
        // The line runs to its LF or to a CR before it, found with the library's fast search.
        const void* lf = std::memchr(data + pos, '\n', size_t(size - pos));
        const qsizetype lfAt = lf ? static_cast<const char*>(lf) - data : size;
        const void* cr = std::memchr(data + pos, '\r', size_t(lfAt - pos));
        pos = cr ? static_cast<const char*>(cr) - data : lfAt;
        const qsizetype textEnd = pos;
        if (pos < size && data[pos] == '\r')
            ++pos;
        if (pos < size && data[pos] == '\n')
            ++pos;
        if (!visit(Line{start, textStart, textEnd, pos, file.sliced(textStart, textEnd - textStart)}))
            return;
    }
}

QByteArrayView SectionName(QByteArrayView text) // only for header lines
{
    const QByteArrayView inside = Trimmed(text).sliced(1);
    const qsizetype close = inside.indexOf(']');
    return Trimmed(close < 0 ? inside : inside.first(close));
}

bool IsHeader(QByteArrayView text) { return Trimmed(text).startsWith('['); }

// Where the first header of `section` begins, found from one "[" of the file to the next
// rather than line by line (a header is a line whose first non-blank character is "["); -1
// when the file has none.
qsizetype FirstHeader(QByteArrayView file, QByteArrayView section)
{
    const char* const data = file.data();
    const qsizetype size = file.size();
    const qsizetype textStart = file.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    for (qsizetype at = textStart; at < size;) {
        const void* found = std::memchr(data + at, '[', size_t(size - at));
        if (!found)
            return -1;
        const qsizetype bracket = static_cast<const char*>(found) - data;
        qsizetype lineStart = bracket;
        while (lineStart > textStart && IsBlank(data[lineStart - 1]))
            --lineStart;
        at = bracket + 1;
        if (lineStart > textStart && data[lineStart - 1] != '\n' && data[lineStart - 1] != '\r')
            continue;  // something else comes first on its line
        qsizetype lineEnd = bracket;
        while (lineEnd < size && data[lineEnd] != '\n' && data[lineEnd] != '\r')
            ++lineEnd;
        if (SameName(SectionName(file.sliced(lineStart, lineEnd - lineStart)), section))
            return lineStart == textStart ? 0 : lineStart;
        at = lineEnd;
    }
    return -1;
}
bool IsComment(QByteArrayView text) { return Trimmed(text).startsWith(';'); }
bool IsEntry(QByteArrayView text) { return !IsHeader(text) && !IsComment(text) && text.contains('='); }

QByteArrayView EntryKey(QByteArrayView text) // only for entry lines
{
    return Trimmed(text.first(text.indexOf('=')));
}

// Where an edit of `key` in `section` applies: the first header of the section, the first
// entry of the key in it, and the section's last line that is neither blank nor a comment (the
// header itself if there is none).
struct Place {
    std::optional<Line> header;
    std::optional<Line> entry;
    std::optional<Line> lastContent;
};

Place Locate(QByteArrayView file, QByteArrayView section, QByteArrayView key)
{
    Place place;
    const qsizetype start = FirstHeader(file, section);
    if (start < 0)
        return place;
    ForEachLine(file, [&](const Line& line) {
        if (IsHeader(line.text)) {
            if (place.header)
                return false;
            place.header = place.lastContent = line;
        } else {
            if (!Trimmed(line.text).isEmpty() && !IsComment(line.text))
                place.lastContent = line;
            if (!place.entry && IsEntry(line.text) && SameName(EntryKey(line.text), key))
                place.entry = line;
        }
        return true;
    }, start);
    return place;
}

QByteArray Lowered(QByteArrayView name)
{
    QByteArray lowered(name.size(), Qt::Uninitialized);
    std::ranges::transform(name, lowered.begin(), AsciiLower);
    return lowered;
}

bool HasCapital(QByteArrayView name) { return std::ranges::any_of(name, [](char c) { return c >= 'A' && c <= 'Z'; }); }

// A name to look up among lowered ones: the bytes themselves, uncopied, when they hold no
// capital (as the game's own names and numbers do), so they must outlive it.
QByteArray LookupName(QByteArrayView name)
{
    return HasCapital(name) ? Lowered(name) : QByteArray::fromRawData(name.data(), name.size());
}

// The bytes an entry line's value reads as: up to a NUL, without blanks around it or the
// quotes that keep them.
QByteArrayView DecodedBytes(QByteArrayView line)
{
    QByteArrayView value = line.sliced(line.indexOf('=') + 1);
    if (const qsizetype nul = value.indexOf('\0'); nul >= 0)
        value = value.first(nul);
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value;
}

// What an entry line's value reads as.
QString DecodedValue(QByteArrayView line) { return QString::fromUtf8(DecodedBytes(line)); }

// Where the value of an entry line begins: after the "=" and the blanks that follow it.
qsizetype ValueStart(QByteArrayView line)
{
    qsizetype valueStart = line.indexOf('=') + 1;
    while (valueStart < line.size() && IsBlank(line[valueStart]))
        ++valueStart;
    return valueStart;
}

QByteArray EncodedValue(const QString& value)
{
    // Line ends and NUL are single bytes in UTF-8, never part of another character.
    QByteArray bytes = value.toUtf8();
    for (char& c : bytes)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    const bool blankAtEnd = !bytes.isEmpty() && (IsBlank(bytes.front()) || IsBlank(bytes.back()));
    const bool quoted = bytes.size() >= 2 && (bytes.front() == '"' || bytes.front() == '\'')
                        && bytes.back() == bytes.front();
    if (blankAtEnd || quoted)
        bytes = '"' + bytes + '"';
    return bytes;
}

} // namespace

namespace ProfileText {

std::optional<QString> Value(const QByteArray& text, const QString& section, const QString& key)
{
    const Place place = Locate(text, section.toUtf8(), key.toUtf8());
    if (!place.entry)
        return std::nullopt;
    return DecodedValue(place.entry->text);
}

void ForEachEntry(QByteArrayView text, QByteArrayView section,
                  const std::function<void(QByteArrayView key, QByteArrayView value)>& visit)
{
    const qsizetype start = FirstHeader(text, section);
    if (start < 0)
        return;
    bool inSection = false;
    ForEachLine(text, [&](const Line& line) {
        if (IsHeader(line.text)) {
            if (inSection)
                return false;  // only the first section of the name counts
            inSection = true;
        } else if (inSection && IsEntry(line.text)) {
            visit(EntryKey(line.text), DecodedBytes(line.text));
        }
        return true;
    }, start);
}

QList<ProfileEntry> Entries(const QByteArray& text, const QString& section)
{
    QList<ProfileEntry> entries;
    QSet<QByteArray> seen;
    ForEachEntry(text, section.toUtf8(), [&](QByteArrayView key, QByteArrayView value) {
        const qsizetype before = seen.size();
        seen.insert(Lowered(key));
        if (seen.size() != before)
            entries.push_back({QString::fromUtf8(key), QString::fromUtf8(value)});
    });
    return entries;
}

QByteArray WithValue(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value)
{
    const QByteArray sectionName = section.toUtf8();
    const QByteArray keyName = key.toUtf8();
    const Place place = Locate(text, sectionName, keyName);
    const QByteArray encoded = EncodedValue(value);
    QByteArray result = text;

    if (place.entry) {
        // Keep the key as spelled, the "=" and the blanks after it; replace the rest of the text.
        const Line& line = *place.entry;
        const qsizetype valueStart = ValueStart(line.text);
        return result.replace(line.textStart + valueStart, line.textEnd - line.textStart - valueStart,
                              encoded);
    }

    const QByteArray entry = keyName + '=' + encoded + kLineEnd;
    if (place.header) {
        const Line& after = *place.lastContent;
        return result.insert(after.end, after.HasLineEnd() ? entry : kLineEnd + entry);
    }

    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += kLineEnd;
    return result + '[' + sectionName + ']' + kLineEnd + entry;
}

QByteArray WithValues(const QByteArray& text, const QString& section, const QList<ProfileEntry>& entries)
{
    // Each key once, by its name without regard to case: the first spelling, the last value,
    // as edits one after another leave it.
    struct Edit {
        QByteArray key;
        QByteArray value;
        bool done = false;
    };
    QList<Edit> edits;
    QHash<QByteArray, qsizetype> byName;
    edits.reserve(entries.size());
    byName.reserve(entries.size());
    for (const ProfileEntry& entry : entries) {
        const QByteArray key = entry.key.toUtf8();
        const QByteArray lowered = HasCapital(key) ? Lowered(key) : key;
        if (const auto found = byName.constFind(lowered); found != byName.cend()) {
            edits[*found].value = EncodedValue(entry.value);
        } else {
            byName.insert(lowered, edits.size());
            edits.push_back({key, EncodedValue(entry.value)});
        }
    }
    if (edits.isEmpty())
        return text;

    // Only the first section of the name is edited: the lines before it and after it are copied
    // whole, not line by line.
    const QByteArray name = section.toUtf8();
    QByteArray result;
    result.reserve(text.size() + 64 * edits.size());
    const QByteArrayView file(text);
    qsizetype copied = 0;  // the bytes of `file` before this are in `result`
    const auto copyTo = [&](qsizetype end) {
        result += file.sliced(copied, end - copied);
        copied = end;
    };
    bool inside = false;
    qsizetype insertAt = -1;  // in `result`, after the section's last line of content
    bool insertAfterLineEnd = true;
    const qsizetype start = FirstHeader(file, name);
    if (start >= 0) ForEachLine(file, [&](const Line& line) {
        if (IsHeader(line.text)) {
            if (inside)
                return false;
            inside = true;
        } else if (inside && IsEntry(line.text)) {
            if (const auto found = byName.constFind(LookupName(EntryKey(line.text))); found != byName.cend() && !edits[*found].done) {
                Edit& edit = edits[*found];
                edit.done = true;
                copyTo(line.textStart + ValueStart(line.text));
                result += edit.value;
                copied = line.textEnd;
            }
        }
        if (inside && (IsHeader(line.text) || (!Trimmed(line.text).isEmpty() && !IsComment(line.text)))) {
            copyTo(line.end);
            insertAt = result.size();
            insertAfterLineEnd = line.HasLineEnd();
        }
        return true;
    }, start);
    copyTo(file.size());

    QByteArray added;
    for (const Edit& edit : edits)
        if (!edit.done)
            added += edit.key + '=' + edit.value + kLineEnd;
    if (added.isEmpty())
        return result;
    if (insertAt >= 0)
        return result.insert(insertAt, insertAfterLineEnd ? added : kLineEnd + added);
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += kLineEnd;
    return result + '[' + name + ']' + kLineEnd + added;
}

QByteArray WithoutSection(const QByteArray& text, const QString& section)
{
    const QByteArray name = section.toUtf8();
    QByteArray result;
    result.reserve(text.size());
    bool found = false;
    bool inSection = false;
    ForEachLine(text, [&](const Line& line) {
        if (IsHeader(line.text)) {
            inSection = SameName(SectionName(line.text), name);
            found = found || inSection;
        }
        const bool kept = !inSection || (!IsHeader(line.text) && IsComment(line.text));
        result += QByteArrayView(text).sliced(line.start, (kept ? line.end : line.textStart) - line.start);
        return true;
    });
    return found ? result : text;
}

QString Cut(const QString& text, int maxLength)
{
    qsizetype end = 0;
    for (int count = 0; end < text.size() && count < maxLength; ++count)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.first(end);
}

bool IsName(const QString& name)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    return !name.isEmpty() && !blank(name.front()) && !blank(name.back())
           && !name.startsWith(u';') && !name.startsWith(u'[')
           && std::ranges::none_of(name, [](QChar c) {
                  return c == u']' || c == u'=' || c == u'\r' || c == u'\n' || c == u'\0';
              });
}

} // namespace ProfileText
