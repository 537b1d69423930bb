#pragma once
// portome --contacts FILE: what reading a contact file would do to the
// data directory's book, a line per contact, without changing anything and
// without a display. portome --export-vcard OUT.vcf: a list of the book as
// a vCard file for phones.
#include <QString>

class QTextStream;

namespace portome {

// Each contact as 追加, 同じ, 更新 or 要確認, a tab and the entry it would
// make in the book's record syntax, on out (UTF-8); a damaged contact or a
// file of no known kind said on err. Non-zero when the file or the book
// cannot be read.
int runContactsCommand(const QString &dataDir, const QString &file, QTextStream &out, QTextStream &err);

int runExportVCardCommand(const QString &dataDir, const QString &output, const QString &list, QTextStream &err);

} // namespace portome
