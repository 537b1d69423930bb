/*
 * Builds a book of the requested size from the entry number alone, so every run gets the same
 * entries. Each field is a fixed pattern of the slot number i. Names cycle through 15 family names
 * and 8 given names. The loop fills slots 1..entries, and the count is set only afterwards.
 */
#pragma once
// A made-up but realistic address book for benchmarks: Japanese names,
// readings, addresses of every length, multi-line memos and marks.
#include "core/addressbook.h"

using namespace Qt::StringLiterals;

#include <QStringList>

namespace portome::bench {

inline AddressBook sampleBook(int entries)
{
    // fam and famR are parallel: the reading of fam[k] is famR[k]. given and givenR pair up the
    // same way.
    static const char16_t *fam[] = {u"山田", u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤", u"渡辺", u"中村",
                                    u"小林", u"加藤", u"長谷川", u"五十嵐", u"佐々木", u"松本", u"井上"};
    static const char16_t *famR[] = {u"やまだ", u"さとう", u"すずき", u"たかはし", u"たなか", u"いとう",
                                     u"わたなべ", u"なかむら", u"こばやし", u"かとう", u"はせがわ",
                                     u"いがらし", u"ささき", u"まつもと", u"いのうえ"};
    static const char16_t *given[] = {u"太郎", u"花子", u"一郎", u"由紀子", u"健二", u"美穂", u"翔太", u"さくら"};
    static const char16_t *givenR[] = {u"たろう", u"はなこ", u"いちろう", u"ゆきこ", u"けんじ", u"みほ", u"しょうた", u"さくら"};
    static const char16_t *pref[] = {u"東京都世田谷区桜新町", u"神奈川県横浜市港北区日吉本町", u"大阪府大阪市北区梅田",
                                     u"北海道札幌市中央区北一条西", u"福岡県福岡市博多区博多駅前", u"愛知県名古屋市中区栄"};
    AddressBook book;
    // Slot 0 holds no entry: its fields are emptied to nullopt, while every real entry gets empty
    // strings before its fields are set.
    for (auto &f : book.at(0).fields)
        f = std::nullopt;
    for (int i = 1; i <= entries; ++i) {
        AddressRecord &r = book.at(i);
        for (auto &f : r.fields)
            f = QString();
        // a cycles every 15 slots and b every 120. For example, i = 20 gives a = 5 and b = 1,
        // which is 伊藤花子.
        const int a = i % 15, b = (i / 15) % 8;
        // Example: i = 1234 gives 100 + 1234 % 900 = 434 and 1234 % 10000 = 1234, so "434-1234".
        r.set(Fld::PostalCode, QStringLiteral("%1-%2").arg(100 + i % 900, 3, 10, QChar(u'0')).arg(i % 10000, 4, 10, QChar(u'0')));
        r.set(Fld::AddressLine1, QString::fromUtf16(pref[i % 6]) + QStringLiteral("%1－%2－%3").arg(i % 9 + 1).arg(i % 20 + 1).arg(i % 30 + 1));
        r.set(Fld::AddressLine2, i % 3 ? QStringLiteral("グランドメゾン%1号室").arg(100 + i % 500) : QString());
        r.set(Fld::Name, QString::fromUtf16(fam[a]) + QString::fromUtf16(given[b]));
        // Name pairs repeat after 120 slots, so from slot 121 on the number keeps each reading
        // distinct.
        r.set(Fld::Reading, QString::fromUtf16(famR[a]) + QString::fromUtf16(givenR[b]) + (i > 120 ? QString::number(i) : QString()));
        r.set(Fld::Tel, QStringLiteral("03-%1-%2").arg(1000 + i % 9000).arg(2000 + i % 7000));
        r.set(Fld::Memo, i % 4 ? QStringLiteral("年賀状　令和%1年\r\nお歳暮：海苔、%2さんより").arg(i % 8 + 1).arg(QString::fromUtf16(given[(b + 1) % 8])) : QString());
        r.set(Fld::NewYearMark, i % 5 ? kMark : QString());
        r.set(Fld::GiftMark, i % 7 ? QString() : kMark);
        r.set(Fld::JointName, i % 6 ? QString() : QStringLiteral("　　") + QString::fromUtf16(given[(b + 3) % 8]));
    }
    book.entryCount = entries;
    return book;
}

} // namespace portome::bench
