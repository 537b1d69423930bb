#pragma once
// The composed postcard and the way the current addressee is written.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace portome {

inline constexpr int kPostalBoxes = 7;
using PostalBoxes = std::array<QString, kPostalBoxes>;

// Where the sender's postal code goes on a card (the settings' 差出人).
enum class SenderMode {
    None,         // no sender
    NewYearBoxes, // the seven boxes of a New Year's card
    PostalLine,   // one line after 〒
};

// The mode a settings value stands for: 1 and 2 (any fraction dropped), else
// none. The settings file keeps its number as it was written.
inline SenderMode senderModeOf(double setting)
{
    const int v = int(setting);
    return v == 1 ? SenderMode::NewYearBoxes : v == 2 ? SenderMode::PostalLine : SenderMode::None;
}
// The settings value of a mode.
inline double settingOf(SenderMode mode)
{
    return mode == SenderMode::NewYearBoxes ? 1 : mode == SenderMode::PostalLine ? 2 : 0;
}

// The text of every column and box of a postcard's address side. Every
// character of a column is one cell, top to bottom; "　" is an empty cell.
struct ComposedCard {
    // recipient half
    PostalBoxes recipientPostalBoxes;
    QString addressColumn1;
    QString addressColumn2;
    QString addressColumn3;
    QString nameColumn;
    QString secondNameColumn;
    // sender half
    QString senderAddressColumn1;
    QString senderAddressColumn2;
    QString senderAddressColumn3;
    QString senderNameColumn;
    QString senderSecondNameColumn;
    PostalBoxes senderPostalBoxes;
    QString senderPostalLine;

    void clearRecipient()
    {
        recipientPostalBoxes = {};
        addressColumn1.clear();
        addressColumn2.clear();
        addressColumn3.clear();
        nameColumn.clear();
        secondNameColumn.clear();
    }
    void clearSender()
    {
        senderAddressColumn1.clear();
        senderAddressColumn2.clear();
        senderAddressColumn3.clear();
        senderNameColumn.clear();
        senderSecondNameColumn.clear();
        senderPostalBoxes = {};
        senderPostalLine.clear();
    }
    friend bool operator==(const ComposedCard &, const ComposedCard &) = default;
};

// Honorific codes: 0 none (one empty cell), 1 様, 2 殿, 3 君, 4 先生, 5 さま,
// 6 さん, 7 くん, 8 ちゃん.
inline constexpr int kHonorificCount = 9;
// The honorific's text for a code; codes outside 0..8 give that of 0.
QString honorificText(int code);

// How the current addressee is written.
struct AddresseeStyle {
    std::int16_t honorificCode = 1;
    QString honorific = QStringLiteral("様");
    bool companyMode = false;
    QString nameSuffix = QStringLiteral("様");
    QString secondNameSuffix = QStringLiteral("様");
    QString companyPart1;
    QString companyPart2;

    // Back to 様 and individual addressing, as the preview opens.
    void reset() { *this = AddresseeStyle(); }
    // Sets honorificCode and honorific; a code outside 0..8 is taken as 0
    // (no honorific). The suffixes are left alone.
    void setHonorific(int code);
    // Both suffixes become the honorific (individual addressing).
    void useHonorificAsSuffixes()
    {
        nameSuffix = honorific;
        secondNameSuffix = honorific;
    }
    // Individual addressing with the current honorific; the company parts
    // stay as they are.
    void switchToIndividual()
    {
        companyMode = false;
        useHonorificAsSuffixes();
    }
    // Moving to another entry: individual addressing with the current
    // honorific and no company parts.
    void resetForNewEntry()
    {
        switchToIndividual();
        companyPart1.clear();
        companyPart2.clear();
    }
    friend bool operator==(const AddresseeStyle &, const AddresseeStyle &) = default;
};

// The font and point size the preview gives one of its controls after a
// composition; the window applies them as they come.
struct ControlFont {
    QString control; // the control's object name, e.g. "Label2"
    QString fontName;
    double pointSize = 9;
    friend bool operator==(const ControlFont &, const ControlFont &) = default;
};

// Why a composition failed.
enum class ComposeFailure {
    None,
    TooLong, // a text longer than its columns hold (the box names it, as error 9)
};

// What a composition reports: success, or the failure and the text of its
// error box. On success, fonts lists every preview control of the composed
// half with its font and size.
struct ComposeResult {
    ComposeFailure failure = ComposeFailure::None;
    QString message;
    std::vector<ControlFont> fonts;

    bool ok() const { return failure == ComposeFailure::None; }
};

} // namespace portome
