#pragma once
#include <QString>
#include <QStringList>

namespace portome {

// The directory that holds every file of the program: the current directory
// at start-up, fixed for the whole run.
class DataDir {
public:
    DataDir() = default;
    explicit DataDir(QString path);
    static DataDir current();

    const QString &path() const { return path_; }
    QString file(const QString &name) const;

private:
    QString path_;
};

inline constexpr const char *kBookFile = "PORTOME0.DAT";
inline constexpr const char *kBookBackupFile = "PORTOME0.OLD";
inline constexpr const char *kSettingsFile = "PORTOME0.INI";
inline constexpr const char *kSenderFile = "PORTOME0.YOU";
inline constexpr const char *kWorkFile1 = "PORTM01.$$$";
inline constexpr const char *kWorkFile2 = "PORTM02.$$$";
inline constexpr const char *kWorkFile3 = "PORTM03.$$$";
// A damaged address book, kept as it was found (then PORTOME0.BAD.1, …).
inline constexpr const char *kDamagedBookFile = "PORTOME0.BAD";
// A settings file or a sender file that was damaged, kept as it was found
// when the program writes a sound one (then .1, .2, …).
inline constexpr const char *kDamagedSettingsFile = "PORTOME0.INI.BAD";
inline constexpr const char *kDamagedSenderFile = "PORTOME0.YOU.BAD";
// Held while a copy of the program works on the directory.
inline constexpr const char *kLockFile = "PORTOME0.LCK";

// The files the program writes through a temporary file of the same name
// followed by ".tmp" and six characters (PORTOME0.BAD also numbered).
QStringList savedFileNames();

} // namespace portome
