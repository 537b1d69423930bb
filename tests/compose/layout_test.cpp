/*
 * Tests the card layout rules: the honorific and company state kept in AddresseeStyle, fitting a
 * name and joint name to the honorific's cell count, splitting postal codes into seven boxes,
 * choosing column fonts, resolving joint names, and composing the recipient and sender halves of a
 * ComposedCard. Most tests start from previousCard, whose every field holds a distinct value, so
 * they can see which fields a compose call overwrites, clears or leaves alone. The composing tests
 * also cover the refusal paths for over-long text, where one half of the card is emptied. Tables
 * write full-width spaces as □ through sp, and results are compared through show so a failure
 * prints the padding visibly.
 */
#include "compose/layout.h"

#include <gtest/gtest.h>
#include <functional>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

const QString kBar = u"｜"_s; // the default long-vowel mark

// Tables write one full-width space as "□".
QString sp(const QString &s)
{
    // Works on a copy because QString::replace changes its object in place and the argument is
    // const.
    QString out = s;
    return out.replace(u'□', u'　');
}

std::string show(const QString &s)
{
    // The inverse of sp, used for comparisons and failure output so that a mismatch in full-width
    // padding shows as □ rather than as blank space.
    return QString(s).replace(u'　', u'□').toStdString();
}

// Two fixed-pitch fonts, each followed by its proportional companion; index 0 resolves to itself
// and index 3 to its fixed-pitch companion at index 2.
const QStringList kFonts{u"ＭＳ 明朝"_s, u"ＭＳ Ｐ明朝"_s, u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s};

WorkingEntry entry(const QString &name, const QString &postal = u"123-4567"_s)
{
    // Slot 1 marks the entry as coming from the address book; imported entries use slot 0, as the
    // joint-name resolution test shows.
    WorkingEntry e;
    e.postalCode = postal;
    e.addressLine1 = u"東京都千代田区千代田1-1"_s;
    e.addressLine2 = u"ABCビル10F"_s;
    e.addressLine3 = u"総務部"_s;
    e.name = name;
    e.bookSlot = 1;
    return e;
}

AddresseeStyle styleWith(int honorificCode)
{
    AddresseeStyle s;
    // setHonorific alone leaves both name suffixes at 様, so styleWith also calls
    // useHonorificAsSuffixes to make the chosen honorific reach the name columns.
    s.setHonorific(honorificCode);
    s.useHonorificAsSuffixes();
    return s;
}

// A card whose every field holds something, as left by a previous entry.
ComposedCard previousCard()
{
    // Every field holds something different from what any test composes, so a field that a compose
    // call forgets to write or clear shows up as a stale value.
    ComposedCard c;
    c.recipientPostalBoxes = {u"９"_s, u"８"_s, u"７"_s, u"６"_s, u"５"_s, u"４"_s, u"３"_s};
    c.addressColumn1 = u"前の住所一"_s;
    c.addressColumn2 = u"前の住所二"_s;
    c.addressColumn3 = u"前の住所三"_s;
    c.nameColumn = u"前田一郎□様"_s;
    c.secondNameColumn = u"□□花子□様"_s;
    c.senderAddressColumn1 = u"差出人の住所"_s;
    c.senderAddressColumn2 = u"二"_s;
    c.senderAddressColumn3 = u"三"_s;
    c.senderNameColumn = u"□□□山田"_s;
    c.senderSecondNameColumn = u"□□□"_s;
    c.senderPostalBoxes = {u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s};
    c.senderPostalLine = u"〒123-4567"_s;
    return c;
}

SenderRecord sender(const QString &postal, const QString &l1, const QString &name,
                    const QString &joint = {})
{
    SenderRecord s;
    s.set(SenderFld::PostalCode, postal);
    s.set(SenderFld::AddressLine1, l1);
    s.set(SenderFld::Name, name);
    s.set(SenderFld::JointName, joint);
    return s;
}

} // namespace

TEST(AddresseeStyle, StartsAndResetsToIndividualAddressingWithSama)
{
    AddresseeStyle s;
    // A default style is individual addressing with code 1, 様 in the honorific and both suffixes,
    // and no company parts; reset must bring any altered style back to exactly this, compared
    // through operator==.
    EXPECT_EQ(s.honorificCode, 1);
    EXPECT_EQ(s.honorific, u"様"_s);
    EXPECT_FALSE(s.companyMode);
    EXPECT_EQ(s.nameSuffix, u"様"_s);
    EXPECT_EQ(s.secondNameSuffix, u"様"_s);
    EXPECT_TRUE(s.companyPart1.isEmpty());
    EXPECT_TRUE(s.companyPart2.isEmpty());

    s.setHonorific(8);
    s.companyMode = true;
    s.nameSuffix = u"御中"_s;
    s.companyPart1 = u"山田商店"_s;
    s.reset();
    EXPECT_EQ(s, AddresseeStyle());
}

TEST(AddresseeStyle, HonorificTextsByCode)
{
    // Indexed by code from 0 to 8; code 0 is a single full-width space, one blank cell left after
    // the name.
    const QString texts[] = {u"　"_s, u"様"_s, u"殿"_s, u"君"_s, u"先生"_s,
                             u"さま"_s, u"さん"_s, u"くん"_s, u"ちゃん"_s};
    for (int code = 0; code <= 8; ++code) {
        AddresseeStyle s;
        s.setHonorific(code);
        EXPECT_EQ(s.honorificCode, code);
        EXPECT_EQ(s.honorific, texts[code]) << code;
        // Changing the code updates honorificCode and honorific only; the suffixes stay at the
        // default 様 until useHonorificAsSuffixes or a reset.
        EXPECT_EQ(s.nameSuffix, u"様"_s) << "suffixes change only on request";
    }
}

TEST(AddresseeStyle, MovingToAnEntryKeepsTheHonorificButDropsTheCompany)
{
    // styleWith(2) puts 殿 in the honorific and both suffixes; the company settings below are laid
    // over it.
    AddresseeStyle s = styleWith(2);
    s.companyMode = true;
    s.companyPart1 = u"株式会社山田商事"_s;
    s.companyPart2 = u"大阪支店□"_s;
    s.nameSuffix.clear();
    s.secondNameSuffix = u"□御中"_s;

    AddresseeStyle individual = s;
    // switchToIndividual restores both suffixes from the honorific and clears companyMode, but
    // keeps companyPart1 as it was.
    individual.switchToIndividual();
    EXPECT_FALSE(individual.companyMode);
    EXPECT_EQ(individual.nameSuffix, u"殿"_s);
    EXPECT_EQ(individual.secondNameSuffix, u"殿"_s);
    EXPECT_EQ(individual.companyPart1, u"株式会社山田商事"_s);

    // resetForNewEntry keeps the honorific code but drops the company mode and parts and resets
    // the suffixes, so the result equals a fresh styleWith(2).
    s.resetForNewEntry();
    EXPECT_EQ(s, styleWith(2));
}

TEST(FitNameToHonorific, EveryHonorificGroup)
{
    struct Case {
        int code;
        QString name, joint, fittedName, fittedJoint;
    };
    const std::vector<Case> cases = {
        // 0-3: seven cells for the name, nothing is ever removed
        {1, u"山田太郎"_s, u"□□花子"_s, u"山田太郎□"_s, u"□□花子□"_s},
        {0, u"山田太郎"_s, u""_s, u"山田太郎□"_s, u"□"_s},
        {2, u"長谷川由紀子"_s, u""_s, u"長谷川由紀子□"_s, u"□"_s},
        {3, u"長谷川由紀子郎"_s, u"□□□花子"_s, u"長谷川由紀子郎"_s, u"□□□花子"_s},
        {1, u"□山田"_s, u"□花子"_s, u"□山田"_s, u"□花子"_s},
        {2, u" 山田"_s, u""_s, u" 山田"_s, u""_s},
        {3, u"□長谷川由紀子"_s, u"□□□花子"_s, u"□長谷川由紀子"_s, u"□□□花子"_s},
        {1, u""_s, u""_s, u"□"_s, u"□"_s},
        // 4-7: six cells; a leading space of a longer name goes, with J's first character
        {4, u"長谷川由紀子"_s, u""_s, u"長谷川由紀子"_s, u""_s},
        {5, u"□長谷川由紀子"_s, u"□□□花子"_s, u"長谷川由紀子"_s, u"□□花子"_s},
        {6, u" 長谷川由紀子"_s, u"花子"_s, u"長谷川由紀子"_s, u"子"_s},
        {7, u"□長谷川由紀子"_s, u""_s, u"長谷川由紀子"_s, u""_s},
        {4, u"長谷川由紀子郎"_s, u"□花子"_s, u"長谷川由紀子郎"_s, u"□花子"_s},
        {5, u"山田太郎"_s, u"□□花子"_s, u"山田太郎□"_s, u"□□花子□"_s},
        {6, u"山田花子"_s, u""_s, u"山田花子□"_s, u"□"_s},
        {7, u"□山田"_s, u""_s, u"□山田"_s, u""_s},
        {4, u"□長谷川由紀"_s, u""_s, u"□長谷川由紀"_s, u""_s},
        {5, u"□□長谷川由紀子"_s, u""_s, u"□長谷川由紀子"_s, u""_s}, // at most one goes
        // 8: five cells
        {8, u"山田花子"_s, u""_s, u"山田花子□"_s, u"□"_s},
        {8, u"山田はな子"_s, u""_s, u"山田はな子"_s, u""_s},
        {8, u"□山田はな子"_s, u"□□花子"_s, u"山田はな子"_s, u"□花子"_s},
        {8, u" 山田はな子"_s, u""_s, u"山田はな子"_s, u""_s},
        {8, u"□山田"_s, u""_s, u"□山田"_s, u""_s},
        {8, u"山田花子太郎"_s, u""_s, u"山田花子太郎"_s, u""_s},
    };
    for (const Case &c : cases) {
        QString n = sp(c.name);
        QString j = sp(c.joint);
        // Both strings are changed in place. A name shorter than the group's cells that does not
        // start with a space gets one full-width space, and so does the joint name, an empty one
        // becoming □. A longer name starting with a space of either width loses that space and the
        // joint name its first character. Example: code 5 has six cells; □長谷川由紀子 is seven, so it
        // drops □ and □□□花子 becomes □□花子. Only one space is ever removed, and names at exactly the
        // cell count stay as they are.
        fitNameToHonorific(n, j, c.code);
        EXPECT_EQ(show(n), show(sp(c.fittedName))) << c.code << " " << show(sp(c.name));
        EXPECT_EQ(show(j), show(sp(c.fittedJoint))) << c.code << " " << show(sp(c.name));
    }
}

TEST(PostalBoxes, OnlyTheFourthCharacterIsTestedForASeparator)
{
    struct Case {
        QString code;
        PostalBoxes boxes;
    };
    const PostalBoxes full{u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s};
    const std::vector<Case> cases = {
        {u"123-4567"_s, full},
        {u"1234567"_s, full},
        {u"１２３ー４５６７"_s, full},
        {u"一二三四五六七"_s, full},
        {u"123ｰ4567"_s, full},
        {u"〇二三-四五六〇"_s, {u"０"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"０"_s}},
        {u"123"_s, {u"１"_s, u"２"_s, u"３"_s, {}, {}, {}, {}}},
        {u"12-34567"_s, {u"１"_s, u"２"_s, u"-"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s}},
        {u"123-45"_s, {u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, {}, {}}},
        {u"123456789"_s, full},
        {u""_s, {}},
    };
    for (const Case &c : cases) {
        // Digits of any width and kanji numerals become full-width digits, one per box, with 〇
        // becoming ０. A separator is skipped only in the fourth position, so 12-34567 keeps '-' in
        // box 3 and loses its last digit; characters past the seventh box are dropped and short
        // codes leave the remaining boxes empty.
        const PostalBoxes got = postalBoxes(c.code);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(got[i], c.boxes[i]) << c.code.toStdString() << " box " << i + 1;
    }
}

TEST(PickColumnFont, TheCompanionWithoutP)
{
    struct Case {
        QStringList fonts;
        int index;
        QString expected;
    };
    const std::vector<Case> cases = {
        {kFonts, 3, u"ＭＳ ゴシック"_s},
        {kFonts, 1, u"ＭＳ 明朝"_s},
        {kFonts, 0, u"ＭＳ 明朝"_s},
        {kFonts, 2, u"ＭＳ ゴシック"_s},
        // the proportional font at position 0 is used itself
        {{u"ＭＳ Ｐゴシック"_s, u"ＭＳ ゴシック"_s}, 0, u"ＭＳ Ｐゴシック"_s},
        // the companion found elsewhere, searching from the start
        {{u"ＭＳ ゴシック"_s, u"ＭＳ 明朝"_s, u"ＭＳ Ｐゴシック"_s}, 2, u"ＭＳ ゴシック"_s},
        {{u"HG明朝E"_s, u"HGＰ明朝E"_s}, 1, u"HG明朝E"_s},
        // the neighbour wins over an earlier match
        {{u"XX ゴシック"_s, u"ＭＳ ゴシック"_s, u"ＭＳ Ｐゴシック"_s}, 2, u"ＭＳ ゴシック"_s},
        // no companion
        {{u"ＭＳ 明朝"_s, u"ＭＳ Ｐゴシック"_s}, 1, u"ＭＳ Ｐゴシック"_s},
        // half-width P is not the mark
        {{u"MS Mincho"_s, u"MS PMincho"_s}, 1, u"MS PMincho"_s},
        // no font at that position
        {kFonts, 4, QString()},
        {{}, 0, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pickColumnFont(c.fonts, c.index), c.expected) << c.fonts.join(u',').toStdString() << " " << c.index;
}

TEST(ResolveJointName, ImportedListsKeepTheirOwnElseTheBookEntrys)
{
    AddressBook book;
    book.at(3).set(Fld::JointName, u"□□花子"_s);
    book.entryCount = 3;
    WorkingEntry e = entry(u"山田太郎"_s);
    e.bookSlot = 3;
    e.jointName = u"□□次郎"_s;
    // Lists opened from the print menu or the search window take the joint name from the book slot
    // and ignore the entry's own copy; a CSV-imported list uses the entry's own joint name.
    EXPECT_EQ(resolveJointName(e, ListOrigin::PrintMenu, book), u"□□花子"_s);
    EXPECT_EQ(resolveJointName(e, ListOrigin::SearchWindow, book), u"□□花子"_s);
    EXPECT_EQ(resolveJointName(e, ListOrigin::CsvImport, book), u"□□次郎"_s);
    e.bookSlot = 0; // imported entries point at the blank slot
    e.jointName.clear();
    EXPECT_EQ(resolveJointName(e, ListOrigin::CsvImport, book), u""_s);
}

TEST(ComposeRecipient, NameColumnsForEveryHonorificGroup)
{
    struct Case {
        int code;
        QString name, joint, nameColumn, secondNameColumn;
    };
    // Each name column is the fitted name followed by the honorific. Code 1 with 山田太郎 fits to
    // 山田太郎□ and gains 様. Code 0 adds its blank cell after the fitting space, giving two spaces. A
    // joint name that is still a single □ after fitting counts as none, so the second column stays
    // empty. A joint name of one □ beside a short name is padded to □□ and gains 様.
    const std::vector<Case> cases = {
        {1, u"山田太郎"_s, u"□□花子"_s, u"山田太郎□様"_s, u"□□花子□様"_s},
        {4, u"長谷川由紀子"_s, u""_s, u"長谷川由紀子先生"_s, u""_s},
        {5, u"□長谷川由紀子"_s, u"□□□由美"_s, u"長谷川由紀子さま"_s, u"□□由美さま"_s},
        {5, u"長谷川由紀子郎"_s, u""_s, u"長谷川由紀子郎さま"_s, u""_s},
        {0, u"山田太郎"_s, u""_s, u"山田太郎□□"_s, u""_s},
        {8, u"山田花子"_s, u""_s, u"山田花子□ちゃん"_s, u""_s},
        {2, u"□山田"_s, u""_s, u"□山田殿"_s, u""_s},
        // a joint name of one full-width space
        {1, u"長谷川由紀子郎"_s, u"□"_s, u"長谷川由紀子郎様"_s, u""_s},
        {1, u"山田太郎"_s, u"□"_s, u"山田太郎□様"_s, u"□□様"_s},
        // an empty one padded to "□" counts as none
        {1, u"山田太郎"_s, u""_s, u"山田太郎□様"_s, u""_s},
        // dashes become the long-vowel mark, letters and digits stay
        {1, u"ヨーコ"_s, u"□ケン-2"_s, u"ヨ｜コ□様"_s, u"□ケン｜2□様"_s},
        // a joint name past its column: the name's honorific comes down level
        // with the joint name's (both columns are set condensed alike)
        {1, u"宇田川□翔"_s, u"□□□□由紀子"_s, u"宇田川□翔□□□様"_s, u"□□□□由紀子□様"_s},
        {5, u"宇田川□翔"_s, u"□□□□由紀子"_s, u"宇田川□翔□□□さま"_s, u"□□□□由紀子□さま"_s},
    };
    for (const Case &c : cases) {
        ComposedCard card = previousCard();
        // The joint name is passed already resolved, separate from the entry. The arguments that
        // follow are the long-vowel mark, the font list and the font index. The card is written in
        // place, and ok reports success.
        const ComposeResult r = composeRecipient(entry(sp(c.name)), sp(c.joint), styleWith(c.code),
                                                 kBar, kFonts, 0, card);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(show(card.nameColumn), show(sp(c.nameColumn))) << show(sp(c.name));
        EXPECT_EQ(show(card.secondNameColumn), show(sp(c.secondNameColumn))) << show(sp(c.name));
    }
}

TEST(ComposeRecipient, AddressColumnsAndBoxesReplaceThePreviousEntry)
{
    ComposedCard card = previousCard();
    const ComposedCard before = card;
    WorkingEntry e = entry(u"山田太郎"_s, u"１２３ー４５６７"_s);
    e.addressLine2.clear();
    e.addressLine3.clear();
    ASSERT_TRUE(composeRecipient(e, {}, AddresseeStyle(), kBar, kFonts, 0, card).ok());
    // Address columns are converted for vertical setting: ASCII digits become kanji numerals, with
    // 0 as ○; hyphens become the long-vowel mark; and letters become full-width, as ABCビル10F
    // turning into ＡＢＣビル一○Ｆ shows. Each source character gives one column character.
    EXPECT_EQ(card.addressColumn1, u"東京都千代田区千代田一｜一"_s);
    // Emptied address lines must clear the previous card's columns rather than leave 前の住所 text
    // behind.
    EXPECT_EQ(card.addressColumn2, u""_s);
    EXPECT_EQ(card.addressColumn3, u""_s);
    const PostalBoxes full{u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s};
    // The full-width postal code with its long-vowel separator splits the same way as the ASCII
    // one.
    EXPECT_EQ(card.recipientPostalBoxes, full);
    EXPECT_EQ(card.secondNameColumn, u""_s);

    // another mark, as read from a hand-edited settings file
    ASSERT_TRUE(composeRecipient(entry(u"ヨーコ"_s), {}, AddresseeStyle(), u"│"_s, kFonts, 0, card).ok());
    // The mark is taken from the argument each time, not fixed, so a different mark replaces both
    // the address hyphen and the long vowel in the name.
    EXPECT_EQ(card.addressColumn1, u"東京都千代田区千代田一│一"_s);
    EXPECT_EQ(card.addressColumn2, u"ＡＢＣビル一○Ｆ"_s);
    EXPECT_EQ(card.nameColumn, sp(u"ヨ│コ□様"_s));

    // the sender half is not touched
    EXPECT_EQ(card.senderAddressColumn1, before.senderAddressColumn1);
    EXPECT_EQ(card.senderPostalBoxes, before.senderPostalBoxes);
    EXPECT_EQ(card.senderPostalLine, before.senderPostalLine);
}

TEST(ComposeRecipient, PreviewFontsAndSizes)
{
    struct Expect {
        QString control;
        bool columnFont;
        double size;
    };
    const std::vector<Expect> expected = {
        {u"Label3"_s, false, 11.25}, {u"Label4"_s, false, 11.25}, {u"Label5"_s, false, 11.25},
        {u"Label6"_s, false, 11.25}, {u"Label7"_s, false, 11.25}, {u"Label32"_s, false, 11.25},
        {u"Label33"_s, false, 11.25}, {u"Label30"_s, true, 27.75}, {u"Label1"_s, true, 14.25},
        {u"Label2"_s, true, 27.75}, {u"Label8"_s, true, 14.25}, {u"Label9"_s, true, 14.25},
    };
    ComposedCard card;
    // Font index 3 is the proportional font in kFonts. Controls marked false in the table get it
    // as it is, the others its fixed-pitch companion. The result must hold exactly as many entries
    // as the table, and each control in the table must be found in it.
    const ComposeResult r = composeRecipient(entry(u"山田太郎"_s), {}, AddresseeStyle(), kBar, kFonts, 3, card);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.fonts.size(), expected.size());
    for (const Expect &e : expected) {
        const auto it = std::find_if(r.fonts.begin(), r.fonts.end(),
                                     [&](const ControlFont &f) { return f.control == e.control; });
        ASSERT_NE(it, r.fonts.end()) << e.control.toStdString();
        EXPECT_EQ(it->fontName, e.columnFont ? u"ＭＳ ゴシック"_s : u"ＭＳ Ｐゴシック"_s) << e.control.toStdString();
        EXPECT_EQ(it->pointSize, e.size) << e.control.toStdString();
    }
}

TEST(SplitCompanyName, EveryLengthFromOneToFifteen)
{
    const QString company = u"株式会社山田商事大阪支店営業部"_s; // 15 characters
    ASSERT_EQ(company.size(), 15);
    struct Case {
        int length;
        QString nameColumn, secondNameColumn;
    };
    // Up to six characters fit the first column with 御中 after them. From seven on, the first
    // column takes up to eight characters with no suffix, and the rest goes to the second column.
    // That column is padded with full-width spaces to six cells before 御中, so it is always eight
    // long.
    const std::vector<Case> cases = {
        {1, u"株御中"_s, u""_s},
        {2, u"株式御中"_s, u""_s},
        {3, u"株式会御中"_s, u""_s},
        {4, u"株式会社御中"_s, u""_s},
        {5, u"株式会社山御中"_s, u""_s},
        {6, u"株式会社山田御中"_s, u""_s},
        {7, u"株式会社山田商"_s, u"□□□□□□御中"_s},
        {8, u"株式会社山田商事"_s, u"□□□□□□御中"_s},
        {9, u"株式会社山田商事"_s, u"大□□□□□御中"_s},
        {10, u"株式会社山田商事"_s, u"大阪□□□□御中"_s},
        {11, u"株式会社山田商事"_s, u"大阪支□□□御中"_s},
        {12, u"株式会社山田商事"_s, u"大阪支店□□御中"_s},
        {13, u"株式会社山田商事"_s, u"大阪支店営□御中"_s},
        {14, u"株式会社山田商事"_s, u"大阪支店営業御中"_s},
    };
    for (const Case &c : cases) {
        const QString name = company.left(c.length);
        AddresseeStyle style;
        style.companyMode = true;
        // An empty result means the split succeeded; the parts and suffixes are stored in the
        // style, which composeRecipient then uses in company mode.
        ASSERT_FALSE(splitCompanyName(name, style)) << c.length;
        ComposedCard card = previousCard();
        ASSERT_TRUE(composeRecipient(entry(name), {}, style, kBar, kFonts, 0, card).ok());
        EXPECT_EQ(show(card.nameColumn), show(sp(c.nameColumn))) << c.length;
        EXPECT_EQ(show(card.secondNameColumn), show(sp(c.secondNameColumn))) << c.length;
        // The second column's length is checked from seven characters on, where 御中 has moved
        // there.
        if (c.length >= 7) {
            EXPECT_EQ(card.secondNameColumn.size(), 8) << c.length;
        }
    }

    // 15: refused, nothing changes
    AddresseeStyle style;
    style.companyMode = true;
    style.companyPart1 = u"山田商店"_s;
    style.nameSuffix = u"御中"_s;
    const AddresseeStyle before = style;
    // Fifteen characters are refused with this message, and the style must stay exactly as it was,
    // parts and suffix included.
    EXPECT_EQ(splitCompanyName(company, style), kCompanyNameTooLong);
    EXPECT_EQ(kCompanyNameTooLong, u"誠に申し訳ございませんが、会社名は現在14文字までしかサポートしておりません！"_s);
    EXPECT_EQ(style, before);
}

TEST(SplitCompanyName, SpacesAtTheEndsOfEitherWidthAreTrimmed)
{
    struct Case {
        QString name;
        QString part1, nameSuffix, part2, secondNameSuffix;
    };
    const std::vector<Case> cases = {
        {u"□山田商店□"_s, u"山田商店"_s, u"御中"_s, u"(前)"_s, u""_s},
        {u"  山田商店 "_s, u"山田商店"_s, u"御中"_s, u"(前)"_s, u""_s},
        // 16 characters, 8 without the spaces: fits the first column
        {u"□□□□株式会社山田商事□□□□"_s, u"株式会社山田商事"_s, u""_s, u"□□□□□□"_s, u"御中"_s},
        // spaces inside stay
        {u"山田□商店"_s, u"山田□商店"_s, u"御中"_s, u"(前)"_s, u""_s},
        // longer names are cut as stored, leading space included
        {u"□株式会社山田商事大阪"_s, u"□株式会社山田商"_s, u""_s, u"事大阪□"_s, u"□□御中"_s},
    };
    for (const Case &c : cases) {
        AddresseeStyle style;
        style.companyMode = true;
        style.companyPart2 = u"(前)"_s; // kept when the name fits one column
        // Spaces of either width at the ends are trimmed before measuring. A name that then fits
        // one column keeps the companyPart2 set before, here (前), and clears the second suffix. A
        // name still longer than eight is cut from the stored text, leading space included. Its
        // second-column padding is then shared between companyPart2 and secondNameSuffix, which
        // total eight cells.
        ASSERT_FALSE(splitCompanyName(sp(c.name), style)) << show(sp(c.name));
        EXPECT_EQ(show(style.companyPart1), show(sp(c.part1))) << show(sp(c.name));
        EXPECT_EQ(show(style.nameSuffix), show(sp(c.nameSuffix))) << show(sp(c.name));
        EXPECT_EQ(show(style.companyPart2), show(sp(c.part2))) << show(sp(c.name));
        EXPECT_EQ(show(style.secondNameSuffix), show(sp(c.secondNameSuffix))) << show(sp(c.name));
    }
}

TEST(SplitCompanyName, RefusedOnAFreshEntryLeavesTheHonorificAlone)
{
    // after a move the company parts are empty and the suffixes the honorific
    AddresseeStyle style = styleWith(1);
    style.resetForNewEntry();
    style.companyMode = true; // the preview has switched to 会社宛て
    ASSERT_TRUE(splitCompanyName(u"株式会社山田商事大阪支店営業部"_s, style));
    ComposedCard card = previousCard();
    ASSERT_TRUE(composeRecipient(entry(u"株式会社山田商事大阪支店営業部"_s), {}, style, kBar, kFonts, 0, card).ok());
    // The refused split leaves both parts empty and the suffix 様, so the name column holds only
    // the honorific; the entry's name is not used in company mode.
    EXPECT_EQ(card.nameColumn, u"様"_s);
    EXPECT_EQ(card.secondNameColumn, u""_s);
}

TEST(ComposeRecipient, BackToIndividualUsesTheNameAgain)
{
    AddresseeStyle style;
    style.companyMode = true;
    ASSERT_FALSE(splitCompanyName(u"株式会社山田商事"_s, style));
    // Switching back after a split composes from the entry's name again: 株式会社山田商事 is eight
    // characters, longer than the seven cells for 様, so no fitting space comes before the
    // honorific.
    style.switchToIndividual();
    ComposedCard card;
    ASSERT_TRUE(composeRecipient(entry(u"株式会社山田商事"_s), {}, style, kBar, kFonts, 0, card).ok());
    EXPECT_EQ(card.nameColumn, u"株式会社山田商事様"_s);
    EXPECT_EQ(card.secondNameColumn, u""_s);
}

TEST(ComposeRecipient, TooLongTextLeavesTheRecipientHalfEmpty)
{
    // Forty characters is the limit for address lines, names, joint names and company parts; the
    // postal code's limit is twenty.
    const QString s40 = QString(40, u'あ');
    const QString s41 = QString(41, u'あ');
    struct Case {
        const char *what;
        std::function<void(WorkingEntry &, QString &, AddresseeStyle &)> change;
        QString message; // empty: composes
    };
    const std::vector<Case> cases = {
        {"address 1", [&](auto &e, auto &, auto &) { e.addressLine1 = s41; }, u"9\n住所1が長すぎます（40文字まで）"_s},
        {"address 2", [&](auto &e, auto &, auto &) { e.addressLine2 = s41; }, u"9\n住所2が長すぎます（40文字まで）"_s},
        {"address 3", [&](auto &e, auto &, auto &) { e.addressLine3 = s41; }, u"9\n住所3が長すぎます（40文字まで）"_s},
        {"postal", [&](auto &e, auto &, auto &) { e.postalCode = QString(21, u'1'); }, u"9\n郵便番号が長すぎます（20文字まで）"_s},
        {"name", [&](auto &e, auto &, auto &) { e.name = s41; }, u"9\n氏名が長すぎます（40文字まで）"_s},
        {"joint", [&](auto &, auto &j, auto &) { j = s41; }, u"9\n連名が長すぎます（40文字まで）"_s},
        {"company 1", [&](auto &, auto &, auto &st) { st.companyMode = true; st.companyPart1 = s41; },
         u"9\n会社名が長すぎます（40文字まで）"_s},
        {"company 2", [&](auto &, auto &, auto &st) { st.companyMode = true; st.companyPart2 = s41; },
         u"9\n会社名が長すぎます（40文字まで）"_s},
        // the first field in the order of composition is named
        {"address 3 and name", [&](auto &e, auto &, auto &) { e.addressLine3 = s41; e.name = s41; },
         u"9\n住所3が長すぎます（40文字まで）"_s},
        // at the capacities everything composes
        {"all full", [&](auto &e, auto &j, auto &) {
             // Every field exactly at its limit composes.
             e.addressLine1 = e.addressLine2 = e.addressLine3 = e.name = j = s40;
             e.postalCode = QString(20, u'1');
         }, u""_s},
        // a name is not checked in company mode
        {"company mode, long name", [&](auto &e, auto &, auto &st) {
             // In company mode the entry's name is not length-checked, so a 41-character name
             // composes.
             st.companyMode = true; st.companyPart1 = u"山田"_s; e.name = s41;
         }, u""_s},
    };
    for (const Case &c : cases) {
        WorkingEntry e = entry(u"山田太郎"_s);
        QString joint = u"□□花子"_s;
        AddresseeStyle style;
        c.change(e, joint, style);
        ComposedCard card = previousCard();
        const ComposedCard before = card;
        const ComposeResult r = composeRecipient(e, joint, style, kBar, kFonts, 0, card);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.ok()) << c.what << ": " << r.message.toStdString();
            // With one character out per character in, the first address column has its source
            // line's length.
            EXPECT_EQ(card.addressColumn1.size(), e.addressLine1.size()) << c.what;
            continue;
        }
        EXPECT_EQ(r.failure, ComposeFailure::TooLong) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        // A failure names the first over-long field in composition order and returns no fonts.
        EXPECT_TRUE(r.fonts.empty()) << c.what;
        ComposedCard expected = before;
        // The recipient half is cleared exactly as clearRecipient does, and the sender half keeps
        // previousCard's values.
        expected.clearRecipient();
        EXPECT_EQ(card, expected) << c.what << ": the recipient half is empty, the sender half kept";
        EXPECT_EQ(card.recipientPostalBoxes, PostalBoxes{}) << c.what;
        EXPECT_TRUE(card.nameColumn.isEmpty()) << c.what;
    }
}

TEST(ComposeSender, PostalCodeBySenderMode)
{
    struct Case {
        int mode;
        QString code;
        PostalBoxes boxes;
        QString line;
    };
    const PostalBoxes full{u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s};
    const std::vector<Case> cases = {
        {2, u"１２３-４５６７"_s, {}, u"〒123-4567"_s},
        {2, u"123-4567"_s, {}, u"〒123-4567"_s},
        {2, u"1234567"_s, {}, u"〒123-4567"_s},
        {2, u"１２３ー４５６７"_s, {}, u"〒123-4567"_s},
        {2, u"一二三四五六七"_s, {}, u"〒123-4567"_s},
        {2, u"123－4567"_s, {}, u"〒123-4567"_s},
        {2, u"〇〇一〇〇〇五"_s, {}, u"〒001-0005"_s},
        {2, u"123"_s, {}, u"〒123"_s},
        {2, u"123-"_s, {}, u"〒123"_s},
        {2, u"123-45"_s, {}, u"〒123-45"_s},
        {2, u"12-34567"_s, {}, u"〒12--3456"_s},
        {2, u""_s, {}, u"〒"_s},
        {1, u"123-4567"_s, full, u""_s},
        {1, u"１２３ー４５６７"_s, full, u""_s},
        {1, u"123"_s, {u"１"_s, u"２"_s, u"３"_s, {}, {}, {}, {}}, u""_s},
        {1, u""_s, {}, u""_s},
        {0, u"123-4567"_s, {}, u""_s},
    };
    for (const Case &c : cases) {
        ComposedCard card = previousCard();
        // senderModeOf turns the stored number into the mode. Mode 2 writes a 〒 line with ASCII
        // digits and a hyphen after the third character, omitted when nothing follows. Mode 1
        // fills the seven boxes as for the recipient. Mode 0 writes neither, and whichever output
        // a mode does not use is cleared. Example: 12-34567 keeps its hyphen as the third of seven
        // characters, 12-3456, and gains another after it, giving 〒12--3456.
        ASSERT_TRUE(composeSender(sender(c.code, u"東京都"_s, u"山田"_s), senderModeOf(c.mode), kBar, kFonts, 0, card).ok());
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(card.senderPostalBoxes[i], c.boxes[i]) << c.mode << " " << c.code.toStdString() << " box " << i + 1;
        EXPECT_EQ(card.senderPostalLine, c.line) << c.mode << " " << c.code.toStdString();
    }
}

TEST(ComposeSender, NamesEndInTheSeventhCell)
{
    struct Case {
        QString name, joint, nameColumn, secondNameColumn;
        QString mark = u"｜"_s;
    };
    const std::vector<Case> cases = {
        {u"山田"_s, u""_s, u"□□□山田"_s, u"□□□"_s},
        {u"山田太郎"_s, u"□□花子"_s, u"□□□山田太郎"_s, u"□□□□□花子"_s},
        {u"山田太郎吉"_s, u""_s, u"□□山田太郎吉"_s, u"□□"_s},
        {u"山田"_s, u"□□□□花子"_s, u"□山田"_s, u"□□□□□花子"_s},
        {u"長谷川由紀子"_s, u""_s, u"□長谷川由紀子"_s, u"□"_s},
        {u"長谷川由紀子郎"_s, u""_s, u"長谷川由紀子郎"_s, u""_s},
        {u"山田"_s, u"□□□□□□花"_s, u"山田"_s, u"□□□□□□花"_s},
        {u"長谷川由紀子郎吉"_s, u""_s, u"長谷川由紀子郎吉"_s, u""_s},
        {u""_s, u""_s, u"□□□"_s, u"□□□"_s},
        // lengths after the dash conversion count
        {u"ヨーコ山田"_s, u""_s, u"□□□ヨコ山田"_s, u"□□□"_s, u""_s},
        {u"ヨーコ"_s, u""_s, u"□□□ヨ｜コ"_s, u"□□□"_s},
    };
    for (const Case &c : cases) {
        ComposedCard card;
        // Both sender columns get the same count of leading full-width spaces: three, or fewer so
        // the longer of name and joint name does not pass seven cells, and never below zero.
        // Example: 山田 with □□□□花子, which is six long, gets one space each. Lengths are measured
        // after the long-vowel conversion, so an empty mark shortens ヨーコ山田 to four.
        ASSERT_TRUE(composeSender(sender(u""_s, u""_s, sp(c.name), sp(c.joint)), SenderMode::PostalLine, c.mark, kFonts, 0, card).ok());
        EXPECT_EQ(show(card.senderNameColumn), show(sp(c.nameColumn))) << show(sp(c.name));
        EXPECT_EQ(show(card.senderSecondNameColumn), show(sp(c.secondNameColumn))) << show(sp(c.name));
    }
}

TEST(ComposeSender, AddressAndNamesWhateverTheMode)
{
    for (int mode : {0, 1, 2}) {
        ComposedCard card = previousCard();
        const ComposedCard before = card;
        SenderRecord s = sender(u"100-0001"_s, u"東京都港区1-2-3"_s, u"山田"_s);
        s.set(SenderFld::AddressLine2, u"ABCハイツ10号"_s);
        // The address and name columns come out the same in every mode; only the postal output
        // depends on the mode.
        const ComposeResult r = composeSender(s, senderModeOf(mode), kBar, kFonts, 3, card);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(card.senderAddressColumn1, u"東京都港区一｜二｜三"_s) << mode;
        EXPECT_EQ(card.senderAddressColumn2, u"ＡＢＣハイツ一○号"_s) << mode;
        EXPECT_EQ(card.senderAddressColumn3, u""_s) << mode;
        EXPECT_EQ(card.senderNameColumn, sp(u"□□□山田"_s)) << mode;
        // the recipient half is not touched
        EXPECT_EQ(card.nameColumn, before.nameColumn);
        EXPECT_EQ(card.recipientPostalBoxes, before.recipientPostalBoxes);

        const std::vector<ControlFont> fonts = {
            {u"Label14"_s, u"ＭＳ Ｐゴシック"_s, 8}, {u"Label15"_s, u"ＭＳ Ｐゴシック"_s, 8},
            {u"Label16"_s, u"ＭＳ Ｐゴシック"_s, 8}, {u"Label17"_s, u"ＭＳ Ｐゴシック"_s, 8},
            {u"Label18"_s, u"ＭＳ Ｐゴシック"_s, 8}, {u"Label19"_s, u"ＭＳ Ｐゴシック"_s, 8},
            {u"Label28"_s, u"ＭＳ Ｐゴシック"_s, 8}, {u"Label26"_s, u"ＭＳ Ｐゴシック"_s, 9.75},
            {u"Label11"_s, u"ＭＳ ゴシック"_s, 9},   {u"Label12"_s, u"ＭＳ ゴシック"_s, 9},
            {u"Label13"_s, u"ＭＳ ゴシック"_s, 15},  {u"Label24"_s, u"ＭＳ ゴシック"_s, 9},
            {u"Label29"_s, u"ＭＳ ゴシック"_s, 15},
        };
        // The whole vector is compared, so the order of the controls and their point sizes are
        // checked too.
        EXPECT_EQ(r.fonts, fonts);
    }
}

TEST(ComposeSender, TooLongTextLeavesTheSenderHalfEmpty)
{
    struct Case {
        SenderFld field;
        int length;
        QString message; // empty: composes
    };
    const std::vector<Case> cases = {
        {SenderFld::AddressLine1, 21, u"9\n差出人の住所1が長すぎます（20文字まで）"_s},
        {SenderFld::AddressLine2, 21, u"9\n差出人の住所2が長すぎます（20文字まで）"_s},
        {SenderFld::AddressLine3, 21, u"9\n差出人の住所3が長すぎます（20文字まで）"_s},
        {SenderFld::PostalCode, 21, u"9\n差出人の郵便番号が長すぎます（20文字まで）"_s},
        {SenderFld::Name, 41, u"9\n差出人の氏名が長すぎます（40文字まで）"_s},
        {SenderFld::JointName, 41, u"9\n差出人の連名が長すぎます（40文字まで）"_s},
        {SenderFld::AddressLine1, 20, u""_s},
        {SenderFld::PostalCode, 20, u""_s},
        {SenderFld::Name, 40, u""_s},
        {SenderFld::JointName, 40, u""_s},
    };
    for (const Case &c : cases) {
        SenderRecord s = sender(u"123-4567"_s, u"東京都"_s, u"山田"_s);
        // The field is filled with that many copies of a digit: the limit itself composes, and one
        // more fails.
        s.set(c.field, QString(c.length, u'2'));
        ComposedCard card = previousCard();
        const ComposedCard before = card;
        const ComposeResult r = composeSender(s, SenderMode::NewYearBoxes, kBar, kFonts, 0, card);
        const int field = int(c.field);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.ok()) << field << ": " << r.message.toStdString();
            continue;
        }
        EXPECT_EQ(r.failure, ComposeFailure::TooLong) << field;
        EXPECT_EQ(r.message, c.message) << field;
        ComposedCard expected = before;
        // As on the recipient side, a failure clears only the sender half, through clearSender,
        // and leaves the recipient half as it was.
        expected.clearSender();
        EXPECT_EQ(card, expected) << field << ": the sender half is empty, the recipient half kept";
    }
}
