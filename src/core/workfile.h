#pragma once
// The working files of the lists: the entries of a list are written to a
// file in the data directory (code page 932, CR LF, one record per line,
// every field in double quotes), read back from it, and the list is built
// from what was read back.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace portome {

struct WorkFileFailure {
    QString cause;            // in Japanese, for the user
    bool readingBack = false; // the file was written; reading it back failed
};

// Writes records (each of `fields` texts) to path and reads them back into
// readBack. Fails unless every record comes back whole: a field holding a
// double quote (only possible in a hand-edited address book) shifts the
// fields of every line after it, and the list would then pair names with
// the wrong addresses.
std::optional<WorkFileFailure> passThroughWorkFile(const QString &path, const std::vector<QStringList> &records,
                                                    int fields, std::vector<QStringList> &readBack);

// Deletes a working file at the end of a run: only a file of the user's,
// never a link or anything else found under its name.
void removeWorkFile(const QString &path);

} // namespace portome
