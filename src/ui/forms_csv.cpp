/*
 * Defines the CSV import window and its three-page help window. The import window pairs a file,
 * directory and drive picker with a frame of six spin-box rows, built in a loop, in which the user
 * gives the position of each field in a record and the record's field count. The help window
 * stacks three page panels in one place and fills them through helpLabel, which derives each
 * label's size from a line count. importHelpColours names some of those labels, so its names must
 * follow the numbering used here.
 */
#include "forms_csv.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const FontDef kHeading{kPGothic, 11.25, true};
const QColor kDarkRed(128, 0, 0);
const QColor kRed(255, 0, 0);

// kHelpWidth is also the help form's width, so a default-width label stops 120 short of the
// window's right edge.
constexpr int kHelpWidth = 8535;
constexpr int kPageHeight = 6015;
constexpr int kLine = 240; // one line of the window's 9-point text

// A label of a help page; the width runs to the page's right margin unless
// given, the height holds the given number of lines.
ControlDef helpLabel(const QString &name, const QString &page, const QString &text, int left, int top,
                     int lines = 1, int width = 0, FontDef font = {})
{
    // With no width given, a label at left 240 gets 8535 − 240 − 120 = 8175. An explicit width of
    // 0 cannot be asked for, because 0 selects the default. The height is lines × 240 + 15, so one
    // line gives 255, two give 495 and three give 735.
    ControlDef c{name, Kind::Label, text, left, top, width ? width : kHelpWidth - left - 120,
                 lines * kLine + 15, font};
    c.parent = page;
    return c;
}

} // namespace

const FormDef &exchangeDialog()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"LS"_s;
        f.dialog = true;
        f.caption = u"インポート"_s;
        f.width = 7335;
        f.height = 3600;
        f.controls = {
            {u"Label1"_s, Kind::Label, u"ファイル名(&N):"_s, 240, 240, 1215, 255},
            {u"Text1"_s, Kind::TextBox, u"*.CSV"_s, 360, 480, 1815, 270},
            {u"File1"_s, Kind::ListBox, {}, 360, 720, 1815, 2070},
            {u"Label4"_s, Kind::Label, u"ファイルの種類(&T):"_s, 240, 2880, 1575, 255},
            {u"Combo1"_s, Kind::Combo, {}, 360, 3120, 1815, 300},
            {u"Label2"_s, Kind::Label, u"ディレクトリ(&D):"_s, 2280, 240, 1215, 255},
            {u"Label5"_s, Kind::Label, {}, 2280, 480, 2295, 495},
            {u"Dir1"_s, Kind::ListBox, {}, 2400, 840, 1815, 1980},
            {u"Label3"_s, Kind::Label, u"ドライブ(&V):"_s, 2280, 2880, 975, 255},
            {u"Drive1"_s, Kind::Combo, {}, 2400, 3120, 1815, 300},
            {u"Frame1"_s, Kind::Frame, u"選択ファイルの構成"_s, 4560, 240, 2655, 2775},
        };
        const FontDef gothic{kGothic, 9};
        // Each row places a caption, its text box and its spin button, with coordinates relative
        // to Frame1.
        struct Row {
            const char16_t *caption;
            int captionLeft, captionTop, boxLeft, boxTop, spinLeft, spinTop;
            bool unit; // "番目" after the spin button
        };
        const Row rows[] = {
            {u"氏　名:", 240, 360, 960, 330, 1320, 330, true},
            {u"〒番号:", 240, 720, 960, 690, 1320, 690, true},
            {u"住所１:", 240, 1080, 960, 1050, 1320, 1050, true},
            {u"住所２:", 240, 1440, 960, 1410, 1320, 1410, true},
            {u"住所３:", 240, 1800, 960, 1770, 1320, 1770, true},
            {u"１レコードの項目数:", 120, 2280, 1920, 2280, 2280, 2280, false},
        };
        // The count 6 must match the rows array. Each pass i appends Label6(i), Text2(i) and
        // VScroll1(i), and also Label7(i) for rows that have a unit. The field-count row therefore
        // gets no Label7(5), and its box sits further right, at 1920.
        for (int i = 0; i < 6; ++i) {
            const Row &r = rows[i];
            const QString index = u"(%1)"_s.arg(i);
            // The caption gets a width and height of zero and has autoSize set, in place of a size
            // from this table.
            ControlDef caption{u"Label6"_s + index, Kind::Label, QString::fromUtf16(r.caption), r.captionLeft,
                               r.captionTop, 0, 0, gothic, NoRole, u"Frame1"_s};
            caption.autoSize = true;
            f.controls.push_back(caption);
            f.controls.push_back({u"Text2"_s + index, Kind::TextBox, {}, r.boxLeft, r.boxTop, 375, 270, {}, NoRole,
                                  u"Frame1"_s});
            f.controls.push_back({u"VScroll1"_s + index, Kind::VScroll, {}, r.spinLeft, r.spinTop, 255, 255, {},
                                  NoRole, u"Frame1"_s});
            if (r.unit) {
                // Every unit label sits at left 1680, just past the spin button that starts at
                // 1320 and ends at 1575, at the same top as its caption.
                ControlDef unit{u"Label7"_s + index, Kind::Label, u"番目"_s, 1680, r.captionTop, 0, 0, gothic,
                                NoRole, u"Frame1"_s};
                unit.autoSize = true;
                f.controls.push_back(unit);
            }
        }
        f.controls.push_back({u"Command1"_s, Kind::Button, u"OK"_s, 4680, 3120, 855, 375, {}, DefaultButton});
        f.controls.push_back({u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 5640, 3120, 855, 375, {}, CancelButton});
        f.controls.push_back({u"Command3"_s, Kind::Button, u"?"_s, 6600, 3120, 495, 375, {kPGothic, 11.25}});
        // File2 repeats File1's rectangle exactly, with the flag after the parent set false, while
        // every other control of this form keeps that flag's default.
        f.controls.push_back({u"File2"_s, Kind::ListBox, {}, 360, 720, 1815, 2070, {}, NoRole, {}, false});
        return f;
    }();
    return def;
}

const FormDef &importHelp()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"INPRTHLP"_s;
        f.dialog = true;
        f.caption = u"インポートについて"_s;
        f.width = kHelpWidth;
        // The form is 6795 high and each page is 6015 high, which leaves the band from 6240 down
        // for the two buttons below the pages.
        f.height = 6795;
        const QString p1 = u"Picture1"_s, p2 = u"Picture2"_s, p3 = u"Picture3"_s;
        // The three panels share one rectangle at 0,0. The flag after the parent is true only for
        // Picture1, so the pages differ from one another only in that flag and in the labels they
        // hold.
        for (const QString &page : {p1, p2, p3})
            f.controls.push_back({page, Kind::Panel, {}, 0, 0, kHelpWidth, kPageHeight, {}, NoRole, {}, page == p1});

        // page 1: the import
        auto l1 = [&](int k, const QString &text, int left, int top, int lines = 1, int width = 0, FontDef font = {}) {
            // Labels are named Label1(k) on page 1, Label2(k) on page 2 and Label3(k) on page 3.
            // importHelpColours looks labels up by these names, so changing a k here moves or
            // loses a colour.
            f.controls.push_back(helpLabel(u"Label1(%1)"_s.arg(k), p1, text, left, top, lines, width, font));
        };
        l1(0, u"１．インポート"_s, 120, 240, 1, 0, kHeading);
        l1(1, u"他の表計算ソフトやデータベースソフト等で作成した住所録データを取り込んで、はがき印刷ができます。"_s,
           240, 600);
        l1(2, u"２．インポートファイルの形式"_s, 120, 960, 1, 0, kHeading);
        l1(3,
           u"利用できるファイルの形式は CSV形式です。ほとんどの表計算ソフトやデータベースソフトが "
           "CSV形式でファイルを保存できます。"_s,
           240, 1320, 2, 7935);
        l1(4,
           u"・各項目がカンマで区切られている。\n"
           "・項目ごとのダブルクオーテーション（\"\"）はあってもなくてもよい。"_s,
           360, 1800, 2);
        l1(5,
           u"具体的には、以下のようなファイルです。\n"
           "　　\"山田太郎\"，\"123-4567\"，\"東京都千代田区\"，\"丸の内１－２－３\"，\"ぽるとめビル５階\"，…\n"
           "　　山田太郎，123-4567，東京都千代田区，丸の内１－２－３，ぽるとめビル５階，…"_s,
           240, 2280, 3);
        l1(6, u"３．インポートの方法"_s, 120, 2880, 1, 0, kHeading);
        l1(7,
           u"まずは、インポートしたいファイルを選択します。\n"
           "次に、選択ファイルがどのような構成になっているか調べます。"_s,
           240, 3240, 2);
        l1(8, u"以下の例を参考にして下さい。"_s, 240, 3720);
        l1(9, u"選択ファイルが　\"〒番号\"，\"住所1\"，\"住所2\"，\"年齢\"，\"氏名\" の順で並んで　いたとします。"_s, 240,
           3960);
        l1(10,
           u"ぽるとめでは、氏名･〒番号･住所1･住所2･住所3のそれぞれの位置と、1レコードの項目数が必要ですので、"
           "このファイルの場合は、次のようになります｡"_s,
           240, 4200, 2);
        {
            // Label1(11) is built through helpLabel with one line and then given a height of 735,
            // the three-line height, because it holds three lines at an explicit width of 6375.
            ControlDef table = helpLabel(u"Label1(11)"_s, p1,
                                         u"氏名 ---> 5番目　　住所2 --> 3番目　　1レコードの項目数 --> 5\n"
                                         "〒番号 --> 1番目　住所3 ---> 0番目(住所3はこのファイルの場合、\n"
                                         "住所1 --> 2番目　　　　　　　　存在しないので、0番目となります)"_s,
                                         480, 4680, 1, 6375);
            table.height = 735;
            f.controls.push_back(table);
        }
        l1(12,
           u"※ このファイルでの年齢という項目は、ぽるとめでは必要のない項目ですが、1レコードの項目数を\n"
           "調べる際は、ぽるとめで必要としない項目も必ず数に加えて下さい｡"_s,
           360, 5520, 2);

        // page 2: after the import
        auto l2 = [&](int k, const QString &text, int left, int top, int lines = 1, FontDef font = {}) {
            // Page 2 labels always take the default width, which runs to the right margin.
            f.controls.push_back(helpLabel(u"Label2(%1)"_s.arg(k), p2, text, left, top, lines, 0, font));
        };
        l2(0, u"４．インポートした後"_s, 120, 240, 1, kHeading);
        l2(1, u"インポートしたいファイルを選択して、選択ファイルの構成を設定したら、ＯＫボタンを押して下さい。"_s, 240,
           600);
        l2(2, u"すると、はがき印刷プレビューの画面に移ります。"_s, 240, 840);
        l2(3, u"ここで注意ですが、ぽるとめでは、はがき印刷するにあたって、以下の条件を満たさなければなりません。"_s, 240,
           1200, 2);
        l2(4, u"・住所1･2･3はそれぞれ15文字以内"_s, 480, 1680);
        l2(5, u"・住所では半角カタカナは禁止、必ず全角カタカナを使用する"_s, 480, 1920);
        l2(6, u"・氏名は7文字以内、会社名は14文字以内(スペースを含む)"_s, 480, 2160);
        l2(7, u"・氏名では、半角文字は禁止、必ず全角文字を使用する"_s, 480, 2400);
        l2(8, u"選択した住所録ファイルが､この条件を満たしていない場合は、"_s, 240, 2760);
        l2(9,
           u"はがき印刷プレビューの画面で、オプション(O)-->宛名データの編集(E)、\n"
           "或いは、宛名データの編集ボタンを選択して、必ずこの条件を満たすようにデータ修正して下さい。"_s,
           240, 3000, 2);
        l2(10, u"※ 上記の条件を満たしていない場合は、正常にはがき印刷されません！"_s, 360, 3600);

        // page 3: the layout of a saved file
        auto l3 = [&](int k, const QString &text, int left, int top, FontDef font = {}) {
            // Page 3 labels are always one line high and take the default width.
            f.controls.push_back(helpLabel(u"Label3(%1)"_s.arg(k), p3, text, left, top, 1, 0, font));
        };
        l3(0, u"１．保存ファイルの構成"_s, 360, 240, kHeading);
        l3(1, u"保存したいファイルの各項目の構成を設定します。以下の例を参考にして下さい。"_s, 600, 600);
        l3(2, u"例えば、次のように設定した場合、"_s, 600, 840);
        const char16_t *const example[] = {u"氏名 --------------> 6番目", u"〒番号 ------------> 1番目",
                                           u"住所1 -------------> 3番目", u"住所2 -------------> 4番目",
                                           u"住所3 -------------> 5番目", u"1レコードの項目数 --> 7"};
        // The six example lines take k from 3 to 8 and tops from 1200 to 2400, one line apart, so
        // the next label is Label3(9) at 2760.
        for (int i = 0; i < 6; ++i)
            l3(3 + i, QString::fromUtf16(example[i]), 840, 1200 + 240 * i);
        l3(9, u"保存ファイルは、"_s, 480, 2760);
        l3(10, u"\"〒番号\"，\"\"，\"住所1\"，\"住所2\"，\"住所3\"，\"氏名\"，\"\""_s, 720, 3120);
        l3(11, u"という並びになります｡"_s, 480, 3480);
        l3(12, u"※ 保存したファイルを、他のソフトで使用する目的が特にない場合は、"_s, 480, 3840);
        const char16_t *const plain[] = {u"氏名 --------------> 1番目", u"〒番号 ------------> 2番目",
                                         u"住所1 -------------> 3番目", u"住所2 -------------> 4番目",
                                         u"住所3 -------------> 5番目", u"1レコードの項目数 --> 5"};
        // In the same way, k runs from 13 to 18 at tops from 4200 to 5400, and Label3(19) follows
        // at 5760.
        for (int i = 0; i < 6; ++i)
            l3(13 + i, QString::fromUtf16(plain[i]), 840, 4200 + 240 * i);
        l3(19, u"として、保存して下さい。"_s, 480, 5760);

        f.controls.push_back({u"Command1"_s, Kind::Button, u"終了"_s, 3600, 6240, 1335, 375, {}, CancelButton});
        f.controls.push_back({u"Command2"_s, Kind::Button, u"次のページ"_s, 5280, 6240, 1335, 375});
        return f;
    }();
    return def;
}

const std::vector<TextColour> &importHelpColours()
{
    // Each entry pairs a control name with a colour. The headings Label1(0), Label1(2), Label1(6),
    // Label2(0) and Label3(0) get dark red (128, 0, 0), and the warning lines get pure red (255,
    // 0, 0).
    static const std::vector<TextColour> colours = {
        {u"Label1(0)"_s, kDarkRed}, {u"Label1(2)"_s, kDarkRed}, {u"Label1(6)"_s, kDarkRed},
        {u"Label1(12)"_s, kRed},    {u"Label2(0)"_s, kDarkRed}, {u"Label2(4)"_s, kRed},
        {u"Label2(5)"_s, kRed},     {u"Label2(6)"_s, kRed},     {u"Label2(7)"_s, kRed},
        {u"Label2(10)"_s, kRed},    {u"Label3(0)"_s, kDarkRed},
    };
    return colours;
}

} // namespace portome::ui::forms
