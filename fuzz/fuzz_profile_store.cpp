// Fuzz target: the settings-file store, on any file text, under any sequence of reads, writes
// and section deletes.
//
// The input is the file's text, then a new line and a line "%%" (so a file that ends with a line
// end has an empty line before it), then one operation a line:
//   r <section>|<key>              read
//   w <section>|<key>|<value>      write
//   m <section>|<key>|<value>|<key>|<value>...   write several keys in one change
//   d <section>                    delete the section
//   h <elapsed>                    add a solve to the solve history ([History])
// Names and values are UTF-8 with the escapes \n \r \t \0 and \\. After every operation:
// - a read changes nothing in the file;
// - a write or delete with a name the store refuses fails and changes nothing;
// - a write of several keys is made whole or, with a name the store refuses, not at all, and
//   reads back as the writes of its keys in turn would, and leaves the file byte for byte as
//   those writes one at a time leave it (the one-pass edit of many keys);
// - a write keeps every line of every other section byte for byte (the file's last line may
//   gain the line end it lacked, when a new section goes after it), leaves every other key
//   reading as before, and reading the key gives the value back (CR, LF and NUL as blanks);
// - a delete removes every section of that name but keeps their comment lines, and keeps
//   every other line byte for byte;
// - a read of a key written earlier in the run gives that value, until its section is deleted;
// - the one-pass read of a section's entries gives each key once, with the value a read of
//   that key gives;
// - a solve added to the history keeps every other section byte for byte and takes the key
//   after the highest in use; at key 1000 every value moves down one key with its exact bytes
//   (a missing one as empty) and the solve takes key 1000; where every value moved is UTF-8, the
//   file is byte for byte what the keys' writes one at a time make.
#include "puzzle/settings_layout.h"
#include "records/solve_history.h"
#include "settings/profile_store.h"
#include "settings/profile_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_profile_store: %s\n", what);
    std::abort();
}

// --- The file's lines, read by the rules the store documents, independently of its code. ----

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray Trimmed(QByteArray s)
{
    while (!s.isEmpty() && IsBlank(s.front())) s.remove(0, 1);
    while (!s.isEmpty() && IsBlank(s.back())) s.chop(1);
    return s;
}

QByteArray AsciiLower(QByteArray s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

struct Line {
    QByteArray bytes;    // the whole line, a leading byte order mark and the line end included
    QByteArray text;     // without either
    QByteArray section;  // ASCII-lowered name of the section it belongs to (a header: its own)
    bool inSection = false;
    bool byteOrderMark = false;  // the first line, after a byte order mark
    bool header = false;
    bool comment = false;
    bool hasEnd = false;
};

std::vector<Line> Lines(const QByteArray& file)
{
    std::vector<Line> lines;
    QByteArray section;
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < file.size()) {
        Line line;
        const qsizetype start = pos;
        if (pos == 0 && file.startsWith("\xEF\xBB\xBF")) {
            pos = 3;
            line.byteOrderMark = true;
        }
        const qsizetype textStart = pos;
        while (pos < file.size() && file[pos] != '\r' && file[pos] != '\n') ++pos;
        line.text = file.mid(textStart, pos - textStart);
        if (pos < file.size() && file[pos] == '\r') ++pos;
        if (pos < file.size() && file[pos] == '\n') ++pos;
        line.bytes = file.mid(start, pos - start);
        line.hasEnd = pos > textStart + line.text.size();
        const QByteArray trimmed = Trimmed(line.text);
        line.header = trimmed.startsWith('[');
        line.comment = trimmed.startsWith(';');
        if (line.header) {
            QByteArray name = trimmed.mid(1);
            if (const qsizetype close = name.indexOf(']'); close >= 0) name.truncate(close);
            section = AsciiLower(Trimmed(name));
            inSection = true;
        }
        line.section = section;
        line.inSection = inSection;
        lines.push_back(line);
    }
    return lines;
}

bool InSection(const Line& line, const QByteArray& lowered) { return line.inSection && line.section == lowered; }

// The lines that belong to no section of that name.
std::vector<Line> OtherLines(const QByteArray& file, const QByteArray& lowered)
{
    std::vector<Line> kept;
    for (const Line& line : Lines(file))
        if (!InSection(line, lowered)) kept.push_back(line);
    return kept;
}

// The file without the sections of that name, but with their comment lines (and the byte order
// mark of the first line).
QByteArray WithoutSection(const QByteArray& file, const QByteArray& lowered)
{
    QByteArray result;
    for (const Line& line : Lines(file)) {
        if (!InSection(line, lowered) || (line.comment && !line.header))
            result += line.bytes;
        else if (line.byteOrderMark)
            result += "\xEF\xBB\xBF";
    }
    return result;
}

// --- The input. ----------------------------------------------------------------------------

QString Unescaped(const QByteArray& field)
{
    QByteArray bytes;
    for (qsizetype n = 0; n < field.size(); ++n) {
        if (field[n] != '\\' || n + 1 == field.size()) {
            bytes += field[n];
            continue;
        }
        switch (field[++n]) {
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case '0': bytes += '\0'; break;
        default: bytes += field[n]; break;
        }
    }
    return QString::fromUtf8(bytes);
}

struct Operation {
    char kind = 0;
    QString section, key, value;
    QList<ProfileEntry> entries;  // of a write of several keys: key, value, key, value...
};

constexpr int MaxOperations = 24;

void Split(const QByteArray& input, QByteArray& fileText, std::vector<Operation>& operations)
{
    qsizetype separator = input.startsWith("%%\n") ? 0 : input.indexOf("\n%%\n");
    if (separator < 0) {
        fileText = input;
        return;
    }
    fileText = input.left(separator);  // its own last line end, if any, comes before the "\n%%"
    const QByteArray script = input.mid(separator == 0 ? 3 : separator + 4);
    for (const QByteArray& line : script.split('\n')) {
        if (line.size() < 2 || int(operations.size()) == MaxOperations) continue;
        const QList<QByteArray> fields = line.mid(2).split('|');
        Operation op;
        op.kind = line[0];
        op.section = Unescaped(fields.value(0));
        op.key = Unescaped(fields.value(1));
        op.value = Unescaped(fields.value(2));
        for (qsizetype n = 1; n + 1 < fields.size(); n += 2) op.entries.push_back({Unescaped(fields[n]), Unescaped(fields[n + 1])});
        operations.push_back(op);
    }
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Stored(QString value)
{
    for (QChar& c : value)
        if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
    return value;
}

// Everything the run has read or written, to look at after each change.
struct Probe {
    QString section, key;
};

using WrittenKey = std::pair<QByteArray, QByteArray>;  // ASCII-lowered UTF-8 names
WrittenKey KeyOf(const QString& section, const QString& key)
{
    return {AsciiLower(section.toUtf8()), AsciiLower(key.toUtf8())};
}

void CheckWrite(const QByteArray& before, const QByteArray& after, const Operation& op,
                const std::vector<WrittenKey>& changed, const std::vector<Probe>& probes)
{
    const QByteArray lowered = AsciiLower(op.section.toUtf8());
    const std::vector<Line> old = OtherLines(before, lowered), now = OtherLines(after, lowered);
    Check(old.size() == now.size(), "a write added or removed a line of another section");
    // Only the file's last line, when it lacks a line end, may gain one (a new section follows it).
    const std::vector<Line> all = Lines(before);
    const bool lastMayGainEnd = !all.empty() && !all.back().hasEnd && !InSection(all.back(), lowered);
    for (size_t n = 0; n < old.size(); ++n) {
        const bool gainedEnd = lastMayGainEnd && n + 1 == old.size() && now[n].bytes == old[n].bytes + "\r\n";
        Check(now[n].bytes == old[n].bytes || gainedEnd, "a write changed a line of another section");
    }
    for (const Probe& probe : probes) {
        if (std::ranges::find(changed, KeyOf(probe.section, probe.key)) != changed.end()) continue;
        Check(ProfileText::Value(after, probe.section, probe.key) == ProfileText::Value(before, probe.section, probe.key),
              "a write changed what another key reads");
    }
}

// The history's slots before and after a solve `text` was added.
void CheckHistory(const QByteArray& before, const QByteArray& after, const std::string& text)
{
    using zentu::HistoryLimit;
    const zentu::StoredHistory old = HistorySlots(TProfileView(before)), now = HistorySlots(TProfileView(after));
    int highest = 0;
    for (int key = 1; key <= HistoryLimit; ++key)
        if (old[size_t(key - 1)]) highest = key;
    bool utf8 = true;
    QByteArray oneAtATime = before;
    const QString section = zentu::Settings::HistorySection;
    if (highest < HistoryLimit) {
        for (int key = 1; key <= HistoryLimit; ++key)
            Check(now[size_t(key - 1)] == (key == highest + 1 ? std::optional<std::string_view>(text) : old[size_t(key - 1)]),
                  "a solve added to the history changed a slot but the next free one");
        oneAtATime = ProfileText::WithValue(oneAtATime, section, QString::number(highest + 1), QString::fromStdString(text));
    } else {
        for (int key = 1; key < HistoryLimit; ++key) {
            const std::string_view moved = old[size_t(key)].value_or(std::string_view());
            Check(now[size_t(key - 1)] == moved, "a value of a full history did not move down one key with its bytes");
            const QString value = QString::fromUtf8(moved.data(), qsizetype(moved.size()));
            utf8 = utf8 && value.toUtf8() == QByteArrayView(moved.data(), qsizetype(moved.size()));
            oneAtATime = ProfileText::WithValue(oneAtATime, section, QString::number(key), value);
        }
        Check(now[size_t(HistoryLimit - 1)] == std::string_view(text), "a solve added to a full history is not the newest");
        oneAtATime = ProfileText::WithValue(oneAtATime, section, QString::number(HistoryLimit), QString::fromStdString(text));
    }
    if (utf8) Check(after == oneAtATime, "a solve added to the history differs from its keys written one at a time");
}

void CheckDelete(const QByteArray& before, const QByteArray& after, const Operation& op, const std::vector<Probe>& probes)
{
    const QByteArray lowered = AsciiLower(op.section.toUtf8());
    Check(after == WithoutSection(before, lowered), "a delete removed the wrong lines");
    for (const Probe& probe : probes) {
        const bool same = AsciiLower(probe.section.toUtf8()) == lowered;
        Check(same ? !ProfileText::Value(after, probe.section, probe.key)
                   : ProfileText::Value(after, probe.section, probe.key) == ProfileText::Value(before, probe.section, probe.key),
              same ? "a deleted section still reads" : "a delete changed what another section reads");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // On a RAM file system where there is one: each write is synced to disk.
    static QTemporaryDir folder(QDir("/dev/shm").exists() ? "/dev/shm/zentu-fuzz-XXXXXX" : QDir::tempPath() + "/zentu-fuzz-XXXXXX");
    static const QString path = folder.filePath("zentu.ini");

    QByteArray fileText;
    std::vector<Operation> operations;
    Split(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), fileText, operations);
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(fileText) == fileText.size(),
              "cannot write the file");
    }

    TProfileStore store(path);
    std::map<WrittenKey, QString> written;
    std::vector<Probe> probes;
    for (const Operation& op : operations) {
        probes.push_back({op.section, op.key});
        const QByteArray before = ReadFile(path);
        if (op.kind == 'w') {
            const bool valid = ProfileText::IsName(op.section) && ProfileText::IsName(op.key);
            const bool ok = store.WriteString(op.section, op.key, op.value);
            const QByteArray after = ReadFile(path);
            Check(ok == valid, valid ? "a write failed" : "a write with a bad name was made");
            if (!ok) {
                Check(after == before, "a refused write changed the file");
                continue;
            }
            Check(store.ReadString(op.section, op.key, "default", 1 << 20) == Stored(op.value), "a written value does not read back");
            CheckWrite(before, after, op, {KeyOf(op.section, op.key)}, probes);
            written[KeyOf(op.section, op.key)] = Stored(op.value);
        } else if (op.kind == 'm') {
            bool valid = ProfileText::IsName(op.section);
            std::vector<WrittenKey> changed;
            std::map<WrittenKey, QString> values;  // the last value of each key
            for (const ProfileEntry& entry : op.entries) {
                valid = valid && ProfileText::IsName(entry.key);
                changed.push_back(KeyOf(op.section, entry.key));
                values[changed.back()] = Stored(entry.value);
                probes.push_back({op.section, entry.key});
            }
            const bool ok = store.WriteStrings(op.section, op.entries);
            const QByteArray after = ReadFile(path);
            Check(ok == valid, valid ? "a write of several keys failed" : "a write of several keys with a bad name was made");
            if (!ok) {
                Check(after == before, "a refused write of several keys changed the file");
                continue;
            }
            for (const ProfileEntry& entry : op.entries)
                Check(store.ReadString(op.section, entry.key, "default", 1 << 20) == values[KeyOf(op.section, entry.key)],
                      "a key of a write of several keys does not read back");
            QByteArray oneAtATime = before;
            for (const ProfileEntry& entry : op.entries) oneAtATime = ProfileText::WithValue(oneAtATime, op.section, entry.key, entry.value);
            Check(after == oneAtATime, "a write of several keys differs from its keys written one at a time");
            CheckWrite(before, after, op, changed, probes);
            for (const auto& [key, value] : values) written[key] = value;
        } else if (op.kind == 'h') {
            const zentu::SolveEntry entry{"2027-01-04T14:00:00", std::abs(op.section.toInt()) % 100000, 40, 9, zentu::Mover::Player};
            const bool ok = AppendToHistory(store, entry);
            const QByteArray after = ReadFile(path);
            Check(ok || store.ErrorString().contains(QStringLiteral("8 MiB")), "a solve could not be added to the history");
            if (!ok) {
                Check(after == before, "a solve that was not added changed the file");
                continue;
            }
            std::vector<WrittenKey> changed;
            for (int key = 1; key <= zentu::HistoryLimit; ++key) changed.push_back(KeyOf(zentu::Settings::HistorySection, QString::number(key)));
            Operation history = op;
            history.section = zentu::Settings::HistorySection;
            CheckWrite(before, after, history, changed, probes);
            CheckHistory(before, after, zentu::SolveEntryText(entry));
            std::erase_if(written, [](const auto& key) { return key.first.first == "history"; });
        } else if (op.kind == 'd') {
            const bool valid = ProfileText::IsName(op.section);
            const bool ok = store.DeleteSection(op.section);
            const QByteArray after = ReadFile(path);
            Check(ok == valid, valid ? "a delete failed" : "a delete with a bad name was made");
            if (!ok) {
                Check(after == before, "a refused delete changed the file");
                continue;
            }
            CheckDelete(before, after, op, probes);
            const QByteArray lowered = AsciiLower(op.section.toUtf8());
            std::erase_if(written, [&](const auto& entry) { return entry.first.first == lowered; });
        } else {
            const QString value = store.ReadString(op.section, op.key, "default", 1 << 20);
            Check(ReadFile(path) == before, "a read changed the file");
            const std::optional<TProfileView> snapshot = store.Snapshot();
            Check(snapshot && snapshot->ReadString(op.section, op.key, "default", 1 << 20) == value,
                  "a snapshot reads otherwise than a read");
            const auto found = written.find(KeyOf(op.section, op.key));
            if (found != written.end()) Check(value == found->second, "a key does not read what was written");
            std::vector<QByteArray> keys;
            for (const ProfileEntry& entry : ProfileText::Entries(before, op.section)) {
                if (entry.key.contains(QChar::ReplacementCharacter)) continue;  // a name of bytes that are no UTF-8
                Check(ProfileText::Value(before, op.section, entry.key) == entry.value, "an entry of a section reads otherwise than its key");
                keys.push_back(AsciiLower(entry.key.toUtf8()));
            }
            std::sort(keys.begin(), keys.end());
            Check(std::adjacent_find(keys.begin(), keys.end()) == keys.end(), "an entry of a section was given twice");
            // A key with U+FFFD may be the file's own bytes of that character or bytes that are no
            // UTF-8, whose entries are left out above: only other keys are looked for.
            if (!op.key.contains(QChar::ReplacementCharacter))
                Check(ProfileText::Value(before, op.section, op.key).has_value()
                          == std::binary_search(keys.begin(), keys.end(), AsciiLower(op.key.toUtf8())),
                      "a key that reads is missing from its section's entries");
        }
    }
    return 0;
}
