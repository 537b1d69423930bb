#pragma once
// An address book of real places for benchmarks: every postal code and town
// (and every office, about one entry in twelve) comes from the installed
// postal dictionaries, with block numbers written the ways people write them
// (full-width and ASCII, 丁目 and 番地), buildings and rooms, joint names,
// and names from a list of common ones. A book of 1500 holds about as many
// distinct characters as a family's real one (over a thousand), where the
// made-up sample book (samplebook.h) repeats about a hundred. The same
// entries every run: the choice follows a fixed sequence.
#include "core/addressbook.h"
#include "core/addressbreak.h"
#include "entry/postalindex.h"

#include <QSet>
#include <QStringList>
#include <cstdint>
#include <iterator>

namespace portome::bench {

struct RealBook {
    AddressBook book;
    int offices = 0;      // entries named for an office
    int distinct = 0;     // distinct characters of the names and addresses
    bool complete = true; // false: the dictionaries are missing or too small
};

// The address over the three lines as the postal lookup and the imports
// break it, the town known.
inline void setAddress(AddressRecord &r, const QString &town, const QString &block, const QString &building)
{
    const AddressBreak lines = breakAddress(town + block + building, LineThree::Cells, town);
    const Fld fields[] = {Fld::AddressLine1, Fld::AddressLine2, Fld::AddressLine3};
    for (size_t i = 0; i < lines.lines.size(); ++i)
        r.set(fields[i], lines.lines[i]);
}

inline RealBook realBook(int entries)
{
    using namespace Qt::StringLiterals;
    static const char16_t *const family[][2] = {
        {u"佐藤", u"さとう"},     {u"鈴木", u"すずき"},     {u"高橋", u"たかはし"},   {u"田中", u"たなか"},
        {u"伊藤", u"いとう"},     {u"渡辺", u"わたなべ"},   {u"山本", u"やまもと"},   {u"中村", u"なかむら"},
        {u"小林", u"こばやし"},   {u"加藤", u"かとう"},     {u"吉田", u"よしだ"},     {u"山田", u"やまだ"},
        {u"佐々木", u"ささき"},   {u"山口", u"やまぐち"},   {u"松本", u"まつもと"},   {u"井上", u"いのうえ"},
        {u"木村", u"きむら"},     {u"林", u"はやし"},       {u"斎藤", u"さいとう"},   {u"清水", u"しみず"},
        {u"山崎", u"やまざき"},   {u"森", u"もり"},         {u"池田", u"いけだ"},     {u"橋本", u"はしもと"},
        {u"阿部", u"あべ"},       {u"石川", u"いしかわ"},   {u"山下", u"やました"},   {u"中島", u"なかじま"},
        {u"石井", u"いしい"},     {u"小川", u"おがわ"},     {u"前田", u"まえだ"},     {u"岡田", u"おかだ"},
        {u"長谷川", u"はせがわ"}, {u"藤田", u"ふじた"},     {u"後藤", u"ごとう"},     {u"近藤", u"こんどう"},
        {u"村上", u"むらかみ"},   {u"遠藤", u"えんどう"},   {u"青木", u"あおき"},     {u"坂本", u"さかもと"},
        {u"齊藤", u"さいとう"},   {u"福田", u"ふくだ"},     {u"太田", u"おおた"},     {u"西村", u"にしむら"},
        {u"藤井", u"ふじい"},     {u"金子", u"かねこ"},     {u"岡本", u"おかもと"},   {u"藤原", u"ふじわら"},
        {u"三浦", u"みうら"},     {u"中野", u"なかの"},     {u"中川", u"なかがわ"},   {u"原田", u"はらだ"},
        {u"松田", u"まつだ"},     {u"竹内", u"たけうち"},   {u"小野", u"おの"},       {u"田村", u"たむら"},
        {u"五十嵐", u"いがらし"}, {u"宇田川", u"うだがわ"}, {u"勅使河原", u"てしがわら"}, {u"髙橋", u"たかはし"},
    };
    static const char16_t *const given[][2] = {
        {u"翔", u"しょう"},       {u"蓮", u"れん"},         {u"陽翔", u"はると"},     {u"大翔", u"ひろと"},
        {u"悠真", u"ゆうま"},     {u"湊", u"みなと"},       {u"健太", u"けんた"},     {u"誠", u"まこと"},
        {u"浩二", u"こうじ"},     {u"太郎", u"たろう"},     {u"一郎", u"いちろう"},   {u"修", u"おさむ"},
        {u"隆", u"たかし"},       {u"博之", u"ひろゆき"},   {u"和彦", u"かずひこ"},   {u"正樹", u"まさき"},
        {u"陽菜", u"ひな"},       {u"結衣", u"ゆい"},       {u"葵", u"あおい"},       {u"凛", u"りん"},
        {u"由紀子", u"ゆきこ"},   {u"恵美", u"えみ"},       {u"久美子", u"くみこ"},   {u"裕子", u"ゆうこ"},
        {u"美穂", u"みほ"},       {u"直美", u"なおみ"},     {u"さくら", u"さくら"},   {u"千尋", u"ちひろ"},
        {u"智子", u"ともこ"},     {u"恵子", u"けいこ"},     {u"幸子", u"さちこ"},     {u"洋子", u"ようこ"},
        {u"綾乃", u"あやの"},     {u"瑞穂", u"みずほ"},     {u"麻衣", u"まい"},       {u"彩", u"あや"},
    };
    static const char16_t *const buildings[] = {
        u"ハイツ", u"コーポ", u"メゾン", u"マンション", u"ビル", u"レジデンス", u"パレス", u"荘",
    };
    static const char16_t *const buildingNames[] = {
        u"さくら", u"緑ヶ丘", u"青葉", u"富士見", u"朝日", u"サンライズ", u"パーク", u"若葉", u"藤和", u"東雲",
    };
    static const char16_t kDigits[] = u"０１２３４５６７８９";
    auto toWide = [](QString s) {
        for (QChar &c : s) {
            if (c.isDigit())
                c = QChar(kDigits[c.unicode() - u'0']);
            else if (c == u'-')
                c = u'－';
        }
        return s;
    };
    auto wide = [&](int n) { return toWide(QString::number(n)); };
    // the number that keeps a name and reading unique, in kana, so that the
    // reading stays one the input rules accept
    auto kanaNumber = [](int n) {
        static const char16_t digits[] = u"あいうえおかきくけこ";
        QString s;
        for (const QChar c : QString::number(n))
            s += QChar(digits[c.unicode() - u'0']);
        return s;
    };

    RealBook out;
    for (auto &f : out.book.at(0).fields)
        f = std::nullopt;
    const entry::PostalIndex index = entry::PostalIndex::load(entry::PostalFiles::installed());
    if (index.isEmpty()) {
        out.complete = false;
        return out;
    }
    std::uint32_t seed = 20261213;
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    QSet<QChar> seen;
    int tries = 0;
    while (out.book.entryCount < entries && tries < 40 * 1000 * 1000) {
        ++tries;
        const int code = int(next(10000000));
        const QList<entry::PostalPlace> places = index.placesOf(code);
        if (places.isEmpty())
            continue;
        const int i = out.book.entryCount + 1;
        // an office about one entry in twelve, where the code has one
        // (an office whose name the card's column takes with its 様: up
        // to 14 characters, as most are)
        const entry::PostalPlace *office = nullptr;
        for (const entry::PostalPlace &p : places) {
            if (!p.office.isEmpty() && p.office.size() <= 14)
                office = &p;
        }
        // every twelfth entry waits for a code with an office
        const bool wantOffice = i % 12 == 0;
        if (wantOffice != (office != nullptr))
            continue;
        const bool asOffice = wantOffice;
        AddressRecord &r = out.book.append();
        for (auto &f : r.fields)
            f = QString();
        r.set(Fld::PostalCode, entry::formatPostalCode(code));
        r.set(Fld::NewYearMark, kMark);
        if (asOffice) {
            ++out.offices;
            r.set(Fld::Name, office->office);
            r.set(Fld::Reading, u"じむしょ"_s + kanaNumber(i));
            setAddress(r, office->address, QString(), QString());
        } else {
            const auto &f = family[next(std::size(family))];
            const auto &g = given[next(std::size(given))];
            r.set(Fld::Name, QString::fromUtf16(f[0]) + u"　"_s + QString::fromUtf16(g[0]));
            r.set(Fld::Reading, QString::fromUtf16(f[1]) + u"　"_s + QString::fromUtf16(g[1]) + kanaNumber(i));
            const int a = int(next(9)) + 1, b = int(next(30)) + 1, c = int(next(20)) + 1;
            QString block;
            switch (next(5)) {
            case 0:
                block = wide(a) + u"－"_s + wide(b) + u"－"_s + wide(c);
                break;
            case 1:
                block = u"%1-%2-%3"_s.arg(a).arg(b).arg(c);
                break;
            case 2:
                block = wide(a) + u"丁目"_s + wide(b) + u"－"_s + wide(c);
                break;
            case 3:
                block = wide(b * 10 + c) + u"番地"_s;
                break;
            default:
                block = wide(b) + u"番"_s + wide(c) + u"号"_s;
                break;
            }
            QString building;
            if (next(100) < 35) {
                const QString name = QString::fromUtf16(buildingNames[next(std::size(buildingNames))]);
                const QString kind = QString::fromUtf16(buildings[next(std::size(buildings))]);
                const int room = int(next(8) + 1) * 100 + int(next(12)) + 1;
                building = (next(2) ? name + kind : kind + name) + wide(room) + u"号室"_s;
            }
            setAddress(r, places.first().address, block, building);
            // telephone numbers as people type them: some in full-width digits
            const QString tel = u"0%1-%2-%3"_s.arg(next(90) + 10).arg(next(9000) + 1000).arg(next(9000) + 1000);
            r.set(Fld::Tel, next(5) ? tel : toWide(tel));
            if (next(10) == 0)
                r.set(Fld::Fax, tel.left(tel.size() - 1) + QString::number(next(10)));
            // a joint name stands under the given name
            if (next(100) < 10)
                r.set(Fld::JointName, QString(QString::fromUtf16(f[0]).size() + 1, u'　')
                                          + QString::fromUtf16(given[next(std::size(given))][0]));
        }
        for (const Fld fld : {Fld::Name, Fld::AddressLine1, Fld::AddressLine2, Fld::JointName})
            for (const QChar ch : r.text(fld))
                seen.insert(ch);
    }
    out.distinct = int(seen.size());
    out.complete = out.book.entryCount == entries;
    return out;
}

} // namespace portome::bench
