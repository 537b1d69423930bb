#pragma once
// The input rules of the text boxes that hold address-book and postcard data.
//
// A rule runs after every change of its box's text, whoever makes it, and
// repairs or refuses the text at once: a beep and a warning box per refusal.
// Replacing the box's text is itself a change, so the rule runs again at
// once, nested in the running one; the rules depend on that (a half-width
// space left where a refused character stood is turned into a full-width
// space by the nested run). `applyRule` plays that whole chain through on a
// model box and hands back what the box ends with and every warning box the
// user has to close on the way, in order. The widgets only show the result
// (entry/rulebinding.h).
#include "core/messages.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace portome::entry {

enum class RuleKind {
    Quote,         // no half-width double quote (postal code, TEL, FAX, memo)
    FullWidthName, // names in full-width characters, the name message
    FullWidthJoint,// joint names (連名) in full-width characters, the joint-name message
    Reading,       // the reading: full-width hiragana, digits, spaces, ー and －
    AddressLine,   // no quote, no half-width katakana, at most 15 characters
};

// The warning texts, exactly as the user sees them.
namespace msg {
inline constexpr char16_t kQuote[] = u"半角のﾀﾞﾌﾞﾙｸｫｰﾃｰｼｮﾝは使用しないで下さい。";
inline constexpr char16_t kName[] = u"氏名は全角文字で記入して下さい！";
inline constexpr char16_t kJointName[] = u"連名は全角文字で記入して下さい！";
inline constexpr char16_t kReading[] = u"ふりがなは全角ひらがな文字で記入して下さい！";
inline constexpr char16_t kKatakana[] =
    u"はがき印刷時に不具合が起こるため、カタカナを使用する場合は全角文字でお願いします。";
inline constexpr char16_t kTooLong[] =
    u"1つのﾃｷｽﾄﾎﾞｯｸｽには、ｽﾍﾟｰｽも含めて15文字以内にして下さい。";
// A character that the files of the program (code page 932) cannot hold.
QString unsavable(const QString &character);
} // namespace msg

inline constexpr int kAddressLineLimit = 15;

// One refusal: the beep and then this box (warning icon, OK), shown while
// the text box holds `boxText`.
struct Refusal {
    ui::Icon icon = ui::Icon::Warning;
    ui::Buttons buttons = ui::Buttons::Ok;
    QString text;
    QString boxText;
    friend bool operator==(const Refusal &, const Refusal &) = default;
};

struct RuleResult {
    QString text;           // what the box holds in the end
    int caret = 0;          // caret position in the end (UTF-16 index, as QLineEdit counts)
    QList<Refusal> refusals; // in the order the user sees them
    bool replaced = false;  // the rule set the box's text at least once
};

struct RuleOptions {
    // The addressee editor showing a CSV-imported list: the full-width and
    // address-line rules stop after the space conversion.
    bool importedList = false;
};

// Runs the rule of `kind` on a box that now holds `text` with the caret at
// `caret`, with every nested re-entry, and returns the outcome. When the
// rule leaves the box alone, the result holds the same text and caret.
// A change that draws 50 warnings (a pasted line of half-width katakana
// doubles them with every character) stops there: the box gets the repaired
// text, the caret at the start.
RuleResult applyRule(RuleKind kind, const QString &text, int caret, RuleOptions options = {});

// The text the rule of `kind` leaves in a box that was given `text`, worked
// out directly instead of step by step: every unsavable character taken out;
// for the quote rule, if there is a quote, each quote a half-width space and
// the half-width spaces at both ends removed; for the others each half-width
// space "　"; a name or reading that breaks its rule emptied; in an address
// line the refused characters at the start and a refused last character
// removed, every other refused one "　", the line cut to 15. applyRule ends
// with this text; it uses it outright when a change draws so many warnings
// that it stops showing them.
QString repairedText(RuleKind kind, QString text, RuleOptions options = {});

// The character classes the rules use (code page 932 classes, by their
// Unicode characters).
bool isSingleByte(QChar c);          // ASCII, half-width katakana and punctuation
bool isRefusedHalfKatakana(QChar c); // ｦ to ﾟ except ｰ
bool isReadingCharacter(QChar c);    // 　 ０-９ ぁ-ん ー －

// Which box of which window carries which rule.
struct BoxRule {
    const char *window;  // objectName of the window: DAT, Form3, DATHNSH, Form5
    const char *box;     // objectName of the text box
    RuleKind kind;
    bool followsImport;  // stops after the space conversion for an imported list
};

const std::vector<BoxRule> &ruleTable();
// The rule of one box, if it has one.
std::optional<BoxRule> ruleFor(QStringView window, QStringView box);

} // namespace portome::entry
