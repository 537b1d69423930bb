#pragma once
// The address lists as text: the row of one entry, the captions with their
// counts, the kana-row index and the detail panel's caption. Qt Core only.
#include "core/addressbook.h"
#include "core/settings.h"
#include "core/workinglist.h"

#include <QString>
#include <QStringList>

namespace portome {

// The reading part of a row is always this many characters wide.
inline constexpr int kRowReadingWidth = 14;

// One row of a list: the reading padded with full-width spaces to 14
// characters (or cut to its first 14), then the name.
QString listItemText(const QString &reading, const QString &name);
inline QString listItemText(const AddressRecord &r) { return listItemText(r.reading(), r.name()); }

// The title of a list as the search window's caption shows it.
QString listTitle(ListKind kind, const Settings &s);
// title + "（現在" + count + "名）"
QString listCaption(const QString &title, int count);
// True when the caption is exactly the title with that count.
bool captionShows(const QString &caption, const QString &title, int count);

// The rows of a list in slot order (not yet sorted): every entry with a
// reading that belongs to the kind.
QStringList listRows(const AddressBook &book, ListKind kind);
// Sorts rows by their whole text in the one reading order of the program.
void sortRows(QStringList &rows);
// Where a row goes in sorted rows: after every row that does not sort after it.
qsizetype sortedInsertPosition(const QStringList &rows, const QString &row);

// The slot whose row text equals the row, searching slot 0 upward; -1 when
// no slot of the book gives that row.
int slotOfRow(const AddressBook &book, const QString &row);

// The working list's title for postcards printed from the search window.
QString postcardListTitle(ListKind kind, const Settings &s);

// A user column's name on a button (the user-list chooser and the print
// menu): the name, cut to its first 20
// characters followed by "…" when longer.
QString chooserButtonCaption(const QString &columnName);

// The kana-row index: ten buttons あ か さ た な は ま や ら わ (rows 0 to 9).
inline constexpr int kKanaRows = 10;
QString kanaRowCaption(int kanaRow);
// The hiragana a row matches as the first character of a reading.
const QString &kanaRowCharacters(int kanaRow);
// True when the text's first character is one of the row's hiragana.
bool startsInKanaRow(const QString &text, int kanaRow);
// The first of the rows that starts in the kana row; -1 when none does.
qsizetype firstRowInKanaRow(const QStringList &rows, int kanaRow);
// The first of the rows that begins with the whole prefix, compared exactly;
// an empty prefix matches the first row. -1 when none matches.
qsizetype firstRowStartingWith(const QStringList &rows, const QString &prefix);

// The detail panel's caption for an entry's name and joint name.
QString detailCaption(const QString &name, const QString &jointName);

// Address lines 2 and 3 as the entry window gets them: a line holding a
// half-width space is trimmed of half-width spaces at both ends and
// right-aligned to 15 characters with full-width spaces; any other line is
// returned unchanged. A trimmed line of more than 15 characters stays
// trimmed, unpadded.
QString realignAddressLine(const QString &line);
inline constexpr int kAlignedLineWidth = 15;

} // namespace portome
