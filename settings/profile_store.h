#pragma once
// A private settings file in the classic key=value / [section] form, kept so that nothing in it
// is ever lost. ProfileText (settings/profile_text.h) says how the file's text reads and how an
// edit changes it; this class adds the file itself:
// - Nothing is cached: every read and every change reads the file again, so two running copies
//   of the program, or a player editing the file, lose nothing of each other's.
// - A change holds a lock file next to the file ("<file>.lock"), reads the file under it,
//   applies the edit and writes the whole new text at once. Whether the lock is held is decided
//   by the operating system's own lock on that file (flock; on Windows the file held open
//   without sharing), which the system releases when its holder ends in any way, so a lock
//   left by a copy that died, whatever its process id, never stands in a later copy's way;
//   what the lock file contains means nothing. A lock held by a live copy is waited for, at
//   most 3 seconds, once per change; on the thread of an application with windows that wait
//   keeps its event loop going for all but the player's input, so that its windows go on
//   drawing.
//   A lock path that can never be taken (a directory or a symbolic link in its place) fails at
//   once, and so does a lock file this user may not open, which the reason names. The lock file
//   may be read by everyone who may read the settings file (it gets the file's permissions, and
//   its owner where the system allows), since a lock is taken through reading it: so another
//   user's copy, once it ends, blocks nobody. The holder removes the lock file when its change
//   ends.
// - The new text goes to "<file>.<process id>.tmp" beside the file, and every step is checked:
//   the write, the flush, the sync to disk and the rename over the file. On any failure the
//   temporary file is removed, the file stays exactly as it was and the change returns false;
//   a kill or a crash leaves the old file or the new one, never a mix. A temporary file left
//   by a writer that died is removed by the next change and is never read. A change that
//   leaves the text as it was writes nothing.
// - A change of several keys (WriteStrings, UpdateSection, Update) is one such change: all of its
//   keys or none of them, in one section or several. UpdateSection and Update decide what to
//   write from the file as it is under the lock, so that no other copy's change can come between
//   what it reads and what it writes.
// - A file that exists but cannot be read (no permission, a directory, a FIFO or a device in its
//   place, a loop of symbolic links, an I/O error) or is larger than 8 MiB reads as empty
//   through ReadString, Snapshot() says so, and a change to it fails and leaves it alone.
//   A change that would make the file larger than 8 MiB fails too, so that a change never makes
//   the file unreadable. A file that is not writable (read-only) is never replaced.
// - A symbolic link in the file's place stays a link: a change replaces the file it points to.
// - A change creates the file's directory when it is missing.
// - A read gives the value of the key or, when the key is missing, the default without its
//   trailing blanks, cut in either case to at most maxLength characters: Unicode code points
//   (ProfileText::Cut), and maxLength counts only the characters of the result (the classic
//   buffer of that size also held the terminating NUL); 0 or less gives an empty text.
// - A change fails (returns false) on a section or key name that would break the file (see
//   ProfileText::IsName); names are program constants, so nothing else reports it.
// - After a change or a Snapshot() that failed, ErrorString() says why, in words for the
//   player: the reason the system gave (no space left on the device, permission denied, a
//   read-only file system, the size limit for files, ...), never a guess. A file whose own
//   permissions forbid writing is read-only even for the administrator.
// - A change past the size limit for files of the process (RLIMIT_FSIZE) fails with that
//   reason: the store ignores the signal SIGXFSZ, whose default would end the program.

#include "settings/profile_text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// The new values of keys of one section.
struct ProfileSectionChange {
    QString section;
    ProfileEntryList entries;
};

// The file's text as it stood at one moment (as one change found it under the lock, or as
// Snapshot() read it), read the way TProfileStore reads.
class TProfileView {
public:
    explicit TProfileView(QByteArray text = {}) : Text(std::move(text)) {}
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue,
                       int maxLength) const;
    // Every entry of the section, from one pass over the text (ProfileText::Entries).
    QList<ProfileEntry> Entries(const QString& section) const;
    // Every entry line of the section as bytes, uncopied (ProfileText::ForEachEntry).
    void ForEachEntry(const QString& section, const std::function<void(QByteArrayView key, QByteArrayView value)>& visit) const;

private:
    QByteArray Text;
};

class TProfileStore {
public:
    explicit TProfileStore(QString filePath);

    // <QStandardPaths::GenericConfigLocation>/zentu.ini  (on Linux $XDG_CONFIG_HOME/zentu.ini)
    static QString DefaultPath();

    const QString& FilePath() const;

    // The value, or `defaultValue` when the key is missing; cut to at most maxLength characters.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue,
                       int maxLength) const;
    // The whole file as it stands now, from one read of it. Since every change replaces the file
    // whole, keys read from one snapshot belong to one moment: a section written by one change
    // (a Save's position, time, moves and start) reads as that change left it, never mixed with
    // the next. A missing file is an empty snapshot; nothing when the file exists but cannot be
    // read, and ErrorString() says why.
    std::optional<TProfileView> Snapshot();

    // false when the file could not be written; ErrorString() says why.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Sets every entry of `entries` in `section` in one change, in their order: all or none.
    bool WriteStrings(const QString& section, const QList<ProfileEntry>& entries);
    // Calls `update` under the lock with the file as it is then, and sets the entries it gives
    // in `section` in the same change; no entries writes nothing and returns true.
    bool UpdateSection(const QString& section,
                       const std::function<QList<ProfileEntry>(const TProfileView&)>& update);
    // Calls `update` under the lock with the file as it is then, and makes every change it gives,
    // in their order, as one change of the file; nothing to change writes nothing and returns true.
    bool Update(const std::function<QList<ProfileSectionChange>(const TProfileView&)>& update);
    // Removes every section of that name; true also when there was none. false when the file
    // could not be changed (read-only, full disk, ...): then the section is still there.
    bool DeleteSection(const QString& section);

    // Why the last change or Snapshot() failed: a sentence for the player without the file's
    // path (which FilePath() gives) and without a final full stop, e.g. "No space is left on the
    // device".
    const QString& ErrorString() const;

private:
    QString Path;
    QString Failure;
};

// The reason for a failed file operation the system gave as `error` (an errno value), in the
// words ErrorString() uses: "No space is left on the device", "Permission denied", ...
QString FileErrorReason(int error);

// The program's own settings file, TProfileStore::DefaultPath(), looked up at each call.
QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue,
                    int maxLength);
// The whole file at one moment (TProfileStore::Snapshot); nothing when it cannot be read, and
// then `failure`, when given, gets the reason.
std::optional<TProfileView> SettingsSnapshot(QString* failure = nullptr);
// false when the change failed; then `failure`, when given, gets ErrorString()'s reason.
bool WriteSetting(const QString& section, const QString& key, const QString& value, QString* failure = nullptr);
bool DeleteSettingsSection(const QString& section, QString* failure = nullptr);
