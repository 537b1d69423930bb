// Contacts from phones on the book of real places (realbook.h): 1500
// contacts as a phone's vCard 3.0 export, as an Android vCard 2.1 in
// Shift_JIS with quoted-printable addresses, and as a Google Contacts CSV,
// each read and reviewed against an empty book and against the book they
// came from (all 同じ); and the book written as vCard.
#include "contacts/readcontacts.h"
#include "contacts/review.h"
#include "contacts/vcardwriter.h"
#include "core/codec.h"

#include "realbook.h"

#include <benchmark/benchmark.h>

using namespace portome;
using namespace portome::contacts;

namespace {

// Slots 1 to kContacts of the real-places book.
constexpr int kContacts = 1500;

const AddressBook &book()
{
    // Built on first use and then shared by every benchmark and by entries().
    static const AddressBook b = bench::realBook(kContacts).book;
    return b;
}

// Copies slots 1 to entryCount in order; all three files and the vCard writer are built from
// these.
std::vector<AddressRecord> entries()
{
    std::vector<AddressRecord> out;
    for (int slot = 1; slot <= book().entryCount; ++slot)
        out.push_back(book().at(slot));
    return out;
}

// Encodes every byte, ASCII included, as '=' followed by two upper-case hex digits. For example,
// byte 0x0A becomes =0A.
QByteArray quotedPrintable(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes)
        out += QByteArray("=") + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
    return out;
}

// Android's older export: Shift_JIS, the names and addresses quoted-printable
QByteArray android21()
{
    QByteArray out;
    for (const AddressRecord &e : entries()) {
        // Split on the full-width space: part 0 is used as the family name and part 1 as the given
        // name. value() yields an empty string when a part is missing.
        const QStringList name = e.name().split(QChar(u'　'));
        const QStringList reading = e.reading().split(QChar(u'　'));
        // An empty array when the text cannot be encoded.
        const auto sjis = [](const QString &s) { return encodeCp932(s).value_or(QByteArray()); };
        out += "BEGIN:VCARD\r\nVERSION:2.1\r\n";
        out += "N;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:" + quotedPrintable(sjis(name.value(0))) + ";"
            + quotedPrintable(sjis(name.value(1))) + ";;;\r\n";
        // The reading is written in Shift_JIS without quoted-printable.
        out += "SOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + sjis(reading.value(0)) + ";" + sjis(reading.value(1)) + ";;;\r\n";
        // All three address lines are joined into one street field, followed by the postal code.
        out += "ADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:;;"
            + quotedPrintable(sjis(e.addressLine1() + e.addressLine2() + e.addressLine3())) + ";;;"
            + e.postalCode().toLatin1() + ";\r\n";
        out += "TEL;CELL:" + e.tel().toLatin1() + "\r\nEND:VCARD\r\n";
    }
    return out;
}

QByteArray googleCsv()
{
    // Starts with a byte-order mark and ends up UTF-8 encoded.
    QString out = QStringLiteral("\uFEFFFirst Name,Last Name,Phonetic First Name,Phonetic Last Name,"
                                 "Address 1 - Type,Address 1 - Street,Address 1 - Postal Code,Phone 1 - Type,Phone 1 - Value\r\n");
    for (const AddressRecord &e : entries()) {
        const QStringList name = e.name().split(QChar(u'　'));
        const QStringList reading = e.reading().split(QChar(u'　'));
        // First Name takes the part after the space. The street is quoted so that a comma inside
        // it stays in one field.
        out += QStringLiteral("%1,%2,%3,%4,Home,\"%5\",%6,Mobile,%7\r\n")
                   .arg(name.value(1), name.value(0), reading.value(1), reading.value(0),
                        e.addressLine1() + e.addressLine2() + e.addressLine3(), e.postalCode(), e.tel());
    }
    return out.toUtf8();
}

void readAndReview(benchmark::State &state, const QByteArray &file)
{
    // Argument 0 reviews against an empty book. Argument 1 reviews against the book the contacts
    // came from.
    const bool againstItself = state.range(0) == 1;
    const AddressBook empty;
    // Declared outside the loop so that the last iteration's review can be counted afterwards.
    std::vector<ReviewItem> items;
    for (auto _ : state) {
        const ReadContacts read = readContacts(file);
        items = reviewContacts(read.contacts, againstItself ? book() : empty);
        benchmark::DoNotOptimize(items.data());
    }
    // what the review made of them: the kinds counted
    int kinds[4] = {0, 0, 0, 0};
    for (const ReviewItem &item : items)
        ++kinds[int(item.kind)];
    state.counters["contacts"] = double(items.size());
    state.counters["add"] = kinds[int(ReviewKind::Add)];
    state.counters["same"] = kinds[int(ReviewKind::Same)];
    state.counters["update"] = kinds[int(ReviewKind::Update)];
    state.counters["check"] = kinds[int(ReviewKind::Check)];
    state.counters["file_KiB"] = double(file.size()) / 1024;
    state.SetLabel(againstItself ? "against the same book" : "against an empty book");
}

void BM_VCard30(benchmark::State &state)
{
    // Static, so the file is built once and shared by both arguments.
    static const QByteArray file = vCardsOf(entries());
    readAndReview(state, file);
}
BENCHMARK(BM_VCard30)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_VCard21ShiftJis(benchmark::State &state)
{
    static const QByteArray file = android21();
    readAndReview(state, file);
}
BENCHMARK(BM_VCard21ShiftJis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GoogleCsv(benchmark::State &state)
{
    static const QByteArray file = googleCsv();
    readAndReview(state, file);
}
BENCHMARK(BM_GoogleCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteVCards(benchmark::State &state)
{
    const std::vector<AddressRecord> all = entries();
    for (auto _ : state)
        benchmark::DoNotOptimize(vCardsOf(all));
}
BENCHMARK(BM_WriteVCards)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
