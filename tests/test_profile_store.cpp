// The settings-file store: how hand-edited files read, how edits keep the rest of the file,
// and that no kill, second copy, unreadable or oversized file loses anything.
//
// Some tests re-launch this program as a writer child (see RunWriter) to write the file from
// another process.

#include "platform/profile_store.h"
#include "platform/profile_text.h"

#include <QtTest>

#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr char kWriterFlag[] = "--profile-writer";

// Bytes of a literal, embedded NUL bytes included.
template <qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Junk(qsizetype size, quint32 seed)
{
    QByteArray junk(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(junk.data()), size / 4);
    return junk;
}

// Values of the kill test's writer: their length varies widely, so that a torn write shows.
QString CounterValue(int n) { return QString::number(n) + u':' + QString(n * 7919 % 60000, u'x'); }

bool IsCounterValue(const QString& value)
{
    bool ok = false;
    const int n = value.section(u':', 0, 0).toInt(&ok);
    return ok && n > 0 && value == CounterValue(n);
}

// The writer child. Arguments: file, "counter" (rewrite Run/counter for ever, saying "ready"
// after the first write) or "keys" (write Both/<prefix><i> = v<i> for i below count).
int RunWriter(const QStringList& args)
{
    TProfileStore store(args.value(0));
    if (args.value(1) == u"counter") {
        for (int n = 1;; ++n) {
            if (!store.WriteString(u"Run"_s, u"counter"_s, CounterValue(n)))
                return 1;
            if (n == 1) {
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
            }
        }
    }
    const QString prefix = args.value(2);
    const int count = args.value(3).toInt();
    for (int i = 0; i < count; ++i) {
        if (!store.WriteString(u"Both"_s, prefix + QString::number(i), u"v"_s + QString::number(i)))
            return 1;
        QThread::msleep(1 + i % 3);
    }
    return 0;
}

QStringList WriterArguments(const QStringList& args) { return QStringList{kWriterFlag} + args; }

} // namespace

class TestProfileStore : public QObject {
    Q_OBJECT

private slots:
    void readsHandEditedFiles_data();
    void readsHandEditedFiles();
    void editsKeepEveryOtherLine_data();
    void editsKeepEveryOtherLine();
    void writtenValuesReadBackExactly_data();
    void writtenValuesReadBackExactly();
    void namesThatWouldBreakTheFileAreRefused_data();
    void namesThatWouldBreakTheFileAreRefused();
    void writeCreatesFileAndDirectory();
    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void damagedFileCostsBoundedWork_data();
    void damagedFileCostsBoundedWork();
    void storesTakingTurnsSeeEachOthersChanges();
    void changeWaitsForAnotherCopysLock();
    void emptyLockLeftByKilledCopyIsTakenOver();
    void twoProcessesWritingAtOnceLoseNothing();
    void killedWriterLeavesOldOrNewFile();
    void gameFileLivesInConfigLocation();
};

// Each row: the file, what is asked for, and what the classic functions give back.
void TestProfileStore::readsHandEditedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* tag, const QByteArray& file, const QString& key,
                        const QString& expected, int maxLength = 100, const QString& dflt = u"dflt"_s) {
        QTest::newRow(tag) << file << u"S"_s << key << dflt << maxLength << expected;
    };
    row("plain value", "[S]\r\nk=v\r\n", u"k"_s, u"v"_s);
    QTest::newRow("names ignore case") << QByteArray("[saVED]\r\nPosition=ABC\r\n") << u"Saved"_s
                                       << u"position"_s << u"d"_s << 30 << u"ABC"_s;
    row("blanks around key, = and value", "[S]\r\n  k \t=  v w \t\r\n", u"k"_s, u"v w"_s);
    row("blanks before and inside brackets", " \t[ S\t]\r\nk=v\r\n", u"k"_s, u"v"_s);
    row("text after header's bracket ignored", "[S] ; records\r\nk=v\r\n", u"k"_s, u"v"_s);
    row("header without closing bracket", "[S\r\nk=v\r\n", u"k"_s, u"v"_s);
    row("double quotes removed", "[S]\nk=\" a b \"\n", u"k"_s, u" a b "_s);
    row("single quotes removed", "[S]\nk=' a '\n", u"k"_s, u" a "_s);
    row("blanks outside quotes dropped", "[S]\nk=   \"x\"  \n", u"k"_s, u"x"_s);
    row("doubled quotes keep one pair", "[S]\nk=\"\"a\"\"\n", u"k"_s, u"\"a\""_s);
    row("mismatched quotes kept", "[S]\nk=\"a'\n", u"k"_s, u"\"a'"_s);
    row("lone quote kept", "[S]\nk=\"\n", u"k"_s, u"\""_s);
    row("quotes inside value kept", "[S]\nk=a \"b\" c\n", u"k"_s, u"a \"b\" c"_s);
    row("empty quotes give empty", "[S]\nk=\"\"\n", u"k"_s, u""_s);
    row("comment lines are not entries", "[S]\r\n;k=old\r\n  ; k=older\r\nk=v\r\n", u"k"_s, u"v"_s);
    row("commented-out key is missing", "[S]\r\n;k=v\r\n", u"k"_s, u"dflt"_s);
    row("no comment after a value", "[S]\r\nk=12 ; note\r\n", u"k"_s, u"12 ; note"_s);
    row("value keeps later = signs", "[S]\r\nk==a=b\r\n", u"k"_s, u"=a=b"_s);
    row("blank lines and lines without =", "\r\n[S]\r\n\r\njunk line\r\nk\r\n\r\nk=v\r\n", u"k"_s, u"v"_s);
    row("key without = is missing", "[S]\r\nk\r\n", u"k"_s, u"dflt"_s);
    row("entries before any section belong to none", "k=v\r\n[S]\r\n", u"k"_s, u"dflt"_s);
    row("key of another section", "[T]\r\nk=v\r\n[S]\r\nj=w\r\n", u"k"_s, u"dflt"_s);
    row("first of duplicate keys", "[S]\r\nk=first\r\nK=second\r\n", u"k"_s, u"first"_s);
    row("first of duplicate sections", "[S]\r\nk=first\r\n[T]\r\n[s]\r\nk=second\r\n", u"k"_s, u"first"_s);
    row("later duplicate section not read", "[S]\r\nk=first\r\n[s]\r\nj=only\r\n", u"j"_s, u"dflt"_s);
    row("LF line ends", "[S]\nj=1\nk=v\n", u"k"_s, u"v"_s);
    row("CR line ends", "[S]\rj=1\rk=v\r", u"k"_s, u"v"_s);
    row("mixed line ends", "[T]\r\nk=1\n[S]\rj=2\r\r\nk=v\n\r", u"k"_s, u"v"_s);
    row("last line without line end", "[S]\r\nk=v", u"k"_s, u"v"_s);
    row("empty value is not missing", "[S]\r\nk=\r\n", u"k"_s, u""_s);
    row("blanks-only value is empty", "[S]\r\nk= \t \r\n", u"k"_s, u""_s);
    row("missing key", "[S]\r\nj=v\r\n", u"k"_s, u"dflt"_s);
    row("missing section", "[T]\r\nk=v\r\n", u"k"_s, u"dflt"_s);
    row("empty file", "", u"k"_s, u"dflt"_s);
    row("default loses trailing blanks only", "", u"k"_s, u" ab"_s, 100, u" ab \t "_s);
    row("value cut to maxLength", "[S]\r\nk=abcdef\r\n", u"k"_s, u"abc"_s, 3);
    row("value of exactly maxLength kept", "[S]\r\nk=abcdef\r\n", u"k"_s, u"abcdef"_s, 6);
    row("value cut after quotes removed", "[S]\r\nk=\"abcdef\"\r\n", u"k"_s, u"ab"_s, 2);
    row("default cut to maxLength", "", u"k"_s, u"ab"_s, 2, u"abcdef"_s);
    row("maxLength 0 gives empty", "[S]\r\nk=v\r\n", u"k"_s, u""_s, 0);
    row("negative maxLength gives empty", "", u"k"_s, u""_s, -1);
    row("maxLength counts characters, not bytes", "[S]\r\nk=\xc3\xa4\xc3\xb6\xc3\xbc\xe2\x82\xac!\r\n",
        u"k"_s, u"äöü€"_s, 4);
    row("cut keeps surrogate pairs whole", "[S]\r\nk=\xf0\x9f\x98\x80\xf0\x9f\x98\x80\r\n", u"k"_s,
        u"\U0001F600"_s, 1);
    row("NUL ends a value", Bytes("[S]\r\nk=ab\0cd\r\n"), u"k"_s, u"ab"_s);
    row("binary lines match nothing",
        Bytes("\0\xff\xfe[junk\x01\r\n[S]\r\n\0\0=\0\r\nk=v\r\n\xff\xff"), u"k"_s, u"v"_s);
    row("invalid UTF-8 in a value", "[S]\r\nk=a\xff" "b\r\n", u"k"_s, u"a\uFFFDb"_s);
    row("byte order mark skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", u"k"_s, u"v"_s);
    row("overlong line matches nothing", QByteArray(1 << 20, 'x') + "\n[S]\nk=v\n", u"k"_s, u"v"_s);
    row("overlong value cut", "[S]\nk=" + QByteArray(1 << 20, 'y'), u"k"_s, QString(30, u'y'), 30);
}

void TestProfileStore::readsHandEditedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    QVERIFY(Put(path, file));
    QCOMPARE(TProfileStore(path).ReadString(section, key, defaultValue, maxLength), expected);
}

// Each row: the file before, one write ("write") or section deletion ("delete"), the file after.
void TestProfileStore::editsKeepEveryOtherLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const auto write = [](const char* tag, const QByteArray& before, const QString& value,
                          const QByteArray& after) {
        QTest::newRow(tag) << before << u"write"_s << u"S"_s << u"k"_s << value << after;
    };
    const auto erase = [](const char* tag, const QByteArray& before, const QByteArray& after) {
        QTest::newRow(tag) << before << u"delete"_s << u"S"_s << QString() << QString() << after;
    };

    write("new section at end of file", "; top\r\n[T]\r\nx=1\r\n", u"v"_s,
          "; top\r\n[T]\r\nx=1\r\n[S]\r\nk=v\r\n");
    write("new section after last line without line end", "[T]\r\nx=1", u"v"_s,
          "[T]\r\nx=1\r\n[S]\r\nk=v\r\n");
    write("new section in empty file", "", u"v"_s, "[S]\r\nk=v\r\n");
    write("key rewritten in place", "; c\r\n[S]\r\na=1\r\nk=old\r\nb=2\r\n[U]\r\nz=9\r\n", u"new"_s,
          "; c\r\n[S]\r\na=1\r\nk=new\r\nb=2\r\n[U]\r\nz=9\r\n");
    write("key keeps its spelling and blanks", "[S]\r\n  K \t= old  \r\n", u"new"_s,
          "[S]\r\n  K \t= new\r\n");
    write("rewritten line keeps its LF", "[S]\nk=old\n[T]\n", u"new"_s, "[S]\nk=new\n[T]\n");
    write("rewritten line keeps its CR", "[S]\rk=old\r", u"new"_s, "[S]\rk=new\r");
    write("rewritten last line stays without line end", "[S]\r\nk=old", u"new"_s, "[S]\r\nk=new");
    write("empty value rewritten", "[S]\r\nk=\r\n", u"v"_s, "[S]\r\nk=v\r\n");
    write("new key after last entry, before blank lines and comments",
          "[S]\r\na=1\r\n; about b\r\nb=2\r\n\r\n; records\r\n[T]\r\nx=1\r\n", u"v"_s,
          "[S]\r\na=1\r\n; about b\r\nb=2\r\nk=v\r\n\r\n; records\r\n[T]\r\nx=1\r\n");
    write("new key in empty section", "[S]\r\n\r\n[T]\r\n", u"v"_s, "[S]\r\nk=v\r\n\r\n[T]\r\n");
    write("new key after header without line end", "[T]\r\nx=1\r\n[S]", u"v"_s,
          "[T]\r\nx=1\r\n[S]\r\nk=v\r\n");
    write("new key after last entry without line end", "[S]\r\na=1", u"v"_s, "[S]\r\na=1\r\nk=v\r\n");
    write("new line ends with CR LF in an LF file", "[S]\na=1\n", u"v"_s, "[S]\na=1\nk=v\r\n");
    write("first of duplicate keys rewritten", "[S]\r\nk=1\r\nk=2\r\n", u"v"_s, "[S]\r\nk=v\r\nk=2\r\n");
    write("new key goes to first of duplicate sections", "[S]\r\na=1\r\n[T]\r\n[S]\r\nb=2\r\n", u"v"_s,
          "[S]\r\na=1\r\nk=v\r\n[T]\r\n[S]\r\nb=2\r\n");
    write("names match without regard to case", "[s]\r\nK=old\r\n", u"new"_s, "[s]\r\nK=new\r\n");
    write("commented-out key left alone", "[T]\r\n[S]\r\na=1\r\n;k=old\r\n", u"v"_s,
          "[T]\r\n[S]\r\na=1\r\nk=v\r\n;k=old\r\n");
    write("entry before any section left alone", "k=old\r\n[S]\r\n", u"v"_s, "k=old\r\n[S]\r\nk=v\r\n");
    write("line breaks and NUL become blanks", "", u"a\r\nb\nc\rd"_s + QChar(u'\0') + u"e"_s,
          "[S]\r\nk=a  b c d e\r\n");
    write("value with end blanks quoted", "", u" a "_s, "[S]\r\nk=\" a \"\r\n");
    write("value wrapped in quotes quoted again", "", u"\"a\""_s, "[S]\r\nk=\"\"a\"\"\r\n");
    write("value wrapped in single quotes quoted", "", u"'a'"_s, "[S]\r\nk=\"'a'\"\r\n");
    write("quote inside a value left as it is", "", u"a\"b"_s, "[S]\r\nk=a\"b\r\n");
    write("binary bytes elsewhere kept",
          Bytes("\xff\xfe\0junk\r\n[S]\r\nk=old\r\n\0\x01\x02\r\n[T]\r\nbad=\xc3\x28\r\n"), u"new"_s,
          Bytes("\xff\xfe\0junk\r\n[S]\r\nk=new\r\n\0\x01\x02\r\n[T]\r\nbad=\xc3\x28\r\n"));
    write("byte order mark kept", "\xEF\xBB\xBF[S]\r\nk=old\r\n", u"new"_s, "\xEF\xBB\xBF[S]\r\nk=new\r\n");

    erase("delete removes header and entries only", "; top\r\n[S]\r\na=1\r\n\r\nb=2\r\n[T]\r\nx=1\r\n",
          "; top\r\n[T]\r\nx=1\r\n");
    erase("delete keeps comment lines", "[S]\r\na=1\r\n; Hall of Fame\r\n[T]\r\nx=1\r\n",
          "; Hall of Fame\r\n[T]\r\nx=1\r\n");
    erase("delete removes every section of the name", "[S]\r\na=1\r\n[T]\r\nx=1\r\n[s]\r\nb=2\r\n",
          "[T]\r\nx=1\r\n");
    erase("delete last section without line end", "[T]\r\nx=1\r\n[S]\r\na=1", "[T]\r\nx=1\r\n");
    erase("delete of missing section changes nothing", "[T]\r\nx=1", "[T]\r\nx=1");
    erase("delete keeps other bytes", Bytes("k=0\r\n\xff\0\r\n[S]\r\na=1\r\n[T]\r\n\0x\n"),
          Bytes("k=0\r\n\xff\0\r\n[T]\r\n\0x\n"));
    erase("delete keeps byte order mark", "\xEF\xBB\xBF[S]\r\na=1\r\n[T]\r\n", "\xEF\xBB\xBF[T]\r\n");
}

void TestProfileStore::editsKeepEveryOtherLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, operation);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QVERIFY(operation == u"write" ? store.WriteString(section, key, value) : store.DeleteSection(section));
    QCOMPARE(Contents(path), after);
}

// A value goes through the writer's quoting and the reader's unquoting, both for a new entry
// and for an existing one written by hand with blanks around "=".
void TestProfileStore::writtenValuesReadBackExactly_data()
{
    QTest::addColumn<QString>("value");
    for (const QString& value : {u""_s, u"plain"_s, u" leading"_s, u"trailing "_s, u"  "_s,
                                 u"\ttab"_s, u"\"quoted\""_s, u"'single'"_s, u"\""_s, u"'"_s,
                                 u"\"half"_s, u"half'"_s, u"\" both \""_s, u"a=b;c"_s,
                                 u"[not a section]"_s, u"; not a comment"_s, u"ÄÖÜ € \U0001F600"_s})
        QTest::newRow(qPrintable(u'<' + value + u'>')) << value;
}

void TestProfileStore::writtenValuesReadBackExactly()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    QVERIFY(Put(path, "[S]\r\nold = x\r\n"));
    TProfileStore store(path);
    QVERIFY(store.WriteString(u"S"_s, u"new"_s, value));
    QVERIFY(store.WriteString(u"S"_s, u"old"_s, value));
    QCOMPARE(store.ReadString(u"S"_s, u"new"_s, u"dflt"_s, 1000), value);
    QCOMPARE(store.ReadString(u"S"_s, u"old"_s, u"dflt"_s, 1000), value);
}

// A name that would make a header or entry mean something else is refused and the file kept.
void TestProfileStore::namesThatWouldBreakTheFileAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    const QString nul(QChar(u'\0'));
    QTest::newRow("empty section") << u""_s << u"k"_s << false;
    QTest::newRow("section with ]") << u"a]b"_s << u"k"_s << false;
    QTest::newRow("section with =") << u"a=b"_s << u"k"_s << false;
    QTest::newRow("section with LF") << u"a\nb"_s << u"k"_s << false;
    QTest::newRow("section with CR") << u"a\rb"_s << u"k"_s << false;
    QTest::newRow("section with NUL") << u"a"_s + nul << u"k"_s << false;
    QTest::newRow("section with leading blank") << u" S"_s << u"k"_s << false;
    QTest::newRow("section with trailing tab") << u"S\t"_s << u"k"_s << false;
    QTest::newRow("empty key") << u"S"_s << u""_s << false;
    QTest::newRow("key with =") << u"S"_s << u"k=x"_s << false;
    QTest::newRow("key with ]") << u"S"_s << u"k]"_s << false;
    QTest::newRow("key with line break") << u"S"_s << u"k\r\nx"_s << false;
    QTest::newRow("key with NUL") << u"S"_s << nul + u"k"_s << false;
    QTest::newRow("key with trailing blank") << u"S"_s << u"k "_s << false;
    QTest::newRow("key starting with ;") << u"S"_s << u";k"_s << false;
    QTest::newRow("key starting with [") << u"S"_s << u"[k"_s << false;
    QTest::newRow("inner blanks and marks are fine") << u"Hall [of Fame"_s << u"a;b c"_s << true;
}

void TestProfileStore::namesThatWouldBreakTheFileAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    const QByteArray before = "[S]\r\nk=v\r\n";
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QCOMPARE(store.WriteString(section, key, u"x"_s), accepted);
    if (accepted) {
        QCOMPARE(store.ReadString(section, key, u""_s, 10), u"x"_s);
        return;
    }
    if (ProfileText::IsName(key))
        QVERIFY(!store.DeleteSection(section));
    QCOMPARE(Contents(path), before);
}

// Guards against failing on a fresh machine, creating files on reads, and leaving the lock.
void TestProfileStore::writeCreatesFileAndDirectory()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a/b/zentu.ini"_s);
    TProfileStore store(path);
    QCOMPARE(store.FilePath(), path);
    QCOMPARE(store.ReadString(u"S"_s, u"k"_s, u"d"_s, 10), u"d"_s);
    QVERIFY(store.DeleteSection(u"S"_s));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(store.WriteString(u"S"_s, u"k"_s, u"v"_s));
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
    QCOMPARE(QDir(dir.filePath(u"a/b"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"zentu.ini"_s});
}

void TestProfileStore::unreadableFileIsNeverReplaced_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("directory in the file's place") << true;
    QTest::newRow("file without read permission") << false;
}

void TestProfileStore::unreadableFileIsNeverReplaced()
{
    QFETCH(bool, directory);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    const QByteArray secret = "[S]\r\nk=secret\r\n";
    if (directory) {
        QVERIFY(QDir().mkpath(path));
        QVERIFY(Put(path + u"/inside"_s, secret));
    } else {
        if (geteuid() == 0)
            QSKIP("permissions do not stop root from reading; the directory case covers it");
        QVERIFY(Put(path, secret));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    TProfileStore store(path);
    QCOMPARE(store.ReadString(u"S"_s, u"k"_s, u"d"_s, 30), u"d"_s);
    QVERIFY(!store.WriteString(u"S"_s, u"k"_s, u"new"_s));
    QVERIFY(!store.DeleteSection(u"S"_s));
    if (directory) {
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(Contents(path + u"/inside"_s), secret);
    } else {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(Contents(path), secret);
    }
}

// A huge file is refused unread (defaults, no write); a damaged one under the size cap gives
// its readable lines and a write keeps every other byte.
void TestProfileStore::damagedFileCostsBoundedWork_data()
{
    QTest::addColumn<qsizetype>("junkSize");
    QTest::addColumn<bool>("refused");
    QTest::newRow("50 MB") << qsizetype(50'000'000) << true;
    QTest::newRow("7 MB") << qsizetype(7'000'000) << false;
}

void TestProfileStore::damagedFileCostsBoundedWork()
{
    QFETCH(qsizetype, junkSize);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    const QByteArray junk = Junk(junkSize, 7);
    const QByteArray before = junk + "\r\n[Zentu]\r\nk=v\r\n";
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QCOMPARE(store.ReadString(u"Zentu"_s, u"k"_s, u"d"_s, 30), refused ? u"d"_s : u"v"_s);
    QCOMPARE(store.WriteString(u"Zentu"_s, u"k"_s, u"new"_s), !refused);
    QCOMPARE(store.DeleteSection(u"Other"_s), !refused);
    const QByteArray after = Contents(path);
    QCOMPARE(after.size(), refused ? before.size() : before.size() + 2);
    QVERIFY(after == (refused ? before : junk + "\r\n[Zentu]\r\nk=new\r\n"));
}

// Guards against caching the file between operations: a change by another store or by hand
// in between is kept.
void TestProfileStore::storesTakingTurnsSeeEachOthersChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    TProfileStore first(path);
    TProfileStore second(path);
    QVERIFY(first.WriteString(u"S"_s, u"a"_s, u"1"_s));
    QVERIFY(second.WriteString(u"S"_s, u"b"_s, u"2"_s));
    QCOMPARE(first.ReadString(u"S"_s, u"b"_s, u""_s, 10), u"2"_s);
    QVERIFY(Put(path, Contents(path) + "; player's note\r\n[Mine]\r\nx=1\r\n"));
    QVERIFY(first.WriteString(u"T"_s, u"c"_s, u"3"_s));
    QVERIFY(second.WriteString(u"S"_s, u"a"_s, u"4"_s));
    QCOMPARE(Contents(path), QByteArray("[S]\r\na=4\r\nb=2\r\n; player's note\r\n[Mine]\r\nx=1\r\n"
                                        "[T]\r\nc=3\r\n"));
    QVERIFY(first.DeleteSection(u"T"_s));
    QCOMPARE(Contents(path), QByteArray("[S]\r\na=4\r\nb=2\r\n; player's note\r\n[Mine]\r\nx=1\r\n"));
}

// Guards against writing without the lock: a change waits for another copy's change to end
// and builds on the file as that copy left it.
void TestProfileStore::changeWaitsForAnotherCopysLock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    QVERIFY(Put(path, "[S]\r\nk=v\r\n"));
    QLockFile otherCopy(path + u".lock"_s);
    QVERIFY(otherCopy.tryLock(0));
    const std::unique_ptr<QThread> other(QThread::create([&] {
        QThread::msleep(300);
        Put(path, "[S]\r\nk=v\r\nother=1\r\n");
        otherCopy.unlock();
    }));
    other->start();
    const bool written = TProfileStore(path).WriteString(u"S"_s, u"mine"_s, u"2"_s);
    other->wait();
    QVERIFY(written);
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\nother=1\r\nmine=2\r\n"));
}

// Guards against a copy killed while taking the lock, which leaves it empty, blocking every
// later change.
void TestProfileStore::emptyLockLeftByKilledCopyIsTakenOver()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    QVERIFY(Put(path + u".lock"_s, ""));
    QVERIFY(TProfileStore(path).WriteString(u"S"_s, u"k"_s, u"v"_s));
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
    QVERIFY(!QFileInfo::exists(path + u".lock"_s));
}

// Guards against lost updates: two processes write different keys at the same time.
void TestProfileStore::twoProcessesWritingAtOnceLoseNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    const QByteArray fixture = "; mine\r\n[Unknown]\r\nx=1\r\n";
    QVERIFY(Put(path, fixture));
    constexpr int kCount = 60;
    QProcess a;
    QProcess b;
    a.start(QCoreApplication::applicationFilePath(),
            WriterArguments({path, u"keys"_s, u"a"_s, QString::number(kCount)}));
    b.start(QCoreApplication::applicationFilePath(),
            WriterArguments({path, u"keys"_s, u"b"_s, QString::number(kCount)}));
    QVERIFY(a.waitForFinished(120'000));
    QVERIFY(b.waitForFinished(120'000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    TProfileStore store(path);
    for (int i = 0; i < kCount; ++i) {
        const QString expected = u"v"_s + QString::number(i);
        QCOMPARE(store.ReadString(u"Both"_s, u"a"_s + QString::number(i), u""_s, 10), expected);
        QCOMPARE(store.ReadString(u"Both"_s, u"b"_s + QString::number(i), u""_s, 10), expected);
    }
    QVERIFY(Contents(path).startsWith(fixture));
}

// Guards against torn or partial files: a writer killed at random moments leaves either the
// old or the new complete file, with every unrelated line intact, and no lock in the way.
void TestProfileStore::killedWriterLeavesOldOrNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zentu.ini"_s);
    const QByteArray fixture = Bytes("; Zentu\r\n[Fastest]\r\nname=Ann\r\n\r\n[Run]\r\ncounter = start\r\n"
                                     "[Unknown]\r\nbinary=\xff\0\x01\r\n; end");
    QVERIFY(Put(path, fixture));
    int mostWrites = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), WriterArguments({path, u"counter"_s}));
        QVERIFY2(writer.waitForReadyRead(30'000),
                 qPrintable(u"round %1, exit code %2: "_s.arg(round).arg(writer.exitCode())
                            + QString::fromLocal8Bit(writer.readAllStandardError())));
        QThread::msleep(QRandomGenerator::global()->bounded(5, 40));
        writer.kill();
        QVERIFY(writer.waitForFinished(30'000));

        const QString value = TProfileStore(path).ReadString(u"Run"_s, u"counter"_s, u""_s, 100'000);
        QVERIFY2(IsCounterValue(value), qPrintable(value.left(40)));
        QCOMPARE(Contents(path), ProfileText::WithValue(fixture, u"Run"_s, u"counter"_s, value));
        mostWrites = std::max(mostWrites, value.section(u':', 0, 0).toInt());
    }
    QVERIFY(mostWrites > 1); // the kills did land in the middle of rewriting
}

// Guards against a fixed path: the game's file follows XDG_CONFIG_HOME at every call.
void TestProfileStore::gameFileLivesInConfigLocation()
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir first;
    QTemporaryDir second;
    const QString firstHome = first.filePath(u"config"_s);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(firstHome));
    QCOMPARE(TProfileStore::DefaultPath(), firstHome + u"/zentu.ini"_s);
    QVERIFY(WriteSetting(u"Saved"_s, u"time"_s, u"1234"_s));
    QVERIFY(WriteSetting(u"temp"_s, u"temp"_s, u"ABC"_s));
    QCOMPARE(ReadSetting(u"saved"_s, u"TIME"_s, u""_s, 30), u"1234"_s);
    QVERIFY(DeleteSettingsSection(u"Saved"_s));
    QCOMPARE(Contents(firstHome + u"/zentu.ini"_s), QByteArray("[temp]\r\ntemp=ABC\r\n"));

    qputenv("XDG_CONFIG_HOME", QFile::encodeName(second.path()));
    QCOMPARE(ReadSetting(u"temp"_s, u"temp"_s, u"none"_s, 30), u"none"_s);
    qputenv("XDG_CONFIG_HOME", saved);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kWriterFlag) == 0)
        return RunWriter(app.arguments().mid(2));
    TestProfileStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_profile_store.moc"
