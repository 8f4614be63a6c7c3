#include "platform/profile_store.h"

#include "platform/profile_text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <optional>
#include <utility>

namespace {

// Far above any settings file the program writes; bounds the time and memory a damaged file
// can cost.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

// A change holds the lock for one read and one write of a small file, milliseconds. A lock
// older than kStaleLockMs is taken as left behind by a copy that died holding it (QLockFile
// sees that at once when the lock names a process that is gone, but a copy killed while
// taking the lock leaves it without a name); the wait outlasts it, so such a lock costs one
// change a short delay and loses nothing.
constexpr int kStaleLockMs = 2000;
constexpr int kLockWaitMs = 3000;
constexpr int kLockPollMs = 5;

// The file's bytes: empty when there is no file, nothing when it cannot be read whole.
std::optional<QByteArray> Load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return std::nullopt;
    QByteArray bytes = file.readAll();  // the size is checked above; read(max) would reserve max
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize)
        return std::nullopt;
    return bytes;
}

// Polls in short steps rather than QLockFile's own growing sleeps, which would make one copy
// wait far longer than the other copy holds the lock.
bool Acquire(QLockFile& lock)
{
    lock.setStaleLockTime(kStaleLockMs);
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(kLockPollMs);
    }
    return true;
}

QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
    return text;
}

// At most maxLength code points, never splitting a surrogate pair.
QString Cut(const QString& text, int maxLength)
{
    qsizetype end = 0;
    for (int count = 0; end < text.size() && count < maxLength; ++count)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
                   ? 2
                   : 1;
    return text.first(end);
}

// Re-reads the file under the lock, applies `edit` and writes the result at once.
template <typename Edit>
bool Change(const QString& path, Edit edit)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!Acquire(lock))
        return false;
    const std::optional<QByteArray> old = Load(path);
    if (!old)
        return false;
    const QByteArray text = edit(*old);
    if (text == *old)
        return true;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace

TProfileStore::TProfileStore(QString filePath) : Path(std::move(filePath)) {}

QString TProfileStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/zentu.ini");
}

const QString& TProfileStore::FilePath() const { return Path; }

QString TProfileStore::ReadString(const QString& section, const QString& key,
                                  const QString& defaultValue, int maxLength) const
{
    std::optional<QString> value;
    if (const std::optional<QByteArray> text = Load(Path))
        value = ProfileText::Value(*text, section, key);
    return Cut(value ? *value : WithoutTrailingBlanks(defaultValue), maxLength);
}

bool TProfileStore::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!ProfileText::IsName(section) || !ProfileText::IsName(key))
        return false;
    return Change(Path, [&](const QByteArray& text) {
        return ProfileText::WithValue(text, section, key, value);
    });
}

bool TProfileStore::DeleteSection(const QString& section)
{
    if (!ProfileText::IsName(section))
        return false;
    return Change(Path, [&](const QByteArray& text) { return ProfileText::WithoutSection(text, section); });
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
