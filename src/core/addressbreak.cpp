#include "addressbreak.h"

#include <algorithm>
#include <string>
#include <vector>

namespace portome {

namespace {

// What a break between two characters is worth (addressbreak.h names the
// places, best first).
enum Worth : int {
    kNever = -1000, // the last resort: a hard break
    kEnding = -9,   // before the kana that ends a kanji (上る), which stay with it
    kPlain = -8,    // inside a word: worse than another line with a town break
    kWord = 3,      // where a word plainly ends
    kTown = 6,      // after a part of the town
    kBuilding = 14, // where a building's name starts
};
// Each line past the first costs more than a town break earns, so the town
// part alone never takes an extra line; a building's own line is worth one.
constexpr int kLineCost = 10;
// Each character line 3 holds past its cells costs more than any break but
// a hard one: the card sets that line condensed, and cuts what condensing
// cannot take.
constexpr int kOverflowCost = 50;

// The prefectures, which end at 都, 道, 府 or 県 but also hold them (京都府).
constexpr const char16_t *kPrefectures[] = {
    u"北海道",   u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県", u"福島県", u"茨城県",
    u"栃木県",   u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",
    u"石川県",   u"福井県", u"山梨県", u"長野県", u"岐阜県", u"静岡県", u"愛知県", u"三重県",
    u"滋賀県",   u"京都府", u"大阪府", u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県",
    u"岡山県",   u"広島県", u"山口県", u"徳島県", u"香川県", u"愛媛県", u"高知県", u"福岡県",
    u"佐賀県",   u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県",
};

// What ends a city, a ward, a town, a village or a district.
constexpr char16_t kTownEnds[] = u"市区町村郡";

// What a number is, by the word that counts it.
enum class Number {
    Block,    // the block number: ２丁目７－２, １番地の３, 1-2-3
    Building, // a floor, a room, a part of a building: ３５階, ３０１号室
    Name,     // part of the town's name: 北１条西, 西入４筋目, 第４５地割
};
// The words that count a number, longest first where one begins another.
struct Counter {
    const char16_t *word;
    Number number;
};
constexpr Counter kCounters[] = {
    {u"丁目", Number::Block},    {u"番地", Number::Block},    {u"番", Number::Block},
    {u"号室", Number::Building}, {u"号館", Number::Building}, {u"号棟", Number::Building},
    {u"号", Number::Block},      {u"階", Number::Building},   {u"室", Number::Building},
    {u"棟", Number::Building},   {u"地割", Number::Name},     {u"筋目", Number::Name},
    {u"条", Number::Name},       {u"線", Number::Name},       {u"丁", Number::Name},
    {u"区", Number::Name},       {u"組", Number::Name},
};

// No line starts with these: marks that lean on the character before them.
constexpr char16_t kNoLineStart[] =
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯ々ゝゞヽヾ゛゜ﾞﾟ、。，．・：；？！）」』】〕］｝〉》｡､｣,.:;!?)]}";
// No line ends with these: openings that lean on the character after them.
constexpr char16_t kNoLineEnd[] = u"（「『【〔［｛〈《｢([{〒";

// The kana that join two kanji into one name (丸の内, 霞が関, 霞ヶ関, 三ツ沢).
constexpr char16_t kJoiningKana[] = u"のがつノガケヶヵツ";

// Words a part of an address starts with, whatever comes before them.
constexpr const char16_t *kPartStarts[] = {u"私書箱"};

enum class Script { Digit, Letter, Space, Hiragana, Katakana, Kanji, Other };

bool isIn(char32_t c, const char16_t *set)
{
    for (const char16_t *p = set; *p; ++p)
        if (char32_t(*p) == c)
            return true;
    return false;
}

Script scriptOf(char32_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= 0xFF10 && c <= 0xFF19))
        return Script::Digit;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xFF21 && c <= 0xFF3A)
        || (c >= 0xFF41 && c <= 0xFF5A))
        return Script::Letter;
    if (c == u' ' || c == 0x3000)
        return Script::Space;
    if ((c >= 0x3041 && c <= 0x309F))
        return Script::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Script::Katakana;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || c >= 0x20000 || c == u'々' || c == u'〆')
        return Script::Kanji;
    return Script::Other;
}

bool isAlnum(Script s) { return s == Script::Digit || s == Script::Letter; }

bool isUpper(char32_t c) { return (c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A); }
bool isLower(char32_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A); }

bool isHyphen(char32_t c)
{
    switch (c) {
    case u'-':
    case 0xFF0D: // －
    case 0x2010: // ‐
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015: // ―
    case 0x2212: // −
    case 0x30FC: // ー, as typed between numbers
    case 0xFF70: // ｰ
        return true;
    default:
        return false;
    }
}

// The address as characters: a surrogate pair is one.
struct Characters {
    std::vector<char32_t> codes;
    std::vector<qsizetype> offsets; // where each begins; one more for the end
    qsizetype size() const { return qsizetype(codes.size()); }
};

Characters charactersOf(QStringView text)
{
    Characters c;
    c.codes.reserve(size_t(text.size()));
    c.offsets.reserve(size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size();) {
        c.offsets.push_back(i);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c.codes.push_back(QChar::surrogateToUcs4(text[i], text[i + 1]));
            i += 2;
        } else {
            c.codes.push_back(text[i].unicode());
            ++i;
        }
    }
    c.offsets.push_back(text.size());
    return c;
}

// What the breaks of one address are worth: worth[p] is the break before
// character p.
class Breaks {
public:
    Breaks(const Characters &chars, qsizetype knownPlace)
        : c_(chars), n_(chars.size()), worth_(size_t(n_ + 1), kPlain)
    {
        scripts_.reserve(size_t(n_));
        for (char32_t code : c_.codes)
            scripts_.push_back(scriptOf(code));
        // a joining kana between kanji makes them one name: 丸の内, 霞ヶ関, 井ノ頭
        for (qsizetype i = 1; i + 1 < n_; ++i)
            if (isIn(code(i), kJoiningKana) && script(i - 1) == Script::Kanji && script(i + 1) == Script::Kanji)
                scripts_[size_t(i)] = Script::Kanji;
        wordBreaks();
        const qsizetype block = numbers();
        townBreaks(block < 0 ? n_ : block);
        raise(knownPlace, kTown);
        keepTogether();
    }

    int at(qsizetype p) const { return worth_[size_t(p)]; }

private:
    Script script(qsizetype i) const { return i >= 0 && i < n_ ? scripts_[size_t(i)] : Script::Other; }
    char32_t code(qsizetype i) const { return i >= 0 && i < n_ ? c_.codes[size_t(i)] : 0; }

    bool startsWith(qsizetype i, const char16_t *word) const
    {
        for (; *word; ++word, ++i)
            if (i >= n_ || code(i) != char32_t(*word))
                return false;
        return true;
    }

    // Where a word of letters starts after a number (１０－２ | ＧＩＮＺＡ) or
    // inside a name written as one (Ｐａｒｋ | Ｔｏｗｅｒ): a floor or a room
    // like 3F or １０１Ａ has one letter only.
    bool nameStarts(qsizetype p) const
    {
        return (script(p - 1) == Script::Digit && script(p) == Script::Letter && script(p + 1) == Script::Letter)
            || (isLower(code(p - 1)) && isUpper(code(p)));
    }

    void raise(qsizetype p, int worth)
    {
        if (p > 0 && p < n_)
            worth_[size_t(p)] = std::max(worth_[size_t(p)], worth);
    }
    void forbid(qsizetype p)
    {
        if (p > 0 && p < n_)
            never_.push_back(p);
    }

    // Spaces, brackets, the changes between kanji, kana and letters, and
    // the words a part of an address starts with.
    void wordBreaks()
    {
        qsizetype hiraganaRun = 0;
        for (qsizetype p = 1; p < n_; ++p) {
            const Script a = script(p - 1), b = script(p);
            hiraganaRun = a == Script::Hiragana ? hiraganaRun + 1 : 0;
            if (b == Script::Space && a != Script::Space) {
                raise(p, kTown);
                continue;
            }
            const bool kana = a == Script::Katakana || b == Script::Katakana;
            const bool letters = (a == Script::Letter) != (b == Script::Letter);
            const bool written = a != Script::Space && a != Script::Other && a != Script::Digit
                && b != Script::Space && b != Script::Other && b != Script::Digit;
            if (written && a != b && (kana || letters))
                raise(p, kWord);
            // a kanji after hiragana starts a word only after a word of
            // hiragana: one kana joins kanji (丸の内, 霞が関), and hiragana
            // after kanji are mostly its endings (下る)
            else if (a == Script::Hiragana && b == Script::Kanji && hiraganaRun >= 2)
                raise(p, kWord);
            else if (a == Script::Kanji && b == Script::Hiragana)
                worth_[size_t(p)] = kEnding;
            if (isIn(code(p), kNoLineEnd) || nameStarts(p))
                raise(p, kWord);
            for (const char16_t *part : kPartStarts)
                if (startsWith(p, part))
                    raise(p, kWord);
        }
    }

    // The block number of the address (the first number that is no floor,
    // room or part of a name) ends the town and starts the building; a
    // number's joints and counters stay with it. Returns where the block
    // number starts, -1 without one.
    qsizetype numbers()
    {
        qsizetype block = -1;
        for (qsizetype i = 0; i < n_;) {
            if (script(i) != Script::Digit) {
                ++i;
                continue;
            }
            qsizetype from = i;
            while (from > 0 && isAlnum(script(from - 1)))
                --from;
            if (code(from - 1) == u'第') {
                forbid(from);
                --from;
            }
            // a number after a katakana name is part of it (サンシャイン６０)
            Number number = script(from - 1) == Script::Katakana ? Number::Name : Number::Block;
            qsizetype j = i;
            for (;;) {
                while (j < n_ && isAlnum(script(j)) && !nameStarts(j))
                    ++j;
                const char32_t last = code(j - 1);
                if (last == u'F' || last == u'f' || last == 0xFF26 || last == 0xFF46) // 3F
                    number = Number::Building;
                // a hyphen, or の between two numbers, joins them: 1-2-3, １の２
                const char32_t joint = code(j);
                const bool oneLetter = script(j + 1) == Script::Letter && script(j + 2) != Script::Letter;
                if ((isHyphen(joint) && (script(j + 1) == Script::Digit || oneLetter))
                    || ((joint == u'の' || joint == u'ノ') && script(j - 1) == Script::Digit
                        && script(j + 1) == Script::Digit)) {
                    forbid(j);
                    forbid(j + 1);
                    ++j;
                    continue;
                }
                if (script(j - 1) != Script::Digit)
                    break;
                const Counter *counter = nullptr;
                for (const Counter &k : kCounters) {
                    if (startsWith(j, k.word)) {
                        counter = &k;
                        break;
                    }
                }
                if (!counter)
                    break;
                const qsizetype end = j + qsizetype(std::char_traits<char16_t>::length(counter->word));
                for (qsizetype p = j; p < end; ++p)
                    forbid(p);
                j = end;
                if (counter->number != Number::Block) {
                    number = counter->number;
                    break;
                }
                if (code(j) == u'の' && script(j + 1) == Script::Digit) {
                    // ５番地の３
                    forbid(j);
                    forbid(j + 1);
                    ++j;
                } else if (script(j) == Script::Digit) {
                    // ２丁目 | ７－２
                    raise(j, kWord);
                } else {
                    break;
                }
            }
            const bool afterSpace = script(from - 1) == Script::Space;
            if (number == Number::Building) {
                if (!afterSpace)
                    raise(from, kWord);
            } else if (number == Number::Block && block < 0) {
                block = from;
                if (!afterSpace)
                    raise(from, kTown);
                raise(j, kBuilding);
            }
            i = std::max(j, i + 1);
        }
        return block;
    }

    // After the prefecture and after each part that ends in 市区町村郡, up
    // to the block number. A part is two characters at least, and a part
    // followed by another end is not over yet: 町田市 is no 町, 四日市市
    // and 中村区 end at their last, 河原町通 is a street.
    void townBreaks(qsizetype until)
    {
        qsizetype part = 0;
        for (const char16_t *pref : kPrefectures) {
            if (startsWith(0, pref)) {
                part = qsizetype(std::char_traits<char16_t>::length(pref));
                raise(part, kTown);
                break;
            }
        }
        for (qsizetype i = part; i < until; ++i) {
            const bool goesOn = isIn(code(i + 1), kTownEnds) || code(i + 1) == u'通';
            if (!isIn(code(i), kTownEnds) || i - part + 1 < 2 || goesOn)
                continue;
            raise(i + 1, kTown);
            part = i + 1;
        }
    }

    void keepTogether()
    {
        for (qsizetype p = 1; p < n_; ++p) {
            const bool word = isAlnum(script(p - 1)) && isAlnum(script(p)) && !nameStarts(p);
            if (word || isHyphen(code(p)) || isIn(code(p), kNoLineStart) || isIn(code(p - 1), kNoLineEnd))
                forbid(p);
        }
        for (qsizetype p : never_)
            worth_[size_t(p)] = kNever;
    }

    const Characters &c_;
    const qsizetype n_;
    std::vector<Script> scripts_;
    std::vector<int> worth_;
    std::vector<qsizetype> never_;
};

} // namespace

AddressBreak breakAddress(QStringView address, LineThree lineThree, QStringView knownPlace)
{
    const Characters chars = charactersOf(address);
    const qsizetype n = chars.size();
    AddressBreak out;
    if (n <= kAddressLineCells) {
        out.lines[0] = address.toString();
        return out;
    }
    const qsizetype place = address.startsWith(knownPlace) ? charactersOf(knownPlace).size() : 0;
    const Breaks breaks(chars, place);
    const bool runsOn = lineThree == LineThree::RunsOn || n > kAddressCells;
    constexpr qsizetype w = kAddressLineCells;

    // the best layout; of equal ones the first found: fewer lines, then the
    // later break
    qint64 best = 0;
    qsizetype at1 = 0, at2 = 0;
    bool found = false;
    if (n <= 2 * w) {
        for (qsizetype p = std::min(w, n - 1); p >= n - w; --p) {
            const qint64 score = breaks.at(p) - kLineCost;
            if (!found || score > best) {
                best = score;
                at1 = p;
                at2 = 0;
                found = true;
            }
        }
    }
    for (qsizetype p1 = std::min(w, n - 2); p1 >= 1; --p1) {
        const qsizetype lowest = runsOn ? p1 + 1 : std::max(p1 + 1, n - w);
        for (qsizetype p2 = std::min(p1 + w, n - 1); p2 >= lowest; --p2) {
            const qint64 over = std::max<qint64>(0, n - p2 - w);
            const qint64 score = breaks.at(p1) + breaks.at(p2) - 2 * kLineCost - over * kOverflowCost;
            if (!found || score > best) {
                best = score;
                at1 = p1;
                at2 = p2;
                found = true;
            }
        }
    }
    const auto piece = [&](qsizetype from, qsizetype to) {
        return address.sliced(chars.offsets[size_t(from)], chars.offsets[size_t(to)] - chars.offsets[size_t(from)])
            .toString();
    };
    out.lines[0] = piece(0, at1);
    if (at2 == 0) {
        out.lines[1] = piece(at1, n);
    } else {
        out.lines[1] = piece(at1, at2);
        out.lines[2] = piece(at2, n);
    }
    return out;
}

} // namespace portome
