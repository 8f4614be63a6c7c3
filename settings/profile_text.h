#pragma once
// The text of a private settings file in the classic "[section]" / "key=value" form, read and
// edited as bytes: every line an edit does not touch keeps its exact bytes, whatever they are
// (invalid UTF-8, NUL bytes, overlong lines, any mix of line ends).
//
// How a file reads, also one written or edited by hand (the rules of the classic Windows
// private-profile functions, GetPrivateProfileString / WritePrivateProfileString):
// - Lines end with CR LF, LF or a lone CR; the last line may have no line end. A UTF-8 byte
//   order mark at the start of the file is skipped.
// - Blanks are spaces and tabs. A line whose first non-blank character is ";" is a comment.
// - A line whose first non-blank character is "[" starts a section; its name runs to the
//   first "]" (or the end of the line), blanks around it ignored, and the rest of the line is
//   ignored.
// - Any other line with "=" is an entry: the key is the text before the first "=", the value
//   the text after it, blanks around both ignored. There are no comments after a value; a NUL
//   byte ends the value.
// - A value wholly enclosed in a matching pair of double or single quotes loses that one
//   pair, so quotes can keep blanks at its ends (key=" a ") and doubled quotes keep one pair
//   (key=""a"" reads "a").
// - Blank lines, lines without "=" and entries before the first section belong to nothing.
// - Section and key names compare without regard to ASCII case.
// - Only the first section of a name counts and, in it, only the first entry of a key;
//   an entry with an empty value is present and reads as empty.
//
// How an edit changes the file:
// - Setting a key that exists rewrites the value part of its line, keeping the key as it is
//   spelled there (with its blanks) and the line's own line end.
// - A new key goes into the first section of that name after its last line that is neither
//   blank nor a comment (so before the blank lines and comments that lead to the next
//   section); a new section goes to the end of the file.
// - Lines this program adds end with CR LF, the classic style; a last line without a line end
//   gets one before anything is added after it.
// - A value is written so that it reads back exactly: CR, LF and NUL become blanks (a value is
//   one line), and a value with a blank at either end, or one wholly enclosed in a matching
//   pair of quotes, is written inside double quotes.
// - Deleting a section removes the header and the lines of every section of that name, except
//   comment lines, which stay where they are (a comment often introduces the next section).

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One key of a section and its value.
struct ProfileEntry {
    QString key;
    QString value;
};

// The keys and values of an edit, in their order, as UTF-8 in one buffer: an edit of a thousand
// keys (the solve history moving down one key) costs one copy of their bytes, not a thousand
// texts, and values taken from the file itself keep their exact bytes.
class ProfileEntryList {
public:
    ProfileEntryList() = default;
    ProfileEntryList(const QList<ProfileEntry>& entries);  // implicit: a list of texts is one
    void Add(const QString& key, const QString& value);
    void AddBytes(QByteArrayView key, QByteArrayView value);
    qsizetype Size() const { return qsizetype(Ends.size()); }
    QByteArrayView Key(qsizetype index) const;
    QByteArrayView Value(qsizetype index) const;

private:
    std::string Bytes;  // each entry's key, then its value
    std::vector<std::pair<size_t, size_t>> Ends;  // where each key and each value ends in Bytes
};

namespace ProfileText {

// The value of `key` in `section`, decoded from UTF-8; nothing when there is no such entry.
std::optional<QString> Value(const QByteArray& text, const QString& section, const QString& key);

// The entries of `section` as Value() reads them, in the file's order, from one pass over the
// file: each key once (its first entry), spelled as the file has it without its blanks (decoded
// from UTF-8 like the values).
QList<ProfileEntry> Entries(const QByteArray& text, const QString& section);

// Every entry line of `section` (its first header), in the file's order and with repeated keys:
// the key without its blanks and the value's bytes as Value() decodes them, before UTF-8. For
// readers that take the bytes as they are (the solve history), without a copy of each entry.
void ForEachEntry(QByteArrayView text, QByteArrayView section,
                  const std::function<void(QByteArrayView key, QByteArrayView value)>& visit);

// `text` with `key` of `section` set to `value`.
QByteArray WithValue(const QByteArray& text, const QString& section, const QString& key,
                     const QString& value);

// `text` with every entry set in `section`, in their order, exactly as WithValue called for each
// in turn would leave it, but in one pass over the file however many entries there are.
QByteArray WithValues(const QByteArray& text, const QString& section, const ProfileEntryList& entries);
// The same edit made to `text` itself: only the section's own lines are made anew and the rest
// is moved at most once, in place where the text's buffer has the room. Whether it changed.
bool SetValues(QByteArray& text, const QString& section, const ProfileEntryList& entries);

// `text` without `section`; `text` itself when it has no such section.
QByteArray WithoutSection(const QByteArray& text, const QString& section);

// At most maxLength characters of `text`, counted as Unicode code points, never splitting a
// surrogate pair (0 or less gives an empty text). Every length limit of the settings, in the
// file and in the fields that edit its values, counts this way, so a value cut to fit comes
// back whole.
QString Cut(const QString& text, int maxLength);

// Whether `name` can be a section or key name of an edit without changing what other lines
// mean: not empty, no "]", "=", CR, LF or NUL, no blank at either end, not starting with ";"
// or "[".
bool IsName(const QString& name);
bool IsName(QByteArrayView name);

} // namespace ProfileText
