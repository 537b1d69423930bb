#pragma once
// Where an address breaks over the three address lines: where a person
// writing the card would break it, never wherever the 15th character falls.
//
// A line holds at most 15 characters, the cells of a card's address column.
// An address that fits stays on line 1. A longer one takes as few lines as
// it can break well into, and its breaks fall, from best to worst:
//   - where a building's name starts, after the block number
//     (丸の内２丁目７－２ | ＪＰタワー); a building is worth a line of its own;
//   - after the town part: after the prefecture, after 市/区/町/村/郡, before
//     the block number, after the place the caller knows the address starts
//     with (the postal dictionary's town), and before a space;
//   - where a word plainly ends: after 丁目/番地/番/号 inside a block number,
//     before a floor or a room (ビル | ３０１号室), before a bracket or 私書箱,
//     where kanji, kana and letters change (さいたま | 新都心, ＪＰ | タワー);
//   - inside a word, the latest that fits, rather not before the kana that
//     end a kanji (上る);
//   - and only as the last resort, where nothing else fits: inside a word of
//     digits and letters (７－２, 1-2-3, ＡＢＣ１０１, 3F), between a number
//     and its counter (３０１ | 号室), before a character no line starts with
//     (ー, small kana, 」) or after one no line ends with (「).
// A break inside the town part alone never takes another line: splitting a
// word does. Among breaks of the same worth the later one wins, so line 1
// takes what it can. The lines joined are the address: no character is lost
// or moved. A character outside the basic plane counts once, never split.
#include <QString>
#include <QStringView>

#include <array>

namespace portome {

// The characters an address line holds: the cells of a card's address column.
inline constexpr int kAddressLineCells = 15;
inline constexpr int kAddressLineCount = 3;
inline constexpr int kAddressCells = kAddressLineCount * kAddressLineCells;

// The address lines as the rule breaks them, without the spaces that align
// lines 2 and 3; lines it does not need are empty.
struct AddressBreak {
    std::array<QString, kAddressLineCount> lines;
    friend bool operator==(const AddressBreak &, const AddressBreak &) = default;
};

// What line 3 does with more than its cells, when only a hard break would
// keep it within them.
enum class LineThree {
    Cells,  // keeps within them: the entry window's boxes hold 15 characters
    RunsOn, // runs on: an imported list's lines may be longer, and the card
            // sets a long line condensed
};

// Breaks an address over the address lines. knownPlace: the place the
// address starts with when the caller knows it (empty when not). An address
// of up to 45 characters keeps every line within 15, but for line 3 that
// runs on rather than break hard (lineThree). A longer one breaks lines 1
// and 2 by the rule, as full as a break other than a hard one lets them be,
// and line 3 holds all the rest.
AddressBreak breakAddress(QStringView address, LineThree lineThree, QStringView knownPlace = {});

} // namespace portome
