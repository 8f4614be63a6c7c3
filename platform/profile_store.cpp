#include "platform/profile_store.h"

#include "platform/profile_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Far above any settings file the program writes; bounds the time and memory a damaged file
// can cost.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

// A change holds the lock for one read and one write of a small file, milliseconds; another
// copy that holds it longer is stuck, and the change gives up rather than freeze the game.
constexpr int kLockWaitMs = 3000;
constexpr int kLockPollMs = 5;
// A copy takes the lock by creating the lock file and then writing its name into it; a lock
// without a name younger than this may be one being taken at this moment.
constexpr qint64 kNamelessLockMs = 100;

bool Fail(QString& failure, QString reason)
{
    failure = std::move(reason);
    return false;
}

// The file's bytes: empty when there is no file, nothing when it cannot be read whole.
std::optional<QByteArray> Load(const QString& path, QString& failure)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile()) {
        Fail(failure, QStringLiteral("Something other than a file is in its place"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(failure, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxFileSize) {
        Fail(failure, QStringLiteral("The file is larger than 8 MiB"));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();  // the size is checked above; read(max) would reserve max
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize) {
        Fail(failure, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

// Takes over a lock without a name, left by a copy killed between creating the lock file and
// writing its name into it; a lock that names its owner is Qt's to judge (taken over at once in
// tryLock when that process is gone). removeStaleLockFile removes a lock only when no running
// process holds it, so a live copy's lock is never taken. Nothing when the lock is not such a
// leftover; false when it is one that cannot be removed.
std::optional<bool> TakeOverNamelessLock(QLockFile& lock, const QFileInfo& info)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application)
        || info.lastModified().msecsTo(QDateTime::currentDateTime()) < kNamelessLockMs)
        return std::nullopt;
    return lock.removeStaleLockFile() || !QFileInfo::exists(info.filePath());
}

// Waits for a lock whose owner is alive and fails at once on one that can never be taken.
// Polls in short steps rather than QLockFile's own growing sleeps, which would make one copy
// wait far longer than the other copy holds the lock.
bool Acquire(QLockFile& lock, const QString& lockPath, QString& failure)
{
    lock.setStaleLockTime(0);  // a lock is stale by its owner, never by its age
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::PermissionError)
            return Fail(failure, QStringLiteral("Its lock file cannot be created: permission denied"));
        if (lock.error() == QLockFile::UnknownError)
            return Fail(failure, QStringLiteral("Its lock file cannot be created"));
        const QFileInfo info(lockPath);
        if (info.isSymLink() || (info.exists() && !info.isFile()))
            return Fail(failure, QStringLiteral("Something else is in the place of its lock file ")
                                     + info.fileName());
        if (const std::optional<bool> takenOver = TakeOverNamelessLock(lock, info)) {
            if (!*takenOver)
                return Fail(failure, QStringLiteral("Its lock file cannot be taken over"));
            continue;
        }
        if (deadline.hasExpired())
            return Fail(failure, QStringLiteral("Another copy of the program keeps it locked"));
        QThread::msleep(kLockPollMs);
    }
    return true;
}

std::filesystem::path NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool SyncToDisk(QFile& file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0;
#endif
}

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

// Replaces the file with `text` through a temporary file beside it.
bool Replace(const QString& path, const QByteArray& text, QString& failure)
{
    const QFileInfo target(Target(path));
    if (target.exists() && !target.isWritable())
        return Fail(failure, QStringLiteral("The file is read-only"));
    RemoveLeftovers(target);
    QFile file(target.filePath() + u'.' + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".tmp"));
    // Unbuffered, so that every write reports its own failure (a buffered writer's last flush
    // fails only when the file is closed).
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return Fail(failure, file.errorString());
    if (target.exists())
        file.setPermissions(target.permissions());  // a private file stays private
    const auto discard = [&](QString reason) {
        file.remove();
        return Fail(failure, std::move(reason));
    };
    if (file.write(text) != text.size() || !file.flush())
        return discard(file.errorString());
    if (!SyncToDisk(file))
        return discard(QString::fromStdString(std::generic_category().message(errno)));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return discard(file.errorString());
    std::error_code error;
    std::filesystem::rename(NativePath(file.fileName()), NativePath(target.filePath()), error);
    if (error)
        return discard(QString::fromStdString(error.message()));
    return true;
}

// Re-reads the file under the lock, applies `edit` and writes the result at once. An edit
// gives nothing to refuse the change.
template <typename Edit>
bool Change(const QString& path, QString& failure, Edit edit)
{
    failure.clear();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Fail(failure, QStringLiteral("Its folder cannot be created"));
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    if (!Acquire(lock, lockPath, failure))
        return false;
    const std::optional<QByteArray> old = Load(path, failure);
    if (!old)
        return false;
    const std::optional<QByteArray> text = edit(*old);
    if (!text)
        return Fail(failure, QStringLiteral("A name in the change would break the file"));
    if (*text == *old)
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

// `text` with every entry set in `section`; nothing when a name would break the file.
std::optional<QByteArray> WithValues(QByteArray text, const QString& section, const QList<ProfileEntry>& entries)
{
    if (!ProfileText::IsName(section))
        return std::nullopt;
    for (const ProfileEntry& entry : entries) {
        if (!ProfileText::IsName(entry.key))
            return std::nullopt;
        text = ProfileText::WithValue(text, section, entry.key, entry.value);
    }
    return text;
}

} // namespace

QString TProfileView::ReadString(const QString& section, const QString& key, const QString& defaultValue,
                                 int maxLength) const
{
    const std::optional<QString> value = ProfileText::Value(Text, section, key);
    return ProfileText::Cut(value ? *value : WithoutTrailingBlanks(defaultValue), maxLength);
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

bool TProfileStore::WriteString(const QString& section, const QString& key, const QString& value)
{
    return WriteStrings(section, {{key, value}});
}

bool TProfileStore::WriteStrings(const QString& section, const QList<ProfileEntry>& entries)
{
    if (!WithValues({}, section, entries))
        return Fail(Failure, QStringLiteral("A name in the change would break the file"));
    return Change(Path, Failure, [&](const QByteArray& text) { return WithValues(text, section, entries); });
}

bool TProfileStore::UpdateSection(const QString& section,
                                  const std::function<QList<ProfileEntry>(const TProfileView&)>& update)
{
    return Change(Path, Failure, [&](const QByteArray& text) {
        return WithValues(text, section, update(TProfileView(text)));
    });
}

bool TProfileStore::DeleteSection(const QString& section)
{
    if (!ProfileText::IsName(section))
        return Fail(Failure, QStringLiteral("A name in the change would break the file"));
    return Change(Path, Failure, [&](const QByteArray& text) {
        return std::optional<QByteArray>(ProfileText::WithoutSection(text, section));
    });
}

QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue,
                    int maxLength)
{
    return TProfileStore(TProfileStore::DefaultPath()).ReadString(section, key, defaultValue, maxLength);
}

bool WriteSetting(const QString& section, const QString& key, const QString& value)
{
    return TProfileStore(TProfileStore::DefaultPath()).WriteString(section, key, value);
}

bool DeleteSettingsSection(const QString& section)
{
    return TProfileStore(TProfileStore::DefaultPath()).DeleteSection(section);
}
