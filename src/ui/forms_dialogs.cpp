/*
 * Defines six dialog windows as static control tables: the honorific choice, the joint-name entry,
 * the print position adjustment, the addressee and sender editors, and the direct addressee
 * selection. Where controls repeat, small arrays of captions or coordinates feed loops that give
 * the controls a running number, either as Option1 to Option9 or in the indexed form Option1(k).
 * The editors share kBoxFont for their entry boxes. Each function builds its form once, on its
 * first call, and returns that same object afterwards.
 */
#include "forms_dialogs.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
// kBoxFont is shared by the editors' entry boxes and by the joint-name dialog's name label, so
// they all draw text in one font and size.
const FontDef kBoxFont{kGothic, 11.25};
} // namespace

const FormDef &honorificDialog()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"KSSEL"_s;
        f.dialog = true;
        f.caption = u"敬称選択"_s;
        f.width = 3810;
        f.height = 2925;
        const FontDef big{kPGothic, 11.25};
        struct Choice {
            const char16_t *caption;
            int left, top, width;
        };
        // The first eight choices form two columns of four, at left 600 and 2280, spaced 360 apart
        // from top 360. The ninth sits below both columns and spans 3015 so that its long caption
        // fits.
        const Choice choices[] = {
            {u"様", 600, 360, 1455},   {u"殿", 600, 720, 1455},   {u"君", 600, 1080, 1455},
            {u"先生", 600, 1440, 1455}, {u"さま", 2280, 360, 1335}, {u"さん", 2280, 720, 1335},
            {u"くん", 2280, 1080, 1335}, {u"ちゃん", 2280, 1440, 1335},
            {u"敬称なし（手書きする場合）", 600, 1920, 3015},
        };
        // The count 9 must match the choices array; the names run from Option1 to Option9 because
        // they use k + 1.
        for (int k = 0; k < 9; ++k)
            f.controls.push_back({u"Option%1"_s.arg(k + 1), Kind::Option, QString::fromUtf16(choices[k].caption),
                                  choices[k].left, choices[k].top, choices[k].width, 300, big});
        f.controls.push_back({u"Command1"_s, Kind::Button, u"OK"_s, 1320, 2400, 1095, 375, {}, DefaultButton});
        f.controls.push_back({u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 2520, 2400, 1095, 375, {}, CancelButton});
        return f;
    }();
    return def;
}

const FormDef &jointNameDialog()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"Form5"_s;
        f.dialog = true;
        f.caption = u"宛名連名"_s;
        f.width = 4335;
        f.height = 2340;
        // Label3 and Text1 share left 1200, width 2055 and kBoxFont, so the name shown above and
        // the joint name typed below it start at the same x in the same font. The instruction in
        // Label4 asks the user to align the given names against that layout. Command3 is the only
        // control here with its flag after the parent set false.
        f.controls = {
            {u"Label1"_s, Kind::Label, u"宛　名"_s, 600, 440, 540, 180, {}, NoRole, {}, true, true, true},
            {u"Label3"_s, Kind::Label, {}, 1200, 360, 2055, 330, kBoxFont},
            {u"Label2"_s, Kind::Label, u"連　名"_s, 600, 800, 540, 180, {}, NoRole, {}, true, true, true},
            {u"Text1"_s, Kind::TextBox, {}, 1200, 720, 2055, 330, kBoxFont},
            {u"Label4"_s, Kind::Label,
             u"名字（姓）の分だけスペース（空白）を入れて、　名前（名）の先頭を揃えるように入力して下さい。"_s, 360,
             1200, 3615, 495},
            {u"Command3"_s, Kind::Button, u"連名消去"_s, 240, 1800, 1215, 375, {}, NoRole, {}, false},
            {u"Command1"_s, Kind::Button, u"OK"_s, 1560, 1800, 1215, 375, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 2880, 1800, 1215, 375, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

const FormDef &printPosition()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"JOUGE"_s;
        f.dialog = true;
        f.caption = u"印刷位置の調整"_s;
        f.width = 4425;
        f.height = 3195;
        const FontDef big{kPGothic, 11.25};
        // VScroll1 runs 2295 high at left 2520, with the value label Label2 and an mm unit beside
        // its middle. HScroll1 runs 2295 wide along the bottom, with Label4 and its mm unit below
        // it. Neither value label has any text here.
        f.controls = {
            {u"VScroll1"_s, Kind::VScroll, {}, 2520, 120, 255, 2295},
            {u"Label2"_s, Kind::Label, {}, 2880, 1200, 375, 255},
            {u"Label3"_s, Kind::Label, u"mm"_s, 3360, 1200, 255, 180, {}, NoRole, {}, true, true, true},
            {u"HScroll1"_s, Kind::HScroll, {}, 240, 2400, 2295, 255},
            {u"Label4"_s, Kind::Label, {}, 960, 2760, 495, 255},
            {u"Label5"_s, Kind::Label, u"mm"_s, 1560, 2760, 255, 180, {}, NoRole, {}, true, true, true},
            {u"Label1"_s, Kind::Label, u"< 使用例 >"_s, 240, 360, 1095, 225, big, NoRole, {}, true, true, true},
            {u"Label6"_s, Kind::Label,
             u"郵便番号が定位置より6.0mm上に印刷されて　　　枠におさまりきらない場合"_s, 240, 840, 2175, 615},
            {u"Label8"_s, Kind::Label, u"↓"_s, 1080, 1440, 225, 225, big, NoRole, {}, true, true, true},
            {u"Label7"_s, Kind::Label, u"上下方向のスクロールバーを下方向に6.0mm動かす"_s, 240, 1800, 2175, 495},
            // one sheet of the medium with its outline, the boxes and a millimetre scale
            {u"Command3"_s, Kind::Button, u"テスト印刷"_s, 3120, 1680, 1095, 375},
            {u"Command1"_s, Kind::Button, u"OK"_s, 3120, 2160, 1095, 375, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 3120, 2640, 1095, 375, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

const FormDef &addresseeEditor()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"DATHNSH"_s;
        f.dialog = true;
        f.caption = u"宛名データの編集"_s;
        f.width = 8535;
        f.height = 4950;
        // The address uses three boxes, Text2, Text3 and Text5, while Text4 holds the name;
        // senderEditor uses the same names for the same roles. Line1 and Line2 are vertical lines
        // with a width of 0 at x 4620, and each height is written as end minus start. They run
        // from 1080 to 1320 and from 2160 to 2370, under Label4's 15, which matches the
        // 15-character rule in Label14(0).
        f.controls = {
            {u"Label1"_s, Kind::Label, u"郵便番号　〒"_s, 480, 560, 1215, 375},
            {u"Text1"_s, Kind::TextBox, {}, 1560, 480, 1095, 330, kBoxFont},
            {u"Label2"_s, Kind::Label, u"住　所"_s, 480, 1280, 615, 375},
            {u"Text2"_s, Kind::TextBox, {}, 1200, 1200, 6975, 330, kBoxFont},
            {u"Text3"_s, Kind::TextBox, {}, 1200, 1560, 6975, 330, kBoxFont},
            {u"Text5"_s, Kind::TextBox, {}, 1200, 1920, 6975, 330, kBoxFont},
            {u"Label4"_s, Kind::Label, u"15"_s, 4540, 920, 165, 180, {}, NoRole, {}, true, true, true},
            {u"Line1"_s, Kind::Line, {}, 4620, 1080, 0, 1320 - 1080},
            {u"Line2"_s, Kind::Line, {}, 4620, 2160, 0, 2370 - 2160},
            {u"Label14(0)"_s, Kind::Label,
             u"・住所は一つのテキストボックスにつき、15文字以内（スペースも含む）におさまるように修正して下さい。"_s,
             720, 2400, 7815, 255},
            {u"Label14(1)"_s, Kind::Label,
             u"・半角のカタカナを使用されている場合は、必ず全角のカタカナに直して下さい。"_s, 720, 2640, 6255, 255},
            {u"Label3"_s, Kind::Label, u"氏　名"_s, 480, 3195, 615, 375},
            {u"Text4"_s, Kind::TextBox, {}, 1200, 3120, 2535, 330, kBoxFont},
            {u"Label6(0)"_s, Kind::Label,
             u"・氏名は7文字以内、会社名は14文字以内にして下さい（スペースも含む）。"_s, 720, 3600, 5895, 255},
            {u"Label6(1)"_s, Kind::Label, u"・半角文字を使用されている場合は、必ず全角文字に直して下さい。"_s,
             720, 3840, 6015, 255},
            {u"Command1"_s, Kind::Button, u"OK"_s, 5760, 4200, 1095, 495, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 7080, 4200, 1095, 495, {}, CancelButton},
            // the postal code lookups beside the postal code box; the message
            // label moves under the name box in the small layout; hidden
            // without the dictionaries
            {u"Command3"_s, Kind::Button, u"住所検索"_s, 2760, 480, 975, 330},
            {u"Command4"_s, Kind::Button, u"〒検索"_s, 3840, 480, 855, 330},
            {u"Label7"_s, Kind::Label, {}, 4800, 520, 3615, 255},
        };
        return f;
    }();
    return def;
}

const FormDef &directSelection()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"DIRNAME"_s;
        f.dialog = true;
        f.caption = u"ダイレクト宛名選択"_s;
        f.width = 4815;
        f.height = 6015;
        // c is a reference to f.controls, so each push_back adds to the form being built.
        auto &c = f.controls;
        c.push_back({u"Label1"_s, Kind::Label, {}, 0, 150, 4815, 375, {kPGothic, 12, true}});
        // the kana-row index
        c.push_back({u"Shape1(0)"_s, Kind::Shape, {}, 120, 600, 2175, 1335});
        c.push_back({u"Label2(2)"_s, Kind::Label, u"インデックス"_s, 720, 765, 1095, 180, {}, NoRole, {}, true, true, true});
        const char16_t *kana[] = {u"あ", u"か", u"さ", u"た", u"な", u"は", u"ま", u"や", u"ら", u"わ"};
        for (int k = 0; k < 10; ++k) {
            // The first five buttons form a row at top 1080, starting at left 240 in steps of 360
            // (240, 600, … 1680). The other five sit at top 1440, shifted 120 to the right (360,
            // 720, … 1800). Each button is 375 square.
            const int left = k < 5 ? 240 + 360 * k : 360 + 360 * (k - 5);
            const int top = k < 5 ? 1080 : 1440;
            // The names run from Command3 to Command12, which leaves Command1 and Command2 for the
            // display and cancel buttons.
            c.push_back({u"Command%1"_s.arg(k + 3), Kind::Button, QString::fromUtf16(kana[k]), left, top, 375, 375});
        }
        // the reading search
        c.push_back({u"Shape1(1)"_s, Kind::Shape, {}, 2280, 600, 2415, 1335});
        c.push_back({u"Label2(0)"_s, Kind::Label, u"ダイレクト検索"_s, 2920, 765, 1275, 180, {}, NoRole, {}, true, true, true});
        c.push_back({u"Label2(1)"_s, Kind::Label, u"（ふりがな入力）"_s, 2880, 1005, 1455, 180, {}, NoRole, {}, true, true, true});
        c.push_back({u"Text1"_s, Kind::TextBox, {}, 2400, 1320, 2175, 330, {kPGothic, 11.25}});
        // the names
        c.push_back({u"List1"_s, Kind::ListBox, {}, 120, 2160, 2415, 3180, {kPGothic, 12}});
        c.push_back({u"Command1"_s, Kind::Button, u"表　示"_s, 2760, 4320, 1815, 495, {}, DefaultButton});
        c.push_back({u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 2760, 4920, 1815, 495, {}, CancelButton});
        // the status strip: position／count
        c.push_back({u"Picture1"_s, Kind::Panel, {}, 0, 5640, 4815, 375});
        c.push_back({u"Label3"_s, Kind::Label, {}, 1560, 40, 615, 255, {}, NoRole, u"Picture1"_s});
        c.push_back({u"Label4"_s, Kind::Label, u"／"_s, 2280, 40, 195, 255, {}, NoRole, u"Picture1"_s});
        c.push_back({u"Label5"_s, Kind::Label, {}, 2520, 40, 615, 255, {}, NoRole, u"Picture1"_s});
        return f;
    }();
    return def;
}

const FormDef &senderEditor()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"Form3"_s;
        f.dialog = true;
        f.caption = u"差出人データの編集"_s;
        f.width = 5145;
        f.height = 4365;
        auto &c = f.controls;
        c.push_back({u"Label1"_s, Kind::Label, u"郵便番号　〒"_s, 360, 440, 1095, 180, {}, NoRole, {}, true, true, true});
        c.push_back({u"Text1"_s, Kind::TextBox, {}, 1440, 360, 1095, 330, kBoxFont});
        c.push_back({u"Label2"_s, Kind::Label, u"住　所"_s, 360, 920, 540, 180, {}, NoRole, {}, true, true, true});
        c.push_back({u"Text2"_s, Kind::TextBox, {}, 1080, 840, 3735, 330, kBoxFont});
        c.push_back({u"Text3"_s, Kind::TextBox, {}, 1080, 1200, 3735, 330, kBoxFont});
        c.push_back({u"Text5"_s, Kind::TextBox, {}, 1080, 1560, 3735, 330, kBoxFont});
        c.push_back({u"Label3"_s, Kind::Label, u"氏　名"_s, 360, 2240, 540, 180, {}, NoRole, {}, true, true, true});
        // Text4 holds the name, and Text6, the joint name, sits below it at the same left and
        // width.
        c.push_back({u"Text4"_s, Kind::TextBox, {}, 1080, 2160, 2055, 330, kBoxFont});
        c.push_back({u"Label4"_s, Kind::Label, u"（連名）"_s, 360, 2600, 720, 180, {}, NoRole, {}, true, true, true});
        c.push_back({u"Text6"_s, Kind::TextBox, {}, 1080, 2520, 2055, 330, kBoxFont});
        c.push_back({u"Frame1"_s, Kind::Frame, u"差出人選択"_s, 360, 3120, 2895, 1095});
        // The two arrays place six options in two columns of three inside Frame1, at left 240 and
        // 1560 and at tops 240, 480 and 720. The loop count 6 must match the arrays.
        const int lefts[] = {240, 240, 240, 1560, 1560, 1560};
        const int tops[] = {240, 480, 720, 240, 480, 720};
        // Each option starts with the (未使用) caption, and the names run from Option1(0) to
        // Option1(5).
        for (int k = 0; k < 6; ++k)
            c.push_back({u"Option1(%1)"_s.arg(k), Kind::Option, u"(未使用)"_s, lefts[k], tops[k], 1215, 255, {},
                         NoRole, u"Frame1"_s});
        c.push_back({u"Command1"_s, Kind::Button, u"OK"_s, 3600, 3000, 1215, 495, {}, DefaultButton});
        c.push_back({u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 3600, 3600, 1215, 495, {}, CancelButton});
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
