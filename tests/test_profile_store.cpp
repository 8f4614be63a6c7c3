// The settings-file store: how hand-edited files read, how edits keep the rest of the file,
// and that no kill, second copy, full disk, broken lock, unreadable or oversized file loses
// anything.
//
// Some tests re-launch this program as a writer child (see RunWriter) to write the file from
// another process.

#include "settings/profile_store.h"
#include "settings/profile_text.h"
#include "small_disk.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>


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

void SayReady()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

// Prints the store's reason for the parent to check.
void SayWhy(const TProfileStore& store)
{
    std::fputs(qPrintable(store.ErrorString()), stdout);
    std::fflush(stdout);
}

// The writer child. Arguments: file, then optionally "as-nobody" to give up root first, then
// - "counter": rewrite Run/counter and Run/copy, in one change, for ever, saying "ready" after
//   the first write;
// - "keys": write Both/<prefix><i> = v<i> for i below count;
// - "hold-lock" [ms]: in the middle of a change, as a copy is during a Save, say "ready" and wait
//   ms milliseconds (or to be killed), then end the change setting Held/other=1;
// - "write": write S/k=v once, printing the reason when it fails;
// - "unprivileged": as the unprivileged user "nobody", exit 0 when the file reads as empty and
//   every change to it fails, printing the reason of the last;
// - "unprivileged-write": as "nobody", exit 0 when the file reads and a change fails, printing
//   the reason;
// - "size-limit": under a size limit for files of 16 KiB, exit 0 when a change that would
//   pass it fails, printing the reason.
// Becomes the unprivileged user "nobody" for good: root's supplementary groups go first (a
// login shell's root keeps group 0 among them, which would still open the test's folders).
bool DropToNobody()
{
    constexpr uid_t kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

int RunWriter(QStringList args)
{
    if (args.value(1) == u"as-nobody") {
        if (!DropToNobody())
            return 2;
        args.removeAt(1);
    }
    TProfileStore store(args.value(0));
    if (args.value(1) == u"counter") {
        for (int n = 1;; ++n) {
            if (!store.WriteStrings(QStringLiteral("Run"), {{QStringLiteral("counter"), CounterValue(n)},
                                                            {QStringLiteral("copy"), CounterValue(n)}}))
                return 1;
            if (n == 1)
                SayReady();
        }
    }
    if (args.value(1) == u"hold-lock") {
        const int holdMs = args.size() > 2 ? args.value(2).toInt() : 60'000;
        return store.UpdateSection(QStringLiteral("Held"), [&](const TProfileView&) {
            SayReady();
            QThread::msleep(holdMs);
            return QList<ProfileEntry>{{QStringLiteral("other"), QStringLiteral("1")}};
        }) ? 0 : 1;
    }
    if (args.value(1) == u"write") {
        const bool written = store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        SayWhy(store);
        return written ? 0 : 1;
    }
    if (args.value(1) == u"unprivileged") {
        if (!DropToNobody())
            return 2;
        const bool refused = store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"), 30) == u"d"
                             && !store.Snapshot()
                             && !store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"))
                             && !store.DeleteSection(QStringLiteral("S"));
        SayWhy(store);
        return refused ? 0 : 1;
    }
    if (args.value(1) == u"unprivileged-write") {
        if (!DropToNobody())
            return 2;
        const bool refused = store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString(), 30) == u"old"
                             && !store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"));
        SayWhy(store);
        return refused ? 0 : 1;
    }
    if (args.value(1) == u"size-limit") {
        const rlimit limit{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        const bool refused = !store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString(40'000, u'x'));
        SayWhy(store);
        return refused ? 0 : 1;
    }
    const QString prefix = args.value(2);
    const int count = args.value(3).toInt();
    for (int i = 0; i < count; ++i) {
        if (!store.WriteString(QStringLiteral("Both"), prefix + QString::number(i), QStringLiteral("v") + QString::number(i)))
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
    void onePassEditsAndReadsAgreeWithOneKeyAtATime_data();
    void onePassEditsAndReadsAgreeWithOneKeyAtATime();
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
    void changeWaitsForAnotherCopysLock_data();
    void changeWaitsForAnotherCopysLock();
    void lockOfADeadCopyIsTakenOverAtOnce_data();
    void lockOfADeadCopyIsTakenOverAtOnce();
    void lockOfAnotherUser_data();
    void lockOfAnotherUser();
    void lockThatCanNeverBeTakenFailsAtOnce_data();
    void lockThatCanNeverBeTakenFailsAtOnce();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void refusedChangesTellTheSystemsReason_data();
    void refusedChangesTellTheSystemsReason();
    void snapshotTellsWhyTheFileCannotBeRead_data();
    void snapshotTellsWhyTheFileCannotBeRead();
    void snapshotHoldsOneChange();
    void changeThatWouldPassTheSizeLimitIsRefused_data();
    void changeThatWouldPassTheSizeLimitIsRefused();
    void leftoverTemporaryFilesAreRemovedNeverRead();
    void updateDecidesOnTheFileUnderTheLock();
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
                        const QString& expected, int maxLength = 100, const QString& dflt = QStringLiteral("dflt")) {
        QTest::newRow(tag) << file << QStringLiteral("S") << key << dflt << maxLength << expected;
    };
    row("plain value", "[S]\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    QTest::newRow("names ignore case") << QByteArray("[saVED]\r\nPosition=ABC\r\n") << QStringLiteral("Saved")
                                       << QStringLiteral("position") << QStringLiteral("d") << 30 << QStringLiteral("ABC");
    row("blanks around key, = and value", "[S]\r\n  k \t=  v w \t\r\n", QStringLiteral("k"), QStringLiteral("v w"));
    row("blanks before and inside brackets", " \t[ S\t]\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    row("text after header's bracket ignored", "[S] ; records\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    row("header without closing bracket", "[S\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    row("double quotes removed", "[S]\nk=\" a b \"\n", QStringLiteral("k"), QStringLiteral(" a b "));
    row("single quotes removed", "[S]\nk=' a '\n", QStringLiteral("k"), QStringLiteral(" a "));
    row("blanks outside quotes dropped", "[S]\nk=   \"x\"  \n", QStringLiteral("k"), QStringLiteral("x"));
    row("doubled quotes keep one pair", "[S]\nk=\"\"a\"\"\n", QStringLiteral("k"), QStringLiteral("\"a\""));
    row("mismatched quotes kept", "[S]\nk=\"a'\n", QStringLiteral("k"), QStringLiteral("\"a'"));
    row("lone quote kept", "[S]\nk=\"\n", QStringLiteral("k"), QStringLiteral("\""));
    row("quotes inside value kept", "[S]\nk=a \"b\" c\n", QStringLiteral("k"), QStringLiteral("a \"b\" c"));
    row("empty quotes give empty", "[S]\nk=\"\"\n", QStringLiteral("k"), QStringLiteral(""));
    row("comment lines are not entries", "[S]\r\n;k=old\r\n  ; k=older\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    row("commented-out key is missing", "[S]\r\n;k=v\r\n", QStringLiteral("k"), QStringLiteral("dflt"));
    row("no comment after a value", "[S]\r\nk=12 ; note\r\n", QStringLiteral("k"), QStringLiteral("12 ; note"));
    row("value keeps later = signs", "[S]\r\nk==a=b\r\n", QStringLiteral("k"), QStringLiteral("=a=b"));
    row("blank lines and lines without =", "\r\n[S]\r\n\r\njunk line\r\nk\r\n\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    row("key without = is missing", "[S]\r\nk\r\n", QStringLiteral("k"), QStringLiteral("dflt"));
    row("entries before any section belong to none", "k=v\r\n[S]\r\n", QStringLiteral("k"), QStringLiteral("dflt"));
    row("key of another section", "[T]\r\nk=v\r\n[S]\r\nj=w\r\n", QStringLiteral("k"), QStringLiteral("dflt"));
    row("first of duplicate keys", "[S]\r\nk=first\r\nK=second\r\n", QStringLiteral("k"), QStringLiteral("first"));
    row("first of duplicate sections", "[S]\r\nk=first\r\n[T]\r\n[s]\r\nk=second\r\n", QStringLiteral("k"), QStringLiteral("first"));
    row("later duplicate section not read", "[S]\r\nk=first\r\n[s]\r\nj=only\r\n", QStringLiteral("j"), QStringLiteral("dflt"));
    row("LF line ends", "[S]\nj=1\nk=v\n", QStringLiteral("k"), QStringLiteral("v"));
    row("CR line ends", "[S]\rj=1\rk=v\r", QStringLiteral("k"), QStringLiteral("v"));
    row("mixed line ends", "[T]\r\nk=1\n[S]\rj=2\r\r\nk=v\n\r", QStringLiteral("k"), QStringLiteral("v"));
    row("last line without line end", "[S]\r\nk=v", QStringLiteral("k"), QStringLiteral("v"));
    row("empty value is not missing", "[S]\r\nk=\r\n", QStringLiteral("k"), QStringLiteral(""));
    row("blanks-only value is empty", "[S]\r\nk= \t \r\n", QStringLiteral("k"), QStringLiteral(""));
    row("missing key", "[S]\r\nj=v\r\n", QStringLiteral("k"), QStringLiteral("dflt"));
    row("missing section", "[T]\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("dflt"));
    row("empty file", "", QStringLiteral("k"), QStringLiteral("dflt"));
    row("default loses trailing blanks only", "", QStringLiteral("k"), QStringLiteral(" ab"), 100, QStringLiteral(" ab \t "));
    row("value cut to maxLength", "[S]\r\nk=abcdef\r\n", QStringLiteral("k"), QStringLiteral("abc"), 3);
    row("value of exactly maxLength kept", "[S]\r\nk=abcdef\r\n", QStringLiteral("k"), QStringLiteral("abcdef"), 6);
    row("value cut after quotes removed", "[S]\r\nk=\"abcdef\"\r\n", QStringLiteral("k"), QStringLiteral("ab"), 2);
    row("default cut to maxLength", "", QStringLiteral("k"), QStringLiteral("ab"), 2, QStringLiteral("abcdef"));
    row("maxLength 0 gives empty", "[S]\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral(""), 0);
    row("negative maxLength gives empty", "", QStringLiteral("k"), QStringLiteral(""), -1);
    row("maxLength counts characters, not bytes", "[S]\r\nk=\xc3\xa4\xc3\xb6\xc3\xbc\xe2\x82\xac!\r\n",
        QStringLiteral("k"), QStringLiteral("äöü€"), 4);
    row("cut keeps surrogate pairs whole", "[S]\r\nk=\xf0\x9f\x98\x80\xf0\x9f\x98\x80\r\n", QStringLiteral("k"),
        QStringLiteral("\U0001F600"), 1);
    row("NUL ends a value", Bytes("[S]\r\nk=ab\0cd\r\n"), QStringLiteral("k"), QStringLiteral("ab"));
    row("binary lines match nothing",
        Bytes("\0\xff\xfe[junk\x01\r\n[S]\r\n\0\0=\0\r\nk=v\r\n\xff\xff"), QStringLiteral("k"), QStringLiteral("v"));
    row("invalid UTF-8 in a value", "[S]\r\nk=a\xff" "b\r\n", QStringLiteral("k"), QStringLiteral("a\uFFFDb"));
    row("byte order mark skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", QStringLiteral("k"), QStringLiteral("v"));
    row("overlong line matches nothing", QByteArray(1 << 20, 'x') + "\n[S]\nk=v\n", QStringLiteral("k"), QStringLiteral("v"));
    row("overlong value cut", "[S]\nk=" + QByteArray(1 << 20, 'y'), QStringLiteral("k"), QString(30, u'y'), 30);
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
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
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
        QTest::newRow(tag) << before << QStringLiteral("write") << QStringLiteral("S") << QStringLiteral("k") << value << after;
    };
    const auto erase = [](const char* tag, const QByteArray& before, const QByteArray& after) {
        QTest::newRow(tag) << before << QStringLiteral("delete") << QStringLiteral("S") << QString() << QString() << after;
    };

    write("new section at end of file", "; top\r\n[T]\r\nx=1\r\n", QStringLiteral("v"),
          "; top\r\n[T]\r\nx=1\r\n[S]\r\nk=v\r\n");
    write("new section after last line without line end", "[T]\r\nx=1", QStringLiteral("v"),
          "[T]\r\nx=1\r\n[S]\r\nk=v\r\n");
    write("new section in empty file", "", QStringLiteral("v"), "[S]\r\nk=v\r\n");
    write("key rewritten in place", "; c\r\n[S]\r\na=1\r\nk=old\r\nb=2\r\n[U]\r\nz=9\r\n", QStringLiteral("new"),
          "; c\r\n[S]\r\na=1\r\nk=new\r\nb=2\r\n[U]\r\nz=9\r\n");
    write("key keeps its spelling and blanks", "[S]\r\n  K \t= old  \r\n", QStringLiteral("new"),
          "[S]\r\n  K \t= new\r\n");
    write("rewritten line keeps its LF", "[S]\nk=old\n[T]\n", QStringLiteral("new"), "[S]\nk=new\n[T]\n");
    write("rewritten line keeps its CR", "[S]\rk=old\r", QStringLiteral("new"), "[S]\rk=new\r");
    write("rewritten last line stays without line end", "[S]\r\nk=old", QStringLiteral("new"), "[S]\r\nk=new");
    write("empty value rewritten", "[S]\r\nk=\r\n", QStringLiteral("v"), "[S]\r\nk=v\r\n");
    write("new key after last entry, before blank lines and comments",
          "[S]\r\na=1\r\n; about b\r\nb=2\r\n\r\n; records\r\n[T]\r\nx=1\r\n", QStringLiteral("v"),
          "[S]\r\na=1\r\n; about b\r\nb=2\r\nk=v\r\n\r\n; records\r\n[T]\r\nx=1\r\n");
    write("new key in empty section", "[S]\r\n\r\n[T]\r\n", QStringLiteral("v"), "[S]\r\nk=v\r\n\r\n[T]\r\n");
    write("new key after header without line end", "[T]\r\nx=1\r\n[S]", QStringLiteral("v"),
          "[T]\r\nx=1\r\n[S]\r\nk=v\r\n");
    write("new key after last entry without line end", "[S]\r\na=1", QStringLiteral("v"), "[S]\r\na=1\r\nk=v\r\n");
    write("new line ends with CR LF in an LF file", "[S]\na=1\n", QStringLiteral("v"), "[S]\na=1\nk=v\r\n");
    write("first of duplicate keys rewritten", "[S]\r\nk=1\r\nk=2\r\n", QStringLiteral("v"), "[S]\r\nk=v\r\nk=2\r\n");
    write("new key goes to first of duplicate sections", "[S]\r\na=1\r\n[T]\r\n[S]\r\nb=2\r\n", QStringLiteral("v"),
          "[S]\r\na=1\r\nk=v\r\n[T]\r\n[S]\r\nb=2\r\n");
    write("names match without regard to case", "[s]\r\nK=old\r\n", QStringLiteral("new"), "[s]\r\nK=new\r\n");
    write("commented-out key left alone", "[T]\r\n[S]\r\na=1\r\n;k=old\r\n", QStringLiteral("v"),
          "[T]\r\n[S]\r\na=1\r\nk=v\r\n;k=old\r\n");
    write("entry before any section left alone", "k=old\r\n[S]\r\n", QStringLiteral("v"), "k=old\r\n[S]\r\nk=v\r\n");
    write("line breaks and NUL become blanks", "", QStringLiteral("a\r\nb\nc\rd") + QChar(u'\0') + QStringLiteral("e"),
          "[S]\r\nk=a  b c d e\r\n");
    write("value with end blanks quoted", "", QStringLiteral(" a "), "[S]\r\nk=\" a \"\r\n");
    write("value wrapped in quotes quoted again", "", QStringLiteral("\"a\""), "[S]\r\nk=\"\"a\"\"\r\n");
    write("value wrapped in single quotes quoted", "", QStringLiteral("'a'"), "[S]\r\nk=\"'a'\"\r\n");
    write("quote inside a value left as it is", "", QStringLiteral("a\"b"), "[S]\r\nk=a\"b\r\n");
    write("binary bytes elsewhere kept",
          Bytes("\xff\xfe\0junk\r\n[S]\r\nk=old\r\n\0\x01\x02\r\n[T]\r\nbad=\xc3\x28\r\n"), QStringLiteral("new"),
          Bytes("\xff\xfe\0junk\r\n[S]\r\nk=new\r\n\0\x01\x02\r\n[T]\r\nbad=\xc3\x28\r\n"));
    write("byte order mark kept", "\xEF\xBB\xBF[S]\r\nk=old\r\n", QStringLiteral("new"), "\xEF\xBB\xBF[S]\r\nk=new\r\n");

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
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QVERIFY(operation == u"write" ? store.WriteString(section, key, value) : store.DeleteSection(section));
    QCOMPARE(Contents(path), after);
}

// The one-pass edit of many keys leaves the file exactly as setting them one at a time would,
// and the one-pass read of a section gives what a read of each key gives, on files with every
// kind of line the edits above meet: duplicate keys and sections, names in another case,
// comments, blank lines, missing line ends, binary bytes. Guards against the one-pass history
// writing or reading a file otherwise than the store's own edits and reads.
void TestProfileStore::onePassEditsAndReadsAgreeWithOneKeyAtATime_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("no such section") << QByteArray("; top\r\n[T]\r\nx=1");
    QTest::newRow("section at the end without line end") << QByteArray("[T]\r\nx=1\r\n[S]");
    QTest::newRow("keys in place, blank lines and comments before the next section")
        << QByteArray("[S]\r\n  K \t= old  \r\na=1\r\n; about b\r\nb=2\r\n\r\n; records\r\n[T]\r\nk=t\r\n");
    QTest::newRow("duplicate keys and sections, other case") << QByteArray("[s]\r\nk=1\r\nK=2\r\n[T]\r\n[S]\r\nz=3\r\nnew=4\r\n");
    QTest::newRow("lone CR and LF line ends, last line without one") << QByteArray("[S]\rk=old\ra=\"q\"\n;k=c\nb=2");
    QTest::newRow("commented-out key, entry before any section") << QByteArray("k=0\r\n[S]\r\n;k=old\r\n");
    QTest::newRow("brackets in values and comments, an indented header")
        << QByteArray("[T]\r\nk=[S]\r\n; [S]\r\nx [S]\r\n \t[ S ] rest\r\nk=1\r\n[S]\r\nk=2\r\n");
    QTest::newRow("binary bytes and a byte order mark")
        << Bytes("\xEF\xBB\xBF\xff\xfe\0junk\r\n[S]\r\nk=old\0rest\r\n\0\x01\x02\r\n[T]\r\nbad=\xc3\x28\r\n");
}

void TestProfileStore::onePassEditsAndReadsAgreeWithOneKeyAtATime()
{
    QFETCH(QByteArray, before);
    const QString section = QStringLiteral("S");
    const QList<ProfileEntry> entries{{QStringLiteral("k"), QStringLiteral("new")},
                                      {QStringLiteral("fresh"), QStringLiteral(" padded ")},
                                      {QStringLiteral("A"), QStringLiteral("9")},
                                      {QStringLiteral("K"), QStringLiteral("again")},
                                      {QStringLiteral("other"), QStringLiteral("x")},
                                      {QStringLiteral("FRESH"), QStringLiteral("last")}};
    QByteArray oneAtATime = before;
    for (const ProfileEntry& entry : entries)
        oneAtATime = ProfileText::WithValue(oneAtATime, section, entry.key, entry.value);
    QCOMPARE(ProfileText::WithValues(before, section, entries), oneAtATime);
    QCOMPARE(ProfileText::WithValues(before, section, {}), before);

    for (const QByteArray& text : {before, oneAtATime}) {
        const QList<ProfileEntry> read = ProfileText::Entries(text, section);
        QStringList keys;
        for (const ProfileEntry& entry : read) {
            keys << entry.key.toLower();
            QCOMPARE(std::optional<QString>(entry.value), ProfileText::Value(text, section, entry.key));
        }
        QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
        for (const char* key : {"k", "a", "b", "z", "new", "fresh", "other", "missing"})
            QCOMPARE(keys.contains(QLatin1String(key)), ProfileText::Value(text, section, QLatin1String(key)).has_value());
    }
}

// A value goes through the writer's quoting and the reader's unquoting, both for a new entry
// and for an existing one written by hand with blanks around "=".
void TestProfileStore::writtenValuesReadBackExactly_data()
{
    QTest::addColumn<QString>("value");
    for (const QString& value : {QStringLiteral(""), QStringLiteral("plain"), QStringLiteral(" leading"), QStringLiteral("trailing "), QStringLiteral("  "),
                                 QStringLiteral("\ttab"), QStringLiteral("\"quoted\""), QStringLiteral("'single'"), QStringLiteral("\""), QStringLiteral("'"),
                                 QStringLiteral("\"half"), QStringLiteral("half'"), QStringLiteral("\" both \""), QStringLiteral("a=b;c"),
                                 QStringLiteral("[not a section]"), QStringLiteral("; not a comment"), QStringLiteral("ÄÖÜ € \U0001F600"),
                                 QStringLiteral("\r\n"), QStringLiteral("line end last\n"), QStringLiteral("\rline end first"), QStringLiteral("nul") + QChar(0)})
        QTest::newRow(qPrintable(u'<' + QString(value).replace(u'\r', u'r').replace(u'\n', u'n').replace(QChar(0), u'0') + u'>')) << value;
}

void TestProfileStore::writtenValuesReadBackExactly()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    QVERIFY(Put(path, "[S]\r\nold = x\r\n"));
    TProfileStore store(path);
    QVERIFY(store.WriteString(QStringLiteral("S"), QStringLiteral("new"), value));
    QVERIFY(store.WriteString(QStringLiteral("S"), QStringLiteral("old"), value));
    // A value is one line: its line ends and NUL read back as blanks, which the quotes keep.
    QString stored = value;
    for (QChar& c : stored)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) c = u' ';
    QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("dflt"), 1000), stored);
    QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("old"), QStringLiteral("dflt"), 1000), stored);
}

// A name that would make a header or entry mean something else is refused and the file kept.
void TestProfileStore::namesThatWouldBreakTheFileAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    const QString nul(QChar(u'\0'));
    QTest::newRow("empty section") << QStringLiteral("") << QStringLiteral("k") << false;
    QTest::newRow("section with ]") << QStringLiteral("a]b") << QStringLiteral("k") << false;
    QTest::newRow("section with =") << QStringLiteral("a=b") << QStringLiteral("k") << false;
    QTest::newRow("section with LF") << QStringLiteral("a\nb") << QStringLiteral("k") << false;
    QTest::newRow("section with CR") << QStringLiteral("a\rb") << QStringLiteral("k") << false;
    QTest::newRow("section with NUL") << QStringLiteral("a") + nul << QStringLiteral("k") << false;
    QTest::newRow("section with leading blank") << QStringLiteral(" S") << QStringLiteral("k") << false;
    QTest::newRow("section with trailing tab") << QStringLiteral("S\t") << QStringLiteral("k") << false;
    QTest::newRow("empty key") << QStringLiteral("S") << QStringLiteral("") << false;
    QTest::newRow("key with =") << QStringLiteral("S") << QStringLiteral("k=x") << false;
    QTest::newRow("key with ]") << QStringLiteral("S") << QStringLiteral("k]") << false;
    QTest::newRow("key with line break") << QStringLiteral("S") << QStringLiteral("k\r\nx") << false;
    QTest::newRow("key with NUL") << QStringLiteral("S") << nul + QStringLiteral("k") << false;
    QTest::newRow("key with trailing blank") << QStringLiteral("S") << QStringLiteral("k ") << false;
    QTest::newRow("key starting with ;") << QStringLiteral("S") << QStringLiteral(";k") << false;
    QTest::newRow("key starting with [") << QStringLiteral("S") << QStringLiteral("[k") << false;
    QTest::newRow("inner blanks and marks are fine") << QStringLiteral("Hall [of Fame") << QStringLiteral("a;b c") << true;
}

void TestProfileStore::namesThatWouldBreakTheFileAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QByteArray before = "[S]\r\nk=v\r\n";
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QCOMPARE(store.WriteString(section, key, QStringLiteral("x")), accepted);
    if (accepted) {
        QCOMPARE(store.ReadString(section, key, QStringLiteral(""), 10), QStringLiteral("x"));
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
    const QString path = dir.filePath(QStringLiteral("a/b/zentu.ini"));
    TProfileStore store(path);
    QCOMPARE(store.FilePath(), path);
    QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"), 10), QStringLiteral("d"));
    QVERIFY(store.DeleteSection(QStringLiteral("S")));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("a/b"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zentu.ini")});
}

// A file the store cannot read must never be replaced by what little it read of it. Every row
// holds for root too: permissions are tried as an unprivileged user when run as root.
void TestProfileStore::unreadableFileIsNeverReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory in the file's place") << QStringLiteral("directory");
    QTest::newRow("file over the size limit") << QStringLiteral("oversized");
    QTest::newRow("file without read permission") << QStringLiteral("unreadable");
}

void TestProfileStore::unreadableFileIsNeverReplaced()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QString secretPath = kind == u"directory" ? path + QStringLiteral("/inside") : path;
    QByteArray secret = "[S]\r\nk=secret\r\n";
    if (kind == u"oversized")
        secret += QByteArray(8 * 1024 * 1024, ';');
    if (kind == u"directory")
        QVERIFY(QDir().mkpath(path));
    QVERIFY(Put(secretPath, secret));
    if (kind == u"unreadable") {
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        if (geteuid() == 0) {
            // Root reads anything; the store is tried by a child that gives up root first, in
            // a folder it may create its lock in.
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), WriterArguments({path, QStringLiteral("unprivileged")}));
            QVERIFY(child.waitForFinished(30'000));
            QCOMPARE(child.exitCode(), 0);
            QCOMPARE(child.readAllStandardOutput(), QByteArray("Permission denied: the file cannot be read"));
            QCOMPARE(Contents(secretPath), secret);
            return;
        }
    }
    TProfileStore store(path);
    QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d"), 30), QStringLiteral("d"));
    QVERIFY(!store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
    QVERIFY(!store.DeleteSection(QStringLiteral("S")));
    QVERIFY(!store.ErrorString().isEmpty());
    if (kind == u"unreadable")
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(Contents(secretPath), secret);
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
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QByteArray junk = Junk(junkSize, 7);
    const QByteArray before = junk + "\r\n[Zentu]\r\nk=v\r\n";
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QCOMPARE(store.ReadString(QStringLiteral("Zentu"), QStringLiteral("k"), QStringLiteral("d"), 30), refused ? QStringLiteral("d") : QStringLiteral("v"));
    QCOMPARE(store.WriteString(QStringLiteral("Zentu"), QStringLiteral("k"), QStringLiteral("new")), !refused);
    QCOMPARE(store.DeleteSection(QStringLiteral("Other")), !refused);
    const QByteArray after = Contents(path);
    QCOMPARE(after.size(), refused ? before.size() : before.size() + 2);
    QVERIFY(after == (refused ? before : junk + "\r\n[Zentu]\r\nk=new\r\n"));
}

// Guards against caching the file between operations: a change by another store or by hand
// in between is kept.
void TestProfileStore::storesTakingTurnsSeeEachOthersChanges()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    TProfileStore first(path);
    TProfileStore second(path);
    QVERIFY(first.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
    QVERIFY(second.WriteString(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2")));
    QCOMPARE(first.ReadString(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral(""), 10), QStringLiteral("2"));
    QVERIFY(Put(path, Contents(path) + "; player's note\r\n[Mine]\r\nx=1\r\n"));
    QVERIFY(first.WriteString(QStringLiteral("T"), QStringLiteral("c"), QStringLiteral("3")));
    QVERIFY(second.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("4")));
    QCOMPARE(Contents(path), QByteArray("[S]\r\na=4\r\nb=2\r\n; player's note\r\n[Mine]\r\nx=1\r\n"
                                        "[T]\r\nc=3\r\n"));
    QVERIFY(first.DeleteSection(QStringLiteral("T")));
    QCOMPARE(Contents(path), QByteArray("[S]\r\na=4\r\nb=2\r\n; player's note\r\n[Mine]\r\nx=1\r\n"));
}

// Guards against writing without the lock: a change waits for another copy's change to end
// and builds on the file as that copy left it; a copy that keeps the lock is waited for a
// bounded time only, and the change then says so.
void TestProfileStore::changeWaitsForAnotherCopysLock_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::newRow("another copy's change ends") << 300;
    QTest::newRow("another copy is stuck in its change") << 60'000;
}

void TestProfileStore::changeWaitsForAnotherCopysLock()
{
    QFETCH(int, holdMs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    QVERIFY(Put(path, "[S]\r\nk=v\r\n"));
    QProcess otherCopy;
    otherCopy.start(QCoreApplication::applicationFilePath(), WriterArguments({path, QStringLiteral("hold-lock"), QString::number(holdMs)}));
    QVERIFY(otherCopy.waitForReadyRead(30'000));
    TProfileStore store(path);
    QElapsedTimer timer;
    timer.start();
    const bool written = store.WriteString(QStringLiteral("S"), QStringLiteral("mine"), QStringLiteral("2"));
    const qint64 waited = timer.elapsed();
    if (holdMs < 1000) {
        QVERIFY2(written, qPrintable(store.ErrorString()));
        QVERIFY(otherCopy.waitForFinished(30'000));
        QCOMPARE(otherCopy.exitCode(), 0);
        QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\nmine=2\r\n[Held]\r\nother=1\r\n"));
        return;
    }
    otherCopy.kill();
    QVERIFY(otherCopy.waitForFinished(30'000));
    QVERIFY(!written);
    QCOMPARE(store.ErrorString(), QStringLiteral("Another copy of the program keeps it locked"));
    QVERIFY2(waited >= 2500 && waited < 10'000, qPrintable(QString::number(waited) + " ms"));
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
}

// Whether a lock is held is the system's to say, never the lock file's: a lock left by a copy
// that was killed in the middle of a change, also one that ran as process 1 of its own process
// namespace (as in a container or a sandbox) and is followed by another process 1, and a lock
// file that names a live process of the program, cost the next change no wait. Guards against
// taking a lock for a live copy's by the process id and name it holds, which blocked every
// Save and record in a sandbox until the player deleted the lock by hand.
void TestProfileStore::lockOfADeadCopyIsTakenOverAtOnce_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("a copy killed in its change") << QStringLiteral("killed");
    QTest::newRow("process 1 of a namespace killed in its change") << QStringLiteral("namespace");
    QTest::newRow("a lock file naming a live copy") << QStringLiteral("live name");
    QTest::newRow("an empty lock file") << QStringLiteral("empty");
    QTest::newRow("another user's lock file, read-only to this one") << QStringLiteral("other user");
}

void TestProfileStore::lockOfADeadCopyIsTakenOverAtOnce()
{
    QFETCH(QString, left);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QString program = QCoreApplication::applicationFilePath();
    // As in a sandbox: each copy is process 1 of a process namespace of its own.
    const QStringList sandbox{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc"), program};
    const bool inSandbox = left == u"namespace";
    if (inSandbox && (geteuid() != 0 || QProcess::execute(QStringLiteral("unshare"), sandbox.mid(0, 3) + QStringList{QStringLiteral("true")}) != 0))
        QSKIP("cannot make a process namespace (needs root and unshare)");
    if (left == u"killed" || inSandbox) {
        QProcess holder;
        if (inSandbox)
            holder.start(QStringLiteral("unshare"), sandbox + WriterArguments({path, QStringLiteral("hold-lock")}));
        else
            holder.start(program, WriterArguments({path, QStringLiteral("hold-lock")}));
        QVERIFY(holder.waitForReadyRead(30'000));
        // The copy itself is killed: in the sandbox, unshare's child, process 1 within.
        qint64 copy = holder.processId();
        if (inSandbox) {
            QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(copy));
            QVERIFY(children.open(QIODevice::ReadOnly));
            copy = children.readAll().trimmed().toLongLong();
            QVERIFY(copy > 0);
        }
        QCOMPARE(::kill(pid_t(copy), SIGKILL), 0);
        QVERIFY(holder.waitForFinished(30'000));
    } else if (left == u"live name") {
        // A lock file as a process-id lock writes it, naming a running copy of this program:
        // this test itself.
        QVERIFY(Put(lockPath, QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                  + QFileInfo(program).fileName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'));
    } else {
        QVERIFY(Put(lockPath, ""));
    }
    QVERIFY(QFileInfo::exists(lockPath));
    const bool otherUser = left == u"other user";
    if (otherUser) {
        if (geteuid() != 0)
            QSKIP("needs root to leave a lock file of another user");
        QVERIFY(QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    }

    QProcess next;
    const QStringList write = otherUser ? QStringList{path, QStringLiteral("as-nobody"), QStringLiteral("write")}
                                        : QStringList{path, QStringLiteral("write")};
    if (inSandbox)
        next.start(QStringLiteral("unshare"), sandbox + WriterArguments(write));
    else
        next.start(program, WriterArguments(write));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(next.waitForFinished(30'000));
    const qint64 took = timer.elapsed();
    QVERIFY2(next.exitCode() == 0, next.readAllStandardOutput().constData());
    QVERIFY2(took < 1500, qPrintable(QString::number(took) + " ms"));
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
    QVERIFY(!QFileInfo::exists(lockPath));
}

// The lock file of a copy run by another user (the administrator, as `sudo -E zentu` runs it):
// while that copy is in its change, this user waits for it and is told another copy keeps the
// file locked; once it has been killed there, its lock file, readable like the settings file,
// blocks nothing; a lock file this user cannot open at all is named as such, never blamed on
// the folder. Guards against a lock file only its owner may open, which failed every change of
// every other user for good, saying the folder lets no file be created.
void TestProfileStore::lockOfAnotherUser_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("its copy is in its change") << QStringLiteral("live");
    QTest::newRow("its copy was killed in its change") << QStringLiteral("killed");
    QTest::newRow("its lock file only it may open") << QStringLiteral("unopenable");
}

void TestProfileStore::lockOfAnotherUser()
{
    QFETCH(QString, holder);
    if (geteuid() != 0)
        QSKIP("needs root to run a copy as another user");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QString lockPath = path + QStringLiteral(".lock");
    QVERIFY(Put(path, "[S]\r\nk=v\r\n"));
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                     | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QVERIFY(QFile::setPermissions(path, all));
    QVERIFY(QFile::setPermissions(dir.path(), all | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));

    QProcess administrators;
    if (holder == u"unopenable") {
        QVERIFY(Put(lockPath, ""));
        QVERIFY(QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        administrators.start(QCoreApplication::applicationFilePath(), WriterArguments({path, QStringLiteral("hold-lock")}));
        QVERIFY(administrators.waitForReadyRead(30'000));
        // Whoever may read and write the settings file may read and write its lock.
        QCOMPARE(QFileInfo(lockPath).permissions() & all, all);
        if (holder == u"killed") {
            administrators.kill();
            QVERIFY(administrators.waitForFinished(30'000));
            QVERIFY(QFileInfo::exists(lockPath));
        }
    }

    QProcess user;
    user.start(QCoreApplication::applicationFilePath(), WriterArguments({path, QStringLiteral("as-nobody"), QStringLiteral("write")}));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(user.waitForFinished(30'000));
    const qint64 took = timer.elapsed();
    const QString why = QString::fromUtf8(user.readAllStandardOutput());
    administrators.kill();
    administrators.waitForFinished(30'000);
    if (holder == u"killed") {
        QVERIFY2(user.exitCode() == 0, qPrintable(why));
        QVERIFY2(took < 1500, qPrintable(QString::number(took) + " ms"));
        QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
        QVERIFY(!QFileInfo::exists(lockPath));
        return;
    }
    QCOMPARE(user.exitCode(), 1);
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=v\r\n"));
    if (holder == u"live") {
        QCOMPARE(why, QStringLiteral("Another copy of the program keeps it locked"));
        QVERIFY2(took >= 2500, qPrintable(QString::number(took) + " ms"));
        return;
    }
    QVERIFY2(why.contains(QStringLiteral("lock file zentu.ini.lock")) && why.contains(QStringLiteral("delete"))
                 && !why.contains(QStringLiteral("folder")),
             qPrintable(why));
    QVERIFY2(took < 1500, qPrintable(QString::number(took) + " ms"));
}

// Something in the lock's place that no copy can ever remove or hold: every change fails at once
// and leaves the file and that thing alone. Guards against waiting out the lock's time at every
// change (seconds of frozen game per Save).
void TestProfileStore::lockThatCanNeverBeTakenFailsAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("dangling symbolic link") << QStringLiteral("link");
}

void TestProfileStore::lockThatCanNeverBeTakenFailsAtOnce()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QByteArray before = "; mine\r\n[S]\r\nk=v\r\n";
    QVERIFY(Put(path, before));
    QVERIFY(kind == u"directory" ? QDir().mkdir(lockPath) : QFile::link(dir.filePath(QStringLiteral("nowhere")), lockPath));
    TProfileStore store(path);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
    QVERIFY(!store.DeleteSection(QStringLiteral("S")));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    QVERIFY2(store.ErrorString().contains(QStringLiteral("zentu.ini.lock")), qPrintable(store.ErrorString()));
    QCOMPARE(Contents(path), before);
    QCOMPARE(kind == u"directory" ? QFileInfo(lockPath).isDir() : QFileInfo(lockPath).isSymLink(), true);
}

// A disk without room for the new text, or for part of it only: the change fails, says that no
// space is left, and leaves the file byte for byte, with no lock or temporary file behind; once
// there is room the same change is made whole. Guards against a failed last flush of a buffered
// writer going on to replace the file with an empty or cut-off one, and against "Unknown
// error." or a lock's message where the disk is full.
void TestProfileStore::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("free");
    QTest::newRow("no room at all") << qint64(0);
    QTest::newRow("room for a third of the text") << qint64(4096);
    QTest::newRow("room for most of the text") << qint64(12288);
}

void TestProfileStore::fullDiskKeepsTheOldFile()
{
    QFETCH(qint64, free);
    SmallDisk disk;
    if (!disk.Mounted())
        QSKIP("cannot mount a small tmpfs (needs root): the full-disk cases did not run");
    const QString path = disk.FilePath(QStringLiteral("zentu.ini"));
    QByteArray before = "; Zentu, kept by hand\r\n[Fastest]\r\ntime=50100\r\nname=Ann\r\n\r\n";
    while (before.size() < 13'000)
        before += "; a note of the player's, line " + QByteArray::number(before.size()) + "\r\n";
    before += "[Saved]\r\nposition=AAAAAAAAAAAAAAAAAA0\r\n";
    QVERIFY(Put(path, before));
    QVERIFY(disk.LeaveFree(free));

    TProfileStore store(path);
    const QList<ProfileEntry> save{{QStringLiteral("position"), QStringLiteral("BBBBBBBBBBBBBBBBBB0")},
                                   {QStringLiteral("time"), QStringLiteral("65000")},
                                   {QStringLiteral("moves"), QStringLiteral("3")},
                                   {QStringLiteral("start"), QStringLiteral("CCCCCCCCCCCCCCCCCC")}};
    QVERIFY(!store.WriteStrings(QStringLiteral("Saved"), save));
    QCOMPARE(store.ErrorString(), QStringLiteral("No space is left on the device"));
    QVERIFY(!store.DeleteSection(QStringLiteral("Fastest")));
    QCOMPARE(store.ErrorString(), QStringLiteral("No space is left on the device"));
    QCOMPARE(Contents(path), before);
    const QStringList left = QDir(disk.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList({QStringLiteral(".filler"), QStringLiteral("zentu.ini")}));

    QVERIFY(disk.Empty());
    QVERIFY2(store.WriteStrings(QStringLiteral("Saved"), save), qPrintable(store.ErrorString()));
    for (const ProfileEntry& entry : save)
        QCOMPARE(store.ReadString(QStringLiteral("Saved"), entry.key, QString(), 30), entry.value);
    QVERIFY(Contents(path).startsWith(before.left(before.indexOf("[Saved]"))));
}

// Each way the system refuses a change gives its own reason, and the file stays as it was:
// a disk mounted read-only, a file its owner marked read-only (which the administrator's
// rights must not override), a folder this user may not write in, and the size limit for
// files of the process (which by default ends the program with SIGXFSZ).
void TestProfileStore::refusedChangesTellTheSystemsReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file system") << QStringLiteral("read-only disk") << QStringLiteral("The file system is read-only");
    QTest::newRow("file marked read-only") << QStringLiteral("read-only file") << QStringLiteral("The file is read-only");
    QTest::newRow("folder without permission") << QStringLiteral("locked folder")
                                               << QStringLiteral("Permission denied: its folder does not let files be created or replaced");
    QTest::newRow("size limit for files") << QStringLiteral("size limit") << QStringLiteral("The file would pass the size limit for files");
}

void TestProfileStore::refusedChangesTellTheSystemsReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    SmallDisk disk;
    QTemporaryDir dir;
    const bool onDisk = kind == u"read-only disk";
    if (onDisk && !disk.Mounted())
        QSKIP("cannot mount a small tmpfs (needs root)");
    const QString path = onDisk ? disk.FilePath(QStringLiteral("zentu.ini")) : dir.filePath(QStringLiteral("zentu.ini"));
    const QByteArray before = "; mine\r\n[S]\r\nk=old\r\n";
    QVERIFY(Put(path, before));

    QString told;
    if (kind == u"locked folder" || kind == u"size limit") {
        // The folder is the test's own, 0700: an unprivileged child may neither look in nor
        // create there; open it to reading so that only the writing is refused.
        if (kind == u"locked folder") {
            if (geteuid() != 0)
                QSKIP("needs root to try as an unprivileged user");
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                    | QFileDevice::WriteOther));
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    WriterArguments({path, kind == u"size limit" ? QStringLiteral("size-limit") : QStringLiteral("unprivileged-write")}));
        QVERIFY(child.waitForFinished(30'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        told = QString::fromUtf8(child.readAllStandardOutput());
    } else {
        if (onDisk)
            QVERIFY(disk.SetReadOnly(true));
        else
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        TProfileStore store(path);
        QVERIFY(!store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
        QCOMPARE(store.ErrorString(), reason);
        QVERIFY(!store.DeleteSection(QStringLiteral("S")));
        told = store.ErrorString();
        QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString(), 30), QStringLiteral("old"));
    }
    QCOMPARE(told, reason);
    QCOMPARE(Contents(path), before);
}

// Snapshot() reads the file once and says why it cannot: a folder, a FIFO (not waited on), a
// loop of symbolic links, a file past the size the store reads; a missing file is empty.
void TestProfileStore::snapshotTellsWhyTheFileCannotBeRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("missing") << QString();
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("A folder is in its place");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("Something other than a file (a pipe or a device) is in its place");
    QTest::newRow("symbolic link loop") << QStringLiteral("loop") << QStringLiteral("Its path is a loop of symbolic links");
    QTest::newRow("over 8 MiB") << QStringLiteral("oversized") << QStringLiteral("The file is larger than 8 MiB");
}

void TestProfileStore::snapshotTellsWhyTheFileCannotBeRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(path));
    if (kind == u"fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == u"loop")
        QVERIFY(QFile::link(path, path));
    if (kind == u"oversized")
        QVERIFY(Put(path, "[Saved]\r\nposition=AAAAAAAAAAAAAAAAAA0\r\n" + QByteArray(8 * 1024 * 1024, ';')));
    TProfileStore store(path);
    const std::optional<TProfileView> view = store.Snapshot();
    QCOMPARE(bool(view), reason.isEmpty());
    QCOMPARE(store.ErrorString(), reason);
    if (view)
        QCOMPARE(view->ReadString(QStringLiteral("Saved"), QStringLiteral("position"), QStringLiteral("none"), 30), QStringLiteral("none"));
}

// While another process rewrites two keys of a section in one change after another, every
// snapshot holds both keys of one change. Guards against reading a section key by key, which
// mixed one Save's position with the next Save's start.
void TestProfileStore::snapshotHoldsOneChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), WriterArguments({path, QStringLiteral("counter")}));
    QVERIFY(writer.waitForReadyRead(30'000));
    TProfileStore store(path);
    QSet<QString> seen;
    // Until the writer has made 20 changes meanwhile (each synced to disk, so some milliseconds).
    for (int n = 0; n < 1'000'000 && seen.size() < 20; ++n) {
        const std::optional<TProfileView> view = store.Snapshot();
        QVERIFY2(view, qPrintable(store.ErrorString()));
        const QString counter = view->ReadString(QStringLiteral("Run"), QStringLiteral("counter"), QString(), 100'000);
        QVERIFY2(IsCounterValue(counter), qPrintable(counter.left(40)));
        QCOMPARE(view->ReadString(QStringLiteral("Run"), QStringLiteral("copy"), QString(), 100'000), counter);
        seen.insert(counter.section(u':', 0, 0));
    }
    writer.kill();
    QVERIFY(writer.waitForFinished(30'000));
    QCOMPARE(seen.size(), 20);
}

// The file never grows past what it can be read at: a change that would is refused and the file
// kept; one that stays below is made. Guards against a write after which nothing reads or writes.
void TestProfileStore::changeThatWouldPassTheSizeLimitIsRefused_data()
{
    QTest::addColumn<int>("valueSize");
    QTest::addColumn<bool>("made");
    QTest::newRow("past the limit") << 200 << false;
    QTest::newRow("just below it") << 20 << true;
}

void TestProfileStore::changeThatWouldPassTheSizeLimitIsRefused()
{
    QFETCH(int, valueSize);
    QFETCH(bool, made);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QByteArray tail = "[S]\r\nk=v\r\n";
    const QByteArray before = QByteArray(8 * 1024 * 1024 - 100 - tail.size(), ';') + "\r\n" + tail;
    QVERIFY(Put(path, before));
    TProfileStore store(path);
    QCOMPARE(store.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString(valueSize, u'x')), made);
    QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString(), 1000), made ? QString(valueSize, u'x') : QStringLiteral("v"));
    if (!made)
        QCOMPARE(Contents(path), before);
}

// A temporary file of a writer that died is not read, and the next change removes it; a file of
// the player's that only looks alike stays.
void TestProfileStore::leftoverTemporaryFilesAreRemovedNeverRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    QVERIFY(Put(path, "[S]\r\nk=kept\r\n"));
    QVERIFY(Put(path + QStringLiteral(".4242.tmp"), "[S]\r\nk=half written\r\n"));
    QVERIFY(Put(path + QStringLiteral(".1.tmp"), ""));
    QVERIFY(Put(path + QStringLiteral(".backup.tmp"), "the player's"));
    TProfileStore store(path);
    QCOMPARE(store.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString(), 30), QStringLiteral("kept"));
    QVERIFY(store.WriteString(QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("new")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("zentu.ini"), QStringLiteral("zentu.ini.backup.tmp")}));
    QCOMPARE(Contents(path), QByteArray("[S]\r\nk=kept\r\nj=new\r\n"));
}

// UpdateSection decides from the file as it is under the lock: what another copy wrote after
// this one last read is seen, and nothing it chose to leave is written.
void TestProfileStore::updateDecidesOnTheFileUnderTheLock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    QVERIFY(Put(path, "[Fastest]\r\ntime=70000\r\nname=Ann\r\n"));
    TProfileStore mine(path);
    QCOMPARE(mine.ReadString(QStringLiteral("Fastest"), QStringLiteral("time"), QString(), 10), QStringLiteral("70000"));
    QVERIFY(TProfileStore(path).WriteStrings(QStringLiteral("Fastest"), {{QStringLiteral("time"), QStringLiteral("50100")},
                                                                         {QStringLiteral("name"), QStringLiteral("Bob")}}));
    const auto keepBetter = [](int time) {
        return [time](const TProfileView& now) {
            if (now.ReadString(QStringLiteral("Fastest"), QStringLiteral("time"), QString(), 10).toInt() <= time)
                return QList<ProfileEntry>();
            return QList<ProfileEntry>{{QStringLiteral("time"), QString::number(time)}, {QStringLiteral("name"), QStringLiteral("Cy")}};
        };
    };
    const QByteArray afterOther = Contents(path);
    QVERIFY(mine.UpdateSection(QStringLiteral("Fastest"), keepBetter(60100)));
    QCOMPARE(Contents(path), afterOther);
    QVERIFY(mine.UpdateSection(QStringLiteral("Fastest"), keepBetter(40000)));
    QCOMPARE(Contents(path), QByteArray("[Fastest]\r\ntime=40000\r\nname=Cy\r\n"));
}

// Guards against lost updates: two processes write different keys at the same time.
void TestProfileStore::twoProcessesWritingAtOnceLoseNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QByteArray fixture = "; mine\r\n[Unknown]\r\nx=1\r\n";
    QVERIFY(Put(path, fixture));
    constexpr int kCount = 60;
    QProcess a;
    QProcess b;
    a.start(QCoreApplication::applicationFilePath(),
            WriterArguments({path, QStringLiteral("keys"), QStringLiteral("a"), QString::number(kCount)}));
    b.start(QCoreApplication::applicationFilePath(),
            WriterArguments({path, QStringLiteral("keys"), QStringLiteral("b"), QString::number(kCount)}));
    QVERIFY(a.waitForFinished(120'000));
    QVERIFY(b.waitForFinished(120'000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    TProfileStore store(path);
    for (int i = 0; i < kCount; ++i) {
        const QString expected = QStringLiteral("v") + QString::number(i);
        QCOMPARE(store.ReadString(QStringLiteral("Both"), QStringLiteral("a") + QString::number(i), QStringLiteral(""), 10), expected);
        QCOMPARE(store.ReadString(QStringLiteral("Both"), QStringLiteral("b") + QString::number(i), QStringLiteral(""), 10), expected);
    }
    QVERIFY(Contents(path).startsWith(fixture));
}

// Guards against torn or partial files: a writer killed at random moments leaves either the
// old or the new complete file, with every unrelated line intact, and no lock in the way.
void TestProfileStore::killedWriterLeavesOldOrNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentu.ini"));
    const QByteArray fixture = Bytes("; Zentu\r\n[Fastest]\r\nname=Ann\r\n\r\n[Run]\r\ncounter = start\r\n"
                                     "[Unknown]\r\nbinary=\xff\0\x01\r\n; end");
    QVERIFY(Put(path, fixture));
    int mostWrites = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), WriterArguments({path, QStringLiteral("counter")}));
        QVERIFY2(writer.waitForReadyRead(30'000),
                 qPrintable(QStringLiteral("round %1, exit code %2: ").arg(round).arg(writer.exitCode())
                            + QString::fromLocal8Bit(writer.readAllStandardError())));
        QThread::msleep(QRandomGenerator::global()->bounded(5, 40));
        writer.kill();
        QVERIFY(writer.waitForFinished(30'000));

        const QString value = TProfileStore(path).ReadString(QStringLiteral("Run"), QStringLiteral("counter"), QStringLiteral(""), 100'000);
        QVERIFY2(IsCounterValue(value), qPrintable(value.left(40)));
        const QByteArray both = ProfileText::WithValue(ProfileText::WithValue(fixture, QStringLiteral("Run"), QStringLiteral("counter"), value),
                                                       QStringLiteral("Run"), QStringLiteral("copy"), value);
        QCOMPARE(Contents(path), both);  // both keys of the one change, or neither
        mostWrites = std::max(mostWrites, value.section(u':', 0, 0).toInt());
    }
    QVERIFY(mostWrites > 1); // the kills did land in the middle of rewriting
    // Whatever temporary file a kill left, the next change clears away.
    QVERIFY(TProfileStore(path).WriteString(QStringLiteral("Run"), QStringLiteral("done"), QStringLiteral("1")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("zentu.ini")});
}

// Guards against a fixed path: the game's file follows XDG_CONFIG_HOME at every call, and its
// shorthands give the reason of a failure.
void TestProfileStore::gameFileLivesInConfigLocation()
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir first;
    QTemporaryDir second;
    const QString firstHome = first.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(firstHome));
    QCOMPARE(TProfileStore::DefaultPath(), firstHome + QStringLiteral("/zentu.ini"));
    QVERIFY(WriteSetting(QStringLiteral("Saved"), QStringLiteral("time"), QStringLiteral("1234")));
    QVERIFY(WriteSetting(QStringLiteral("temp"), QStringLiteral("temp"), QStringLiteral("ABC")));
    QCOMPARE(ReadSetting(QStringLiteral("saved"), QStringLiteral("TIME"), QStringLiteral(""), 30), QStringLiteral("1234"));
    QCOMPARE(SettingsSnapshot()->ReadString(QStringLiteral("temp"), QStringLiteral("temp"), QString(), 30), QStringLiteral("ABC"));
    QVERIFY(DeleteSettingsSection(QStringLiteral("Saved")));
    QCOMPARE(Contents(firstHome + QStringLiteral("/zentu.ini")), QByteArray("[temp]\r\ntemp=ABC\r\n"));

    qputenv("XDG_CONFIG_HOME", QFile::encodeName(second.path()));
    QCOMPARE(ReadSetting(QStringLiteral("temp"), QStringLiteral("temp"), QStringLiteral("none"), 30), QStringLiteral("none"));
    QVERIFY(QDir().mkdir(second.filePath(QStringLiteral("zentu.ini"))));
    QString failure;
    QVERIFY(!SettingsSnapshot(&failure));
    QCOMPARE(failure, QStringLiteral("A folder is in its place"));
    QVERIFY(!DeleteSettingsSection(QStringLiteral("temp"), &failure));
    QCOMPARE(failure, QStringLiteral("A folder is in its place"));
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
