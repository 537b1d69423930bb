#pragma once
// Japan Post's own lists of postal codes, as it publishes them: the list of
// every code in UTF-8 (utf_ken_all.zip holding utf_all.csv, one row per
// code), the older KEN_ALL.CSV (Shift_JIS, half-width kana, a town name of
// more than 38 characters split over rows that must be joined) and the
// offices' list (jigyosyo.zip holding JIGYOSYO.CSV, Shift_JIS). A zip is read
// with libzip. They become the program's own index: the postal dictionaries'
// syntax ("1000001 /東京都千代田区千代田/", offices "name @ address") in
// UTF-8, which the postal lookup reads as it reads the SKK dictionaries.
// Qt Core only.
#include "core/datadir.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace portome::postaldata {

enum class ListKind { Towns, TownsOld, Offices };

// One list read from a file the user picked: a zip's member or a CSV file.
struct PublishedList {
    ListKind kind = ListKind::Towns;
    QString name;    // the CSV's name (utf_all.csv …)
    QByteArray bytes;
    QDate date;      // the member's or the file's date: the data's month
};

// Opens a zip or a CSV file and finds the list in it. The cause, in
// Japanese, when it is none of the three (a zip holding another member, a
// damaged or truncated zip, an unknown CSV).
struct Opened {
    std::optional<PublishedList> list;
    QString failure;
};
Opened openPublishedList(const QString &path);

// The places read from the lists: per code, the towns' addresses and the
// offices' "name @ address", each once, in the lists' order.
struct Places {
    std::map<int, QStringList> towns;
    std::map<int, QStringList> offices;
    int rows = 0;
};
// Reads a list into places; the cause of a failure (a row that is not the
// list's, a file cut short), naming the line.
std::optional<QString> readList(const PublishedList &list, Places &places);

// A town as the lookup keeps it: the parenthesised notes dropped
// (大通西（１～１９丁目） → 大通西), 「以下に掲載がない場合」, 「…の次に番地がくる場合」
// and 「…一円」 as no town.
QString townName(const QString &town);

// The index files beside the book, and what they hold.
inline constexpr const char *kTownsFile = "PORTOME0.PST";
inline constexpr const char *kOfficesFile = "PORTOME0.PSO";
inline constexpr const char *kInfoFile = "PORTOME0.PSI";

struct DataInfo {
    QDate month;   // the data's month (its first day)
    int codes = 0; // codes of towns and offices
    QStringList sources;
    bool present = false;
};
DataInfo readDataInfo(const DataDir &dir);
// The dictionaries' text of the places.
QByteArray townsText(const Places &places);
QByteArray officesText(const Places &places);
// Writes the three files (safe saves; the info last, so a cut-short write
// leaves the previous data named); the cause of a failure.
// withOffices false: the offices' file of an earlier import stays as it is.
std::optional<QString> saveData(const DataDir &dir, const Places &places, const DataInfo &info,
                                bool withOffices = true);

} // namespace portome::postaldata
