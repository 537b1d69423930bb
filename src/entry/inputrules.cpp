#include "inputrules.h"

#include "core/codec.h"

#include <algorithm>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace portome::entry {

namespace {

constexpr QChar kHalfSpace = u' ';
constexpr QChar kFullSpace = u'\u3000';
constexpr QChar kQuote = u'"';

// How deep replacements may nest before the run stops nesting: a change
// handler that re-enters itself once per refused character would otherwise
// run out of stack on a long paste. Past this depth a replacement only sets
// the text and the running step goes on, as the address-line rule always
// did when the stack ran out; the safety loops below then finish the repair
// at that level, so the result still holds no quote, no unsavable character
// and no half-width space where the rule converts spaces.
constexpr int kMaxNesting = 400;

// The lowest refused half-width katakana (ｦ, 0xA6 in code page 932); the
// codes 0xA6 to 0xDF run in the same order as their Unicode characters.
constexpr char16_t kFirstRefused = 0xFF66;

// A run of the address-line rule warns again about a character each time a
// trim moves it under a comparison still to come, which for a line of
// half-width katakana in rising code order doubles the warnings with every
// character. After this many warnings in one change the run stops and the
// box gets the repaired text at once.
constexpr int kMaxRefusals = 50;

// Removes the half-width spaces at both ends; full-width alignment spaces
// stay where they are.
QString trimHalfSpaces(const QString &t)
{
    qsizetype from = 0;
    qsizetype to = t.size();
    while (from < to && t.at(from) == kHalfSpace)
        ++from;
    while (to > from && t.at(to - 1) == kHalfSpace)
        --to;
    return t.mid(from, to - from);
}

// A quote or a refused half-width katakana anywhere in an address line.
bool holdsRefused(const QString &t)
{
    for (QChar c : t)
        if (c == kQuote || isRefusedHalfKatakana(c))
            return true;
    return false;
}

// True when the files can hold the text: code page 932 knows every
// character. It has nothing outside the basic plane, so any surrogate is out.
bool savable(const QString &t)
{
    for (QChar c : t)
        if (c.isSurrogate())
            return false;
    return encodeCp932(t).has_value();
}

// Where the first character lies that code page 932 cannot hold, and its
// length: 2 for a surrogate pair, which is one character; -1 if none.
std::pair<qsizetype, qsizetype> firstUnsavable(const QString &t)
{
    if (savable(t))
        return {-1, 0};
    for (qsizetype i = 0; i < t.size(); ++i) {
        const qsizetype len =
            (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) ? 2 : 1;
        if (!savable(t.mid(i, len)))
            return {i, len};
        i += len - 1;
    }
    return {-1, 0};
}

bool charAt(const QString &t, qsizetype i, QChar c)
{
    return i < t.size() && t.at(i) == c;
}

} // namespace

QString repairedText(RuleKind kind, QString t, RuleOptions options)
{
    for (auto [p, len] = firstUnsavable(t); p >= 0; std::tie(p, len) = firstUnsavable(t))
        t.remove(p, len);
    if (kind == RuleKind::Quote)
        return t.contains(kQuote) ? trimHalfSpaces(t.replace(kQuote, kHalfSpace)) : t;
    t.replace(kHalfSpace, kFullSpace);
    switch (kind) {
    case RuleKind::Quote:
        break;
    case RuleKind::FullWidthName:
    case RuleKind::FullWidthJoint:
        if (!options.importedList && std::any_of(t.cbegin(), t.cend(), isSingleByte))
            return {};
        break;
    case RuleKind::Reading:
        if (!std::all_of(t.cbegin(), t.cend(), isReadingCharacter))
            return {};
        break;
    case RuleKind::AddressLine: {
        if (options.importedList)
            break;
        // A refused character is blanked when its turn comes, then the line is
        // trimmed and the blank becomes "　" at once. So the refused characters
        // at the very start go one after another, the last character goes if
        // it is refused, and every other one stays as "　".
        const auto refused = [](QChar c) { return c == kQuote || isRefusedHalfKatakana(c); };
        qsizetype from = 0;
        while (from < t.size() && refused(t.at(from)))
            ++from;
        t.remove(0, from);
        if (!t.isEmpty() && refused(t.back()))
            t.chop(1);
        for (QChar &c : t)
            if (refused(c))
                c = kFullSpace;
        t.truncate(kAddressLineLimit);
        break;
    }
    }
    return t;
}

namespace {

// The model of one bound box: its text and caret, and the rule that runs on
// every change of the text.
class Box {
public:
    Box(RuleKind kind, RuleOptions options, const QString &text, int caret)
        : kind_(kind), options_(options), text_(text), caret_(caret)
    {
    }

    // The change handler of the box.
    void run()
    {
        ++depth_;
        refuseUnsavable();
        switch (kind_) {
        case RuleKind::Quote:
            quoteRule();
            break;
        case RuleKind::FullWidthName:
        case RuleKind::FullWidthJoint:
            fullWidthRule();
            break;
        case RuleKind::Reading:
            readingRule();
            break;
        case RuleKind::AddressLine:
            addressLineRule();
            break;
        }
        --depth_;
    }

    bool stopped() const { return stopped_; }
    RuleResult result() const { return {text_, caret_, refusals_, replaced_}; }

private:
    // Sets the box's whole text: the caret goes to the start and the rule
    // runs again on the new text, nested.
    void replace(const QString &t)
    {
        text_ = t;
        caret_ = 0;
        replaced_ = true;
        if (depth_ < kMaxNesting && !stopped_)
            run();
    }

    void refuse(const QString &message)
    {
        refusals_.append(Refusal{ui::Icon::Warning, ui::Buttons::Ok, message, text_});
        if (refusals_.size() >= kMaxRefusals)
            stopped_ = true;
    }

    void placeCaret(qsizetype pos)
    {
        if (!stopped_)
            caret_ = int(qMin(pos, text_.size()));
    }

    // A character that the files cannot hold is refused before anything
    // else and taken out; the caret stays where it stood.
    void refuseUnsavable()
    {
        while (!stopped_) {
            const auto [p, len] = firstUnsavable(text_);
            if (p < 0)
                return;
            refuse(msg::unsavable(text_.mid(p, len)));
            QString copy = text_;
            copy.remove(p, len);
            replace(copy);
            placeCaret(p);
        }
    }

    // Each half-width space becomes "　"; the nested run converts the next
    // one, and the caret ends after the first converted space.
    void spaceConversion()
    {
        for (qsizetype p = text_.indexOf(kHalfSpace); p >= 0 && !stopped_;
             p = text_.indexOf(kHalfSpace)) {
            QString copy = text_;
            copy[p] = kFullSpace;
            replace(copy);
            placeCaret(p + 1);
        }
    }

    // Puts a half-width space in place of position i of t, trims the
    // half-width spaces at both ends and sets the box's text to the result.
    void blankOut(QString &t, qsizetype i)
    {
        t[i] = kHalfSpace;
        t = trimHalfSpaces(t);
        replace(t);
    }

    void quoteRule()
    {
        // Repeats only when nesting was cut off and a quote slipped past.
        while (!stopped_ && text_.contains(kQuote)) {
            const qsizetype n = text_.size();
            for (qsizetype i = 0; i < n && !stopped_; ++i) {
                QString t = text_;
                if (charAt(t, i, kQuote)) {
                    refuse(QString::fromUtf16(msg::kQuote));
                    blankOut(t, i);
                }
            }
        }
    }

    void fullWidthRule()
    {
        spaceConversion();
        if (options_.importedList || stopped_)
            return;
        const qsizetype n = text_.size();
        for (qsizetype i = 0; i < n && i < text_.size(); ++i) {
            if (isSingleByte(text_.at(i))) {
                refuse(QString::fromUtf16(kind_ == RuleKind::FullWidthJoint ? msg::kJointName
                                                                            : msg::kName));
                replace(QString());
                return;
            }
        }
    }

    void readingRule()
    {
        spaceConversion();
        if (stopped_)
            return;
        const qsizetype n = text_.size();
        for (qsizetype i = 0; i < n && i < text_.size(); ++i) {
            if (!isReadingCharacter(text_.at(i))) {
                refuse(QString::fromUtf16(msg::kReading));
                replace(QString());
                return;
            }
        }
    }

    void addressLineRule()
    {
        spaceConversion();
        if (options_.importedList)
            return;
        // Repeats only when nesting was cut off and something slipped past.
        while (!stopped_) {
            const qsizetype n = text_.size();
            for (qsizetype i = 0; i < n && !stopped_; ++i) {
                QString t = text_;
                if (charAt(t, i, kQuote)) {
                    refuse(QString::fromUtf16(msg::kQuote));
                    blankOut(t, i);
                }
                // The refused codes are compared in ascending order, each with
                // t as the previous match left it: a character that moved to
                // position i is compared again with the codes still to come.
                for (char16_t from = kFirstRefused; !stopped_ && i < t.size()
                                                    && isRefusedHalfKatakana(t.at(i))
                                                    && t.at(i).unicode() >= from;) {
                    from = t.at(i).unicode() + 1;
                    refuse(QString::fromUtf16(msg::kKatakana));
                    blankOut(t, i);
                }
            }
            spaceConversion();
            if (!holdsRefused(text_))
                break;
        }
        if (!stopped_ && text_.size() > kAddressLineLimit) {
            refuse(QString::fromUtf16(msg::kTooLong));
            replace(text_.left(kAddressLineLimit));
        }
    }

    RuleKind kind_;
    RuleOptions options_;
    QString text_;
    int caret_ = 0;
    QList<Refusal> refusals_;
    int depth_ = 0;
    bool replaced_ = false;
    bool stopped_ = false;
};

} // namespace

QString msg::unsavable(const QString &character)
{
    return u"「%1」は保存できない文字です。別の文字で記入して下さい！"_s.arg(character);
}

bool isSingleByte(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 0x7F || (u >= 0xFF61 && u <= 0xFF9F);
}

bool isRefusedHalfKatakana(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0xFF66 && u <= 0xFF9F && u != 0xFF70;
}

bool isReadingCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x3000                     // full-width space
           || (u >= 0xFF10 && u <= 0xFF19) // full-width digits
           || (u >= 0x3041 && u <= 0x3093) // hiragana ぁ to ん
           || u == 0x30FC                  // long-vowel mark ー
           || u == 0xFF0D;                 // full-width minus －
}

RuleResult applyRule(RuleKind kind, const QString &text, int caret, RuleOptions options)
{
    Box box(kind, options, text, caret);
    box.run();
    RuleResult r = box.result();
    if (box.stopped()) {
        r.text = repairedText(kind, text, options);
        r.caret = 0;
        r.replaced = true;
    }
    return r;
}

const std::vector<BoxRule> &ruleTable()
{
    static const std::vector<BoxRule> table = {
        {"DAT", "Text1", RuleKind::Quote, false},
        {"DAT", "Text2", RuleKind::AddressLine, false},
        {"DAT", "Text8", RuleKind::AddressLine, false},
        {"DAT", "Text9", RuleKind::AddressLine, false},
        {"DAT", "Text4", RuleKind::Reading, false},
        {"DAT", "Text3", RuleKind::FullWidthName, false},
        {"DAT", "Text10", RuleKind::FullWidthJoint, false},
        {"DAT", "Text5", RuleKind::Quote, false},
        {"DAT", "Text6", RuleKind::Quote, false},
        {"DAT", "Text7", RuleKind::Quote, false},
        {"Form3", "Text1", RuleKind::Quote, false},
        {"Form3", "Text2", RuleKind::AddressLine, false},
        {"Form3", "Text3", RuleKind::AddressLine, false},
        {"Form3", "Text5", RuleKind::AddressLine, false},
        {"Form3", "Text4", RuleKind::FullWidthName, false},
        {"Form3", "Text6", RuleKind::FullWidthJoint, false},
        {"DATHNSH", "Text1", RuleKind::Quote, false},
        {"DATHNSH", "Text2", RuleKind::AddressLine, true},
        {"DATHNSH", "Text3", RuleKind::AddressLine, true},
        {"DATHNSH", "Text5", RuleKind::AddressLine, true},
        {"DATHNSH", "Text4", RuleKind::FullWidthName, true},
        {"Form5", "Text1", RuleKind::FullWidthJoint, false},
    };
    return table;
}

std::optional<BoxRule> ruleFor(QStringView window, QStringView box)
{
    for (const BoxRule &r : ruleTable())
        if (window == QLatin1StringView(r.window) && box == QLatin1StringView(r.box))
            return r;
    return std::nullopt;
}

} // namespace portome::entry
