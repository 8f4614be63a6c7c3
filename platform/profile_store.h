#pragma once
// A private settings file in the classic key=value / [section] form, kept so that nothing in it
// is ever lost. ProfileText (platform/profile_text.h) says how the file's text reads and how an
// edit changes it; this class adds the file itself:
// - Nothing is cached: every read and every change reads the file again, so two running copies
//   of the program, or a player editing the file, lose nothing of each other's.
// - A change holds a lock file next to the file ("<file>.lock", waiting at most 3 seconds for
//   another copy to finish and taking over a lock older than 2 seconds as left by a copy that
//   died), reads the file, and writes the whole new text at once through a temporary file that
//   replaces it, so a kill, a crash or a full disk leaves the old file or the new one, never a
//   mix (a kill can leave that temporary file behind, which is never read). A change that
//   leaves the text as it was writes nothing.
// - A file that exists but cannot be read (no permission, a directory in its place, an I/O
//   error) or is larger than 8 MiB reads as empty, and a change to it fails and leaves it alone.
// - A change creates the file's directory when it is missing.
// - A read gives the value of the key or, when the key is missing, the default without its
//   trailing blanks, cut in either case to at most maxLength characters: Unicode code points,
//   and maxLength counts only the characters of the result (the classic buffer of that size
//   also held the terminating NUL); 0 or less gives an empty text.
// - A change fails (returns false) on a section or key name that would break the file (see
//   ProfileText::IsName); names are program constants, so nothing else reports it.

#include <QString>

class TProfileStore {
public:
    explicit TProfileStore(QString filePath);

    // <QStandardPaths::GenericConfigLocation>/zentu.ini  (on Linux $XDG_CONFIG_HOME/zentu.ini)
    static QString DefaultPath();

    const QString& FilePath() const;

    // The value, or `defaultValue` when the key is missing; cut to at most maxLength characters.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue,
                       int maxLength) const;
    // false when the file could not be written (the caller may ignore it).
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Removes every section of that name; true also when there was none.
    bool DeleteSection(const QString& section);

private:
    QString Path;
};

// The program's own settings file, TProfileStore::DefaultPath(), looked up at each call.
QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue,
                    int maxLength);
bool WriteSetting(const QString& section, const QString& key, const QString& value);
bool DeleteSettingsSection(const QString& section);
