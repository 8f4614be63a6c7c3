#include "settings/profile_text.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <string>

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

// Where `c` first is in `s`, -1 when nowhere: the library's fast search.
qsizetype IndexOf(QByteArrayView s, char c)
{
    const void* at = s.isEmpty() ? nullptr : std::memchr(s.data(), c, size_t(s.size()));
    return at ? static_cast<const char*>(at) - s.data() : -1;
}

// Text that is being made, a line at a time, with the standard library's cheap appends.
void Append(std::string& out, QByteArrayView bytes) { out.append(bytes.data(), size_t(bytes.size())); }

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
    const qsizetype close = IndexOf(inside, ']');
    return Trimmed(close < 0 ? inside : inside.first(close));
}

// What a line is, by its first character that is not blank.
enum class LineKind { Blank, Comment, Header, Entry, Other };

LineKind KindOf(QByteArrayView text)
{
    qsizetype at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at == text.size())
        return LineKind::Blank;
    if (text[at] == ';')
        return LineKind::Comment;
    if (text[at] == '[')
        return LineKind::Header;
    return IndexOf(text.sliced(at), '=') >= 0 ? LineKind::Entry : LineKind::Other;
}

bool IsHeader(QByteArrayView text) { return KindOf(text) == LineKind::Header; }

// A line the section's new keys go after: neither blank nor a comment.
bool IsContent(LineKind kind) { return kind != LineKind::Blank && kind != LineKind::Comment; }

// Whether a header line whose text after its "[" is `rest` names `section`, as SectionName
// reads it: blanks, the name, blanks, then "]" or the line's end. Compared in place, so that a
// header of another name costs a byte or two.
bool NamesSection(QByteArrayView rest, QByteArrayView section)
{
    qsizetype at = 0;
    while (at < rest.size() && IsBlank(rest[at]))
        ++at;
    if (rest.size() - at < section.size() || !SameName(rest.sliced(at, section.size()), section))
        return false;
    at += section.size();
    while (at < rest.size() && IsBlank(rest[at]))
        ++at;
    return at == rest.size() || rest[at] == ']' || rest[at] == '\r' || rest[at] == '\n';
}

// Where the first header of `section` begins, found from one "[" of the file to the next
// rather than line by line (a header is a line whose first non-blank character is "["); -1
// when the file has none.
qsizetype FirstHeader(QByteArrayView file, QByteArrayView section)
{
    // A name read from a header never has blanks at its ends, a "]" or a line end in it.
    if ((!section.isEmpty() && (IsBlank(section.front()) || IsBlank(section.back())))
        || std::ranges::any_of(section, [](char c) { return c == ']' || c == '\r' || c == '\n'; }))
        return -1;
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
        if (NamesSection(file.sliced(at), section))
            return lineStart == textStart ? 0 : lineStart;
    }
    return -1;
}
bool IsComment(QByteArrayView text) { return KindOf(text) == LineKind::Comment; }

QByteArrayView EntryKey(QByteArrayView text) // only for entry lines
{
    return Trimmed(text.first(IndexOf(text, '=')));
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
        const LineKind kind = KindOf(line.text);
        if (kind == LineKind::Header) {
            if (place.header)
                return false;
            place.header = place.lastContent = line;
        } else {
            if (IsContent(kind))
                place.lastContent = line;
            if (!place.entry && kind == LineKind::Entry && SameName(EntryKey(line.text), key))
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
    QByteArrayView value = line.sliced(IndexOf(line, '=') + 1);
    if (const qsizetype nul = IndexOf(value, '\0'); nul >= 0)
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
    qsizetype valueStart = IndexOf(line, '=') + 1;
    while (valueStart < line.size() && IsBlank(line[valueStart]))
        ++valueStart;
    return valueStart;
}

// Appends `value` written so that it reads back exactly: line ends and NUL become blanks (a
// value is one line; they are single bytes in UTF-8, never part of another character), and a
// value with a blank at either end, or one wholly enclosed in a matching pair of quotes, goes
// inside double quotes.
void AppendEncoded(std::string& out, QByteArrayView value)
{
    const auto blankWhenWritten = [](char c) { return IsBlank(c) || c == '\r' || c == '\n' || c == '\0'; };
    const bool blankAtEnd = !value.isEmpty() && (blankWhenWritten(value.front()) || blankWhenWritten(value.back()));
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
                        && value.back() == value.front();
    const bool enclose = blankAtEnd || quoted;
    if (enclose)
        out += '"';
    const size_t start = out.size();
    Append(out, value);
    for (char* c = out.data() + start, *end = out.data() + out.size(); c != end; ++c)
        if (*c == '\r' || *c == '\n' || *c == '\0')
            *c = ' ';
    if (enclose)
        out += '"';
}

QByteArray EncodedValue(QByteArrayView value)
{
    std::string bytes;
    AppendEncoded(bytes, value);
    return QByteArray::fromStdString(bytes);
}

// Replaces `length` bytes of `text` at `at` with `with` (not a part of `text`), moving the bytes
// after them once, within the text's own buffer where it has the room.
void Splice(QByteArray& text, qsizetype at, qsizetype length, QByteArrayView with)
{
    const qsizetype size = text.size();
    const qsizetype newSize = size - length + with.size();
    if (newSize > size)
        text.resize(newSize);
    char* const data = text.data();
    std::memmove(data + at + with.size(), data + at + length, size_t(size - at - length));
    std::memcpy(data + at, with.data(), size_t(with.size()));
    text.resize(newSize);
}

} // namespace

ProfileEntryList::ProfileEntryList(const QList<ProfileEntry>& entries)
{
    Ends.reserve(size_t(entries.size()));
    for (const ProfileEntry& entry : entries)
        Add(entry.key, entry.value);
}

void ProfileEntryList::Add(const QString& key, const QString& value) { AddBytes(key.toUtf8(), value.toUtf8()); }

void ProfileEntryList::AddBytes(QByteArrayView key, QByteArrayView value)
{
    Bytes.append(key.data(), size_t(key.size()));
    const size_t keyEnd = Bytes.size();
    Bytes.append(value.data(), size_t(value.size()));
    Ends.emplace_back(keyEnd, Bytes.size());
}

QByteArrayView ProfileEntryList::Key(qsizetype index) const
{
    const size_t start = index == 0 ? 0 : Ends[size_t(index - 1)].second;
    return QByteArrayView(Bytes.data() + start, qsizetype(Ends[size_t(index)].first - start));
}

QByteArrayView ProfileEntryList::Value(qsizetype index) const
{
    const auto [keyEnd, valueEnd] = Ends[size_t(index)];
    return QByteArrayView(Bytes.data() + keyEnd, qsizetype(valueEnd - keyEnd));
}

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
        const LineKind kind = KindOf(line.text);
        if (kind == LineKind::Header) {
            if (inSection)
                return false;  // only the first section of the name counts
            inSection = true;
        } else if (inSection && kind == LineKind::Entry) {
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
    const QByteArray encoded = EncodedValue(value.toUtf8());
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

bool SetValues(QByteArray& text, const QString& sectionName, const ProfileEntryList& entries)
{
    const QByteArray section = sectionName.toUtf8();
    // Each key once, by its name without regard to case: the first spelling, the last value,
    // as edits one after another leave it. The names looked up are the keys' own bytes wherever
    // they hold no capital, so nothing is copied for the game's own keys.
    struct Edit {
        QByteArrayView key;
        QByteArrayView value;
        bool done = false;
    };
    std::vector<Edit> edits;
    QHash<QByteArray, qsizetype> byName;
    edits.reserve(size_t(entries.Size()));
    byName.reserve(entries.Size());
    for (qsizetype n = 0; n < entries.Size(); ++n) {
        const QByteArray name = LookupName(entries.Key(n));
        if (const auto found = byName.constFind(name); found != byName.cend()) {
            edits[size_t(*found)].value = entries.Value(n);
        } else {
            byName.insert(name, qsizetype(edits.size()));
            edits.push_back({entries.Key(n), entries.Value(n)});
        }
    }
    if (edits.empty())
        return false;
    const auto addedLines = [&] {
        std::string added;
        for (const Edit& edit : edits) {
            if (edit.done)
                continue;
            Append(added, edit.key);
            added += '=';
            AppendEncoded(added, edit.value);
            added += kLineEnd;
        }
        return added;
    };

    const QByteArrayView file(text);
    const qsizetype start = FirstHeader(file, section);
    if (start < 0) {  // a new section at the end of the file
        if (!text.isEmpty() && !text.endsWith('\n') && !text.endsWith('\r'))
            text += kLineEnd;
        text += '[';
        text += section;
        text += ']';
        text += kLineEnd;
        text += QByteArrayView(addedLines());
        return true;
    }

    // Only the first section of the name is edited: its lines, from its header to the next
    // header, are made anew, and the rest of the file stays where it is.
    std::string rebuilt;
    qsizetype room = 0;
    for (const Edit& edit : edits)
        room += edit.key.size() + edit.value.size() + 6;
    rebuilt.reserve(size_t(room));
    qsizetype copied = start;  // the bytes of `file` from `start` to this are in `rebuilt`
    qsizetype end = file.size();  // of the section
    const auto copyTo = [&](qsizetype to) {
        Append(rebuilt, file.sliced(copied, to - copied));
        copied = to;
    };
    size_t insertAt = 0;  // in `rebuilt`, after the section's last line of content
    size_t next = 0;  // the edit to try first: a section this program wrote meets them in order
    bool insertAfterLineEnd = true;
    ForEachLine(file, [&](const Line& line) {
        const LineKind kind = KindOf(line.text);
        if (kind == LineKind::Header && line.start > start) {
            end = line.start;
            return false;
        }
        if (kind == LineKind::Entry) {
            const QByteArrayView key = EntryKey(line.text);
            size_t index = next;
            if (index >= edits.size() || !SameName(edits[index].key, key)) {
                const auto found = byName.constFind(LookupName(key));
                index = found == byName.cend() ? edits.size() : size_t(*found);
            }
            if (index < edits.size() && !edits[index].done) {
                edits[index].done = true;
                next = index + 1;
                copyTo(line.textStart + ValueStart(line.text));
                AppendEncoded(rebuilt, edits[index].value);
                copied = line.textEnd;
            }
        }
        if (IsContent(kind)) {
            copyTo(line.end);
            insertAt = rebuilt.size();
            insertAfterLineEnd = line.HasLineEnd();
        }
        return true;
    }, start);
    copyTo(end);
    if (const std::string added = addedLines(); !added.empty())
        rebuilt.insert(insertAt, insertAfterLineEnd ? added : kLineEnd + added);
    if (QByteArrayView(rebuilt) == file.sliced(start, end - start))
        return false;
    Splice(text, start, end - start, rebuilt);
    return true;
}

QByteArray WithValues(const QByteArray& text, const QString& section, const ProfileEntryList& entries)
{
    QByteArray result = text;
    SetValues(result, section, entries);
    return result;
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
        const bool kept = !inSection || IsComment(line.text);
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

bool IsName(QByteArrayView name)
{
    return !name.isEmpty() && !IsBlank(name.front()) && !IsBlank(name.back()) && name.front() != ';' && name.front() != '['
           && std::ranges::none_of(name, [](char c) { return c == ']' || c == '=' || c == '\r' || c == '\n' || c == '\0'; });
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
