#pragma once
// A file system of 64 KiB of its own (a tmpfs), mounted on a fresh folder for as long as the
// object lives, that a test can fill to the byte or mount read-only: the place where a full or
// read-only disk shows. Mounting
// needs root (as CI runs); Mounted() says whether it worked.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/statvfs.h>
#endif

class SmallDisk {
public:
    SmallDisk()
    {
#ifdef Q_OS_LINUX
        mounted_ = dir_.isValid()
                   && mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
#endif
    }
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (mounted_) umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

    qint64 Free() const
    {
#ifdef Q_OS_LINUX
        struct statvfs stats {};
        if (statvfs(QFile::encodeName(dir_.path()).constData(), &stats) == 0) return qint64(stats.f_bavail) * qint64(stats.f_frsize);
#endif
        return -1;
    }

    // Grows a filler file until exactly `bytes` stay free (a multiple of the 4 KiB page).
    bool LeaveFree(qint64 bytes)
    {
        QFile filler(dir_.filePath(".filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        const qint64 more = Free() - bytes;
        if (more < 0 || filler.write(QByteArray(more, 'f')) != more || !filler.flush()) return false;
        return Free() == bytes;
    }
    // Gives the filler's room back.
    bool Empty() { return QFile::remove(dir_.filePath(".filler")); }

    // Mounts it again read-only (or writable again), as a disk mounted so.
    bool SetReadOnly(bool readOnly)
    {
#ifdef Q_OS_LINUX
        return mounted_
               && mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                        MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=64k,mode=0755") == 0;
#else
        return false;
#endif
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
