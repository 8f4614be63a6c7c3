#include "settings/profile_store.h"

#include "settings/profile_text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// Far above any settings file the program writes; bounds the time and memory a damaged file
// can cost.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

// What a change usually adds to the file (a solve's entry, a record, a saved game).
constexpr qsizetype kChangeRoom = 4096;

// A change holds the lock for one read and one write of a small file, milliseconds; another
// copy that holds it longer is stuck, and the change gives up rather than freeze the game.
constexpr int kLockWaitMs = 3000;
constexpr int kLockPollMs = 5;

bool Fail(QString& failure, QString reason)
{
    failure = std::move(reason);
    return false;
}

// The system's reason for a failure (an errno value) in words a player understands.
QString Reason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("No space is left on the device");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("The disk quota is used up: no space is left for this user");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("Permission denied");
    case EROFS: return QStringLiteral("The file system is read-only");
    case EFBIG: return QStringLiteral("The file would pass the size limit for files");
    case EIO: return QStringLiteral("The device reported an input/output error");
    case ENOTDIR: return QStringLiteral("A part of its path is a file, not a folder");
    case EISDIR: return QStringLiteral("A folder is in its place");
    case ELOOP: return QStringLiteral("Its path is a loop of symbolic links");
    case ENAMETOOLONG: return QStringLiteral("Its path is too long");
    case EMFILE:
    case ENFILE: return QStringLiteral("Too many files are open");
    case ENOMEM: return QStringLiteral("There is not enough memory");
    case ENOENT: return QStringLiteral("A folder on its path does not exist");
    case EBUSY: return QStringLiteral("The file is in use by the system");
    default: break;
    }
    const QString text = QString::fromLocal8Bit(std::strerror(error));
    if (error == 0 || text.isEmpty() || text.startsWith(QStringLiteral("Unknown error")))
        return QStringLiteral("The system reported error %1").arg(error);
    return text;
}

QString Reason(const std::error_code& error)
{
    const std::error_condition condition = error.default_error_condition();
    return condition.category() == std::generic_category() ? Reason(condition.value())
                                                           : QString::fromStdString(error.message());
}

// Waits `ms` between two tries of a lock held by another copy. On the thread of an application
// with windows its event loop goes on meanwhile, but for the player's input (which waits its
// turn), so that the windows draw and no action starts in the middle of this one's change.
void PauseForLock(int ms)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !application->inherits("QGuiApplication") || application->thread() != QThread::currentThread()) {
        QThread::msleep(ms);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Permission to create a file beside the settings file is the folder's, not the file's.
QString FolderReason(int error)
{
    return error == EACCES || error == EPERM ? QStringLiteral("Permission denied: its folder does not let files be created or replaced")
                                             : Reason(error);
}

std::filesystem::path NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// --- Plain system calls, each keeping the system's reason in errno -----------------------------

#ifdef Q_OS_WIN
using Stat = struct _stat64;
int OpenNative(const QString& path, int flags, int mode = 0)
{
    return _wopen(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                  flags | _O_BINARY | _O_NOINHERIT, mode);
}
int OpenForReading(const QString& path) { return OpenNative(path, _O_RDONLY); }
int CreateNew(const QString& path, int mode) { return OpenNative(path, _O_WRONLY | _O_CREAT | _O_EXCL, mode); }
int StatOf(int fd, Stat& stat) { return _fstat64(fd, &stat); }
int StatPath(const QString& path, Stat& stat)
{
    return _wstat64(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), &stat);
}
qint64 ReadSome(int fd, char* data, qint64 size) { return _read(fd, data, unsigned(std::min<qint64>(size, 1 << 30))); }
qint64 WriteSome(int fd, const char* data, qint64 size) { return _write(fd, data, unsigned(std::min<qint64>(size, 1 << 30))); }
bool SyncToDisk(int fd) { return _commit(fd) == 0; }
int CloseFile(int fd) { return _close(fd); }
bool IsRegular(const Stat& stat) { return (stat.st_mode & _S_IFMT) == _S_IFREG; }
bool IsDirectory(const Stat& stat) { return (stat.st_mode & _S_IFMT) == _S_IFDIR; }
bool ForbidsWriting(const QString&, const Stat& stat) { return !(stat.st_mode & _S_IWRITE); }
void KeepPermissions(int, const Stat&) {}
void IgnoreFileSizeSignal() {}
#else
using Stat = struct stat;
int OpenForReading(const QString& path)
{
    // Not blocking: a FIFO in the file's place is opened at once and then refused by its type.
    return open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
int CreateNew(const QString& path, int mode)
{
    return open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}
int StatOf(int fd, Stat& stat) { return fstat(fd, &stat); }
int StatPath(const QString& path, Stat& stat) { return ::stat(QFile::encodeName(path).constData(), &stat); }
qint64 ReadSome(int fd, char* data, qint64 size) { return read(fd, data, size_t(size)); }
qint64 WriteSome(int fd, const char* data, qint64 size) { return write(fd, data, size_t(size)); }
// The data and what reading it back needs (its size), before the rename makes it the file.
bool SyncToDisk(int fd) { return fdatasync(fd) == 0; }
int CloseFile(int fd) { return close(fd); }
bool IsRegular(const Stat& stat) { return S_ISREG(stat.st_mode); }
bool IsDirectory(const Stat& stat) { return S_ISDIR(stat.st_mode); }
// A file this user may not write, or one its owner marked as not to be changed, which the
// administrator, for whom every file is writable, respects too. Replacing it through the folder
// would otherwise overwrite it.
bool ForbidsWriting(const QString& path, const Stat& stat)
{
    return !(stat.st_mode & S_IWUSR) || access(QFile::encodeName(path).constData(), W_OK) != 0;
}
void KeepPermissions(int fd, const Stat& stat) { fchmod(fd, stat.st_mode & 07777); }
// A write past the process's size limit for files raises SIGXFSZ, which by default ends the
// program; ignored, the write fails with EFBIG and the player is told.
void IgnoreFileSizeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            signal(SIGXFSZ, SIG_IGN);
    });
}
#endif

// Closes the descriptor it owns.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor()
    {
        if (Fd >= 0)
            CloseFile(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return Fd; }
    // Closes it now and reports whether the system took the last writes.
    bool Close()
    {
        const int fd = std::exchange(Fd, -1);
        return fd < 0 || CloseFile(fd) == 0;
    }

private:
    int Fd;
};

// The file's bytes: empty when there is no file, nothing when it cannot be read whole.
std::optional<QByteArray> Load(const QString& path, QString& failure)
{
    TDescriptor file(OpenForReading(path));
    if (file.Get() < 0) {
        if (errno == ENOENT)  // no file yet (a dangling link too): nothing has been stored
            return QByteArray();
        Fail(failure, errno == EACCES || errno == EPERM ? QStringLiteral("Permission denied: the file cannot be read") : Reason(errno));
        return std::nullopt;
    }
    Stat stat {};
    if (StatOf(file.Get(), stat) != 0) {
        Fail(failure, Reason(errno));
        return std::nullopt;
    }
    if (IsDirectory(stat)) {
        Fail(failure, Reason(EISDIR));
        return std::nullopt;
    }
    if (!IsRegular(stat)) {
        Fail(failure, QStringLiteral("Something other than a file (a pipe or a device) is in its place"));
        return std::nullopt;
    }
    if (stat.st_size > kMaxFileSize) {
        Fail(failure, QStringLiteral("The file is larger than 8 MiB"));
        return std::nullopt;
    }
    // Room beyond the file's bytes, so that a change grows it within the same buffer.
    QByteArray bytes(qsizetype(stat.st_size) + kChangeRoom, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > kMaxFileSize) {
                Fail(failure, QStringLiteral("The file is larger than 8 MiB"));
                return std::nullopt;
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxFileSize + 1));
        }
        const qint64 n = ReadSome(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Fail(failure, Reason(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    if (got > kMaxFileSize) {  // it grew while it was read
        Fail(failure, QStringLiteral("The file is larger than 8 MiB"));
        return std::nullopt;
    }
    bytes.truncate(got);
    return bytes;
}

// The lock of one change, held from Take() until the object ends, when the lock file goes.
class TChangeLock {
public:
    explicit TChangeLock(const QString& settingsPath)
        : SettingsPath(settingsPath), Path(settingsPath + QStringLiteral(".lock")) {}
    ~TChangeLock() { Release(); }
    TChangeLock(const TChangeLock&) = delete;
    TChangeLock& operator=(const TChangeLock&) = delete;

    // Waits at most kLockWaitMs for another copy's change to end; false with the reason when
    // the lock cannot be had.
    bool Take(QString& failure);

private:
    void Release();
    QString SomethingElse() const
    {
        return QStringLiteral("Something else is in the place of its lock file ") + QFileInfo(Path).fileName();
    }

    QString Unopenable() const
    {
        return QStringLiteral("Permission denied: its lock file %1 belongs to another user and cannot be opened; "
                              "delete that file once no other copy of the program runs")
            .arg(QFileInfo(Path).fileName());
    }

    QString SettingsPath;
    QString Path;
#ifdef Q_OS_WIN
    HANDLE Handle = INVALID_HANDLE_VALUE;
#else
    void ShareLikeTheFile(const struct stat& lock) const;
    int Fd = -1;
#endif
};

#ifdef Q_OS_WIN
// Held open without sharing, the lock file cannot be opened by another copy; the system closes
// it when its holder ends and then deletes it.
bool TChangeLock::Take(QString& failure)
{
    const QDeadlineTimer deadline(kLockWaitMs);
    const std::wstring name = QDir::toNativeSeparators(Path).toStdWString();
    for (;;) {
        Handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (Handle != INVALID_HANDLE_VALUE)
            return true;
        const DWORD error = GetLastError();
        const QFileInfo info(Path);
        if (info.isSymLink() || info.isDir())
            return Fail(failure, SomethingElse());
        const bool busy = error == ERROR_SHARING_VIOLATION || (error == ERROR_ACCESS_DENIED && info.exists());
        if (!busy)
            return Fail(failure, error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? Reason(ENOSPC)
                                 : error == ERROR_WRITE_PROTECT                               ? Reason(EROFS)
                                                                                              : FolderReason(EACCES));
        if (deadline.hasExpired())
            return Fail(failure, QStringLiteral("Another copy of the program keeps it locked"));
        PauseForLock(kLockPollMs);
    }
}

void TChangeLock::Release()
{
    if (Handle != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(Handle, INVALID_HANDLE_VALUE));
}
#else
// flock on the lock file. The holder removes the file before it lets go, so a copy that got
// the lock of a file just removed sees that the path no longer names it and starts again.
// flock needs no right to write: a lock file of another user is locked through reading it.
bool TChangeLock::Take(QString& failure)
{
    const QByteArray name = QFile::encodeName(Path);
    const QDeadlineTimer deadline(kLockWaitMs);
    for (;;) {
        int fd = open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0 && errno == EACCES) {
            fd = open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0 && errno == ENOENT)  // none: the folder refused to create it
                errno = EACCES;
            else if (fd < 0 && (errno == EACCES || errno == EPERM))
                return Fail(failure, Unopenable());
        }
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                return Fail(failure, SomethingElse());
            return Fail(failure, FolderReason(errno));
        }
        struct stat held {};
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(fd);
            return Fail(failure, SomethingElse());
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat named {};
            if (lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
                Fd = fd;
                ShareLikeTheFile(held);
                return true;
            }
            close(fd);  // its holder removed it meanwhile
            continue;
        }
        const int error = errno;
        close(fd);
        if (error != EWOULDBLOCK && error != EINTR)
            return Fail(failure, Reason(error));
        if (deadline.hasExpired())
            return Fail(failure, QStringLiteral("Another copy of the program keeps it locked"));
        PauseForLock(kLockPollMs);
    }
}

// Whoever may read the settings file may read its lock file, so that a lock this copy leaves
// when it is killed stands in no other user's way: the lock file takes the settings file's
// permissions and, where the system lets this copy (the administrator's), its owner.
void TChangeLock::ShareLikeTheFile(const struct stat& lock) const
{
    struct stat settings {};
    if (lock.st_uid != geteuid() || stat(QFile::encodeName(SettingsPath).constData(), &settings) != 0)
        return;
    if (settings.st_uid != lock.st_uid || settings.st_gid != lock.st_gid)
        (void)!fchown(Fd, settings.st_uid, settings.st_gid);
    if (const mode_t mode = (settings.st_mode & 0666) | S_IRUSR | S_IWUSR; (lock.st_mode & 07777) != mode)
        fchmod(Fd, mode);
}

void TChangeLock::Release()
{
    if (Fd < 0)
        return;
    unlink(QFile::encodeName(Path).constData());
    close(std::exchange(Fd, -1));
}
#endif

// The file a change replaces: the end of the chain when the path is a symbolic link, so that
// the player's link stays a link.
QString Target(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// "<file>.<digits>.tmp": a temporary file of a change of `fileName`.
bool IsTemporaryName(const QString& name, const QString& fileName)
{
    const QString prefix = fileName + u'.', suffix = QStringLiteral(".tmp");
    if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    const QStringView digits = QStringView(name).sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::ranges::all_of(digits, [](QChar c) { return c.isDigit(); });
}

// Under the lock no other change is under way, so every temporary file is a dead writer's.
void RemoveLeftovers(const QFileInfo& target)
{
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (IsTemporaryName(entries.fileName(), target.fileName()))
            QFile::remove(entries.filePath());
    }
}

// Writes all of `text`, or gives the system's reason why not.
bool WriteAll(int fd, const QByteArray& text, QString& failure)
{
    for (qsizetype written = 0; written < text.size();) {
        const qint64 n = WriteSome(fd, text.constData() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)  // a write of nothing without an error: the device took no more
            return Fail(failure, Reason(n == 0 ? ENOSPC : errno));
        written += qsizetype(n);
    }
    return true;
}

// Replaces the file with `text` through a temporary file beside it.
bool Replace(const QString& path, const QByteArray& text, QString& failure)
{
    IgnoreFileSizeSignal();
    const QString target = Target(path);
    Stat old {};
    bool exists = false;
    if (StatPath(target, old) == 0) {
        exists = true;
        if (ForbidsWriting(target, old))
            return Fail(failure, QStringLiteral("The file is read-only"));
    }
    RemoveLeftovers(QFileInfo(target));
    const QString temporary = target + u'.' + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".tmp");
    TDescriptor file(CreateNew(temporary, 0666));
    if (file.Get() < 0)
        return Fail(failure, FolderReason(errno));
    if (exists)
        KeepPermissions(file.Get(), old);  // a private file stays private
    const auto discard = [&](QString reason) {
        file.Close();
        QFile::remove(temporary);
        return Fail(failure, std::move(reason));
    };
    QString writeFailure;
    if (!WriteAll(file.Get(), text, writeFailure))
        return discard(writeFailure);
    if (!SyncToDisk(file.Get()))
        return discard(Reason(errno));
    if (!file.Close())
        return discard(Reason(errno));
    std::error_code error;
    std::filesystem::rename(NativePath(temporary), NativePath(target), error);
    if (error) {
        QFile::remove(temporary);
        const std::error_condition condition = error.default_error_condition();
        return Fail(failure, condition.category() == std::generic_category() ? FolderReason(condition.value()) : Reason(error));
    }
    return true;
}

// Re-reads the file under the lock, lets `edit` change its text in place and writes the result
// at once. An edit says whether it changed anything, and gives nothing to refuse the change.
template <typename Edit>
bool Change(const QString& path, QString& failure, Edit edit)
{
    failure.clear();
    std::error_code error;
    std::filesystem::create_directories(NativePath(QFileInfo(path).absolutePath()), error);
    if (error)
        return Fail(failure, QStringLiteral("Its folder cannot be created: ") + Reason(error).toLower());
    TChangeLock lock(path);
    if (!lock.Take(failure))
        return false;
    std::optional<QByteArray> text = Load(path, failure);
    if (!text)
        return false;
    const std::optional<bool> changed = edit(*text);
    if (!changed)
        return Fail(failure, QStringLiteral("A name in the change would break the file"));
    if (!*changed)
        return true;
    if (text->size() > kMaxFileSize)
        return Fail(failure, QStringLiteral("The file would grow larger than 8 MiB"));
    return Replace(path, *text, failure);
}

QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
    return text;
}

bool AreNames(const ProfileSectionChange& change)
{
    if (!ProfileText::IsName(change.section))
        return false;
    for (qsizetype n = 0; n < change.entries.Size(); ++n)
        if (!ProfileText::IsName(change.entries.Key(n)))
            return false;
    return true;
}

// Makes every change to `text`, each section in one pass; whether the text changed, nothing when
// a name would break the file (and then `text` is as it was).
std::optional<bool> ApplyChanges(QByteArray& text, const QList<ProfileSectionChange>& changes)
{
    if (!std::ranges::all_of(changes, AreNames))
        return std::nullopt;
    bool changed = false;
    for (const ProfileSectionChange& change : changes)
        changed = ProfileText::SetValues(text, change.section, change.entries) || changed;
    return changed;
}

} // namespace

QString TProfileView::ReadString(const QString& section, const QString& key, const QString& defaultValue,
                                 int maxLength) const
{
    const std::optional<QString> value = ProfileText::Value(Text, section, key);
    return ProfileText::Cut(value ? *value : WithoutTrailingBlanks(defaultValue), maxLength);
}

QList<ProfileEntry> TProfileView::Entries(const QString& section) const { return ProfileText::Entries(Text, section); }

void TProfileView::ForEachEntry(const QString& section,
                                const std::function<void(QByteArrayView key, QByteArrayView value)>& visit) const
{
    ProfileText::ForEachEntry(Text, section.toUtf8(), visit);
}

TProfileStore::TProfileStore(QString filePath) : Path(std::move(filePath)) {}

QString TProfileStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/zentu.ini");
}

const QString& TProfileStore::FilePath() const { return Path; }

const QString& TProfileStore::ErrorString() const { return Failure; }

QString TProfileStore::ReadString(const QString& section, const QString& key,
                                  const QString& defaultValue, int maxLength) const
{
    QString unreadable;
    const std::optional<QByteArray> text = Load(Path, unreadable);
    return TProfileView(text ? *text : QByteArray()).ReadString(section, key, defaultValue, maxLength);
}

std::optional<TProfileView> TProfileStore::Snapshot()
{
    Failure.clear();
    std::optional<QByteArray> text = Load(Path, Failure);
    if (!text)
        return std::nullopt;
    return TProfileView(std::move(*text));
}

bool TProfileStore::WriteString(const QString& section, const QString& key, const QString& value)
{
    return WriteStrings(section, {{key, value}});
}

bool TProfileStore::WriteStrings(const QString& section, const QList<ProfileEntry>& entries)
{
    const QList<ProfileSectionChange> changes{{section, entries}};
    if (!std::ranges::all_of(changes, AreNames))
        return Fail(Failure, QStringLiteral("A name in the change would break the file"));
    return Change(Path, Failure, [&](QByteArray& text) { return ApplyChanges(text, changes); });
}

bool TProfileStore::UpdateSection(const QString& section,
                                  const std::function<QList<ProfileEntry>(const TProfileView&)>& update)
{
    return Update([&](const TProfileView& now) { return QList<ProfileSectionChange>{{section, update(now)}}; });
}

bool TProfileStore::Update(const std::function<QList<ProfileSectionChange>(const TProfileView&)>& update)
{
    return Change(Path, Failure, [&](QByteArray& text) {
        // The view is gone before the text changes, so that the text is changed in its own
        // buffer, not copied first; the changes hold their own bytes.
        const QList<ProfileSectionChange> changes = update(TProfileView(text));
        return ApplyChanges(text, changes);
    });
}

bool TProfileStore::DeleteSection(const QString& section)
{
    if (!ProfileText::IsName(section))
        return Fail(Failure, QStringLiteral("A name in the change would break the file"));
    return Change(Path, Failure, [&](QByteArray& text) {
        QByteArray without = ProfileText::WithoutSection(text, section);
        const bool changed = without.size() != text.size();  // a section removed takes its header
        text = std::move(without);
        return std::optional<bool>(changed);
    });
}

QString FileErrorReason(int error) { return Reason(error); }

QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue,
                    int maxLength)
{
    return TProfileStore(TProfileStore::DefaultPath()).ReadString(section, key, defaultValue, maxLength);
}

std::optional<TProfileView> SettingsSnapshot(QString* failure)
{
    TProfileStore store(TProfileStore::DefaultPath());
    std::optional<TProfileView> file = store.Snapshot();
    if (failure)
        *failure = store.ErrorString();
    return file;
}

bool WriteSetting(const QString& section, const QString& key, const QString& value, QString* failure)
{
    TProfileStore store(TProfileStore::DefaultPath());
    const bool written = store.WriteString(section, key, value);
    if (failure)
        *failure = store.ErrorString();
    return written;
}

bool DeleteSettingsSection(const QString& section, QString* failure)
{
    TProfileStore store(TProfileStore::DefaultPath());
    const bool deleted = store.DeleteSection(section);
    if (failure)
        *failure = store.ErrorString();
    return deleted;
}
