#pragma once
// portome --pdf: the cards of one list of the data directory's book written
// to a PDF file, with the settings of that directory, without a window.
#include "core/addressbook.h"
#include "core/datadir.h"
#include "core/workinglist.h"

#include <QString>
#include <optional>

class QTextStream;

namespace portome {

struct PdfCommand {
    QString dataDir;  // where the book, settings and senders are read
    QString output;   // the PDF file to write
    QString list;     // all, nenga, user1, user2 or user3
    QString medium;   // hagaki (the default), naga3, naga4, kaku2, label12, label10, label21, label24
    int firstLabel = 1; // a label sheet's first label to print on
};

// Writes the PDF; says what went wrong on err and returns non-zero on any
// failure. Takes no lock and writes nothing in the data directory.
int runPdfCommand(const PdfCommand &command, QTextStream &err);

// The commands' way to the book: read, never written, no lock taken. False
// (and why, on err) for a book that is missing, too large or damaged.
bool readBookOnly(const DataDir &dir, AddressBook &book, QTextStream &err);
// A list named on the command line (all, nenga, user1 …); empty counts as all.
std::optional<ListKind> commandList(const QString &name);

} // namespace portome
