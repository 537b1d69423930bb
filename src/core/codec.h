#pragma once
// Text of every file the program keeps: the Japanese Windows code page 932
// (Shift_JIS with the Microsoft mapping) and CR LF line ends.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace portome {

inline constexpr const char *kCrLf = "\r\n";

struct DecodeResult {
    QString text;
    bool clean = true;   // false when some bytes were not valid code page 932
};

DecodeResult decodeCp932(const QByteArray &bytes);

// The text of bytes that are wholly code page 932, or wholly UTF-8 (a
// sequence cut off at the very end is no UTF-8); nullopt otherwise. For the
// files of other programs, whose encoding is found by trying.
std::optional<QString> decodeCp932Strict(QByteArrayView bytes);
std::optional<QString> decodeUtf8Strict(QByteArrayView bytes);

// Decodes a file line by line, so that bytes which are not code page 932
// spoil only their own line. The text keeps every line end as it was (no
// byte of a line end is ever part of a double-byte character), so that its
// lines are the file's lines. Lines holding invalid bytes or a NUL byte
// (which no file of the program holds) are listed, 0-based, in order.
struct DecodedLines {
    struct Bad {
        int line;
        bool nul; // a NUL byte, else bytes that are not code page 932
    };
    QString text;
    std::vector<Bad> bad;
};
DecodedLines decodeCp932Lines(const QByteArray &bytes);

// Encodes text; on failure returns nullopt and, when asked, the characters
// that code page 932 cannot hold (each listed once, in order of appearance).
std::optional<QByteArray> encodeCp932(const QString &text, QString *unencodable = nullptr);

// The cause a failed save gives for characters code page 932 cannot hold.
QString unwritableCharsCause(const QString &chars);

// True when every character of the text can be written in code page 932.
bool isCp932Encodable(const QString &text);
// The first character (a whole surrogate pair counts as one) that code page
// 932 cannot hold, or an empty string.
QString firstUnencodable(const QString &text);

// The text with each character that code page 932 cannot hold replaced by
// the form people write in its place: the common form of a variant (𠮷 → 吉,
// 鷗 → 鴎), the code page's own sign for a dash or wave (− → －, 〜 → ～),
// the plain form of a compatibility character; "〓" where there is none.
QString withSavableForms(const QString &text);

} // namespace portome
