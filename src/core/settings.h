#pragma once
#include "datadir.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace portome {

// The values kept in PORTOME0.INI, named after their keys.
struct Settings {
    double top = 1450;                  // TOP, twips
    double left = 2450;                 // LEFT, twips
    QString font = QStringLiteral("ＭＳ 明朝");       // FONT
    double senderMode = 0;              // 差出人: 0 none, 1 New Year boxes, 2 〒 line
    QString longVowelMark = QStringLiteral("｜");     // 長音
    std::int16_t hgkh = -223;           // HGKH, twips
    std::int16_t hgkw = 350;            // HGKW, twips
    std::array<QString, 3> checkNames = {QStringLiteral("（ユーザー設定1）"),
                                         QStringLiteral("（ユーザー設定2）"),
                                         QStringLiteral("（ユーザー設定3）")};
    std::array<std::int16_t, 6> inpf = {1, 2, 3, 4, 5, 6}; // INPF1..INPF6
    QString inputDir;                   // INPDIR
    std::int16_t senderNo = 0;          // SASHINO

    static Settings defaults(const DataDir &dir);
    static QString defaultCheckName(int column);
    // A user column still bearing its default name is not in use.
    bool checkColumnInUse(int column) const { return checkNames[size_t(column)] != defaultCheckName(column); }
};

// The number at the start of a text: leading spaces skipped, a sign and a
// decimal point allowed, 0 when the text does not start with a number.
double leadingNumber(const QString &text);

// Rounds half to even into 16 bits; nullopt when the result does not fit.
std::optional<std::int16_t> toInt16(double value);

// The 19 lines of the file for these settings.
QStringList settingsLines(const Settings &s);

// Fills settings from the lines of a file (at most 19 are used; missing lines
// are completed as earlier versions' files require). A value outside what
// the program can use takes its default, so that it is never written back:
// 差出人 outside 0 to 2, SASHINO outside 0 to 5, INPF1 to INPF6 outside 0 to
// 20, a font or column name longer than 255 characters.
Settings parseSettings(const QStringList &lines, const DataDir &dir);

// A settings file larger than this is not read: 19 lines, the longest of
// them a directory's path.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;
inline constexpr int kMaxSettingsName = 255; // FONT, CHECK1 to CHECK3
inline constexpr int kMaxInputField = 20;    // INPF1 to INPF6

struct SettingsLoadResult {
    Settings settings;
    bool missing = false;               // there is no file: the defaults hold
    std::optional<QString> createError; // the file could not be created
    std::optional<QString> readError;   // the file could not be read: the defaults hold
    // The lines ("3 行目、5 行目") that are not code page 932: their
    // settings take the defaults.
    std::optional<QString> damagedLines;
};

// Reads PORTOME0.INI; touches no file.
SettingsLoadResult readSettingsFile(const DataDir &dir);

// Writes PORTOME0.INI with the defaults when there is no such name.
std::optional<QString> createMissingSettings(const DataDir &dir);

// Reads PORTOME0.INI, creating it with the defaults when it is missing.
SettingsLoadResult loadSettings(const DataDir &dir);

// Only the settings of readSettingsFile: the defaults when it is missing.
Settings readSettings(const DataDir &dir);

enum class OldSettings {
    Replace,     // the file is replaced
    KeepDamaged, // it is kept first as PORTOME0.INI.BAD (then .1, .2, …)
};

// Deletes the working files and writes PORTOME0.INI. Returns the cause of a
// failure to write the file; the old file then stays as it was.
std::optional<QString> saveSettings(const DataDir &dir, const Settings &s,
                                    OldSettings old = OldSettings::Replace);

// Half-width spaces removed at both ends; full-width spaces stay.
QString trimHalfWidth(const QString &text);

} // namespace portome
