/*
 * Builds the layouts of the address entry window, its filled-in example, the postal code choice
 * and the two windows of the user check columns. Each one is a FormDef made once, on the first
 * call, and handed out by const reference. The example repeats the entry window's coordinates and
 * shares its fonts, so a change to one layout usually needs the same change in the other. Names
 * with an index in brackets, such as Label22(0) to Label22(2), are the three rows of the user
 * check columns.
 */
#include "forms_entry.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
// Two faces are used here: the proportional P Gothic for captions and the fixed-pitch Gothic for
// the text in the boxes.
const QString kPGothic = u"ＭＳ Ｐゴシック"_s;
const QString kGothic = u"ＭＳ ゴシック"_s;
// Every box of both dat and datHelp uses this font, so the example's text looks as it will once
// typed.
const FontDef kBoxFont{kGothic, 11.25};
// This is the font of the small squares that show a check. datHelp fills two of them with Ｘ to
// show what a marked column looks like.
const FontDef kMarkFont{kPGothic, 9.75, true};
// the captions of the check marks and the names of the user columns
const FontDef kCheckFont{kPGothic, 11.25};
} // namespace

// The static def is built by the lambda only on the first call, and C++ runs that initialization
// once even across threads. Every later call returns a reference to that same const object.
const FormDef &dat()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"DAT"_s;
        f.caption = u"新規登録"_s;
        // Every control fits inside 9465 by 5955. The bottom row of buttons runs from 5160 to
        // 5655, and Cancel ends at 7800 + 1095 = 8895.
        f.width = 9465;
        f.height = 5955;
        f.font = {kPGothic, 9};
        // Each entry gives the name, kind and caption, then left, top, width and height, then
        // optionally a font, a role, the name of an enclosing control and further flags. Labels
        // sit 80 below their boxes (Label1 at 680, Text1 at 600), so the 255-high text lines up
        // with the 330-high box. Text1 ends at 1560 + 1095 = 2655, Command8 runs from 2760 to
        // 3735, and Command9 starts at 3840. Shape1 reaches down to 3900 + 870 = 4770, which
        // encloses Command6 and the check rows at 3960, 4200 and 4440. Command3 and Command7
        // overlap on the bottom row (5400 to 6495 and 5640 to 6495).
        f.controls = {
            {u"Label1"_s, Kind::Label, u"郵便番号"_s, 480, 680, 840, 255},
            {u"Label3"_s, Kind::Label, u"〒"_s, 1320, 680, 240, 255},
            {u"Text1"_s, Kind::TextBox, {}, 1560, 600, 1095, 330, kBoxFont},
            {u"Label4"_s, Kind::Label, u"住　所"_s, 480, 1160, 720, 255},
            {u"Text2"_s, Kind::TextBox, {}, 1200, 1080, 3735, 330, kBoxFont},
            {u"Text8"_s, Kind::TextBox, {}, 1200, 1440, 3735, 330, kBoxFont},
            {u"Text9"_s, Kind::TextBox, {}, 1200, 1800, 3735, 330, kBoxFont},
            {u"Label15"_s, Kind::Label, u"ふりがな"_s, 480, 2720, 720, 255},
            {u"Text4"_s, Kind::TextBox, {}, 1200, 2640, 2775, 330, kBoxFont},
            {u"Label7"_s, Kind::Label, u"氏　名"_s, 480, 3080, 720, 255},
            {u"Text3"_s, Kind::TextBox, {}, 1200, 3000, 2775, 330, kBoxFont},
            {u"Label16"_s, Kind::Label, u"（連名）"_s, 480, 3560, 720, 255},
            {u"Text10"_s, Kind::TextBox, {}, 1200, 3480, 2775, 330, kBoxFont},
            {u"Label9"_s, Kind::Label, u"ＴＥＬ"_s, 480, 4400, 720, 255},
            {u"Text5"_s, Kind::TextBox, {}, 1200, 4320, 2415, 330, kBoxFont},
            {u"Label10"_s, Kind::Label, u"ＦＡＸ"_s, 480, 4880, 720, 255},
            {u"Text6"_s, Kind::TextBox, {}, 1200, 4800, 2415, 330, kBoxFont},
            {u"Label13"_s, Kind::Label, u"メ　モ"_s, 5400, 600, 720, 255},
            {u"Text7"_s, Kind::MemoBox, {}, 5640, 840, 3375, 2055, kBoxFont},
            {u"Label21"_s, Kind::Label, u"チェック"_s, 5400, 3120, 840, 255},
            {u"Label11"_s, Kind::Label, {}, 5640, 3360, 255, 255, kMarkFont},
            {u"Label6"_s, Kind::Label, u"年賀状を出す"_s, 6000, 3390, 2400, 255, kCheckFont},
            {u"Label12"_s, Kind::Label, {}, 5640, 3600, 255, 255, kMarkFont},
            {u"Label8"_s, Kind::Label, u"お中元・お歳暮を贈る"_s, 6000, 3630, 2880, 255, kCheckFont},
            {u"Shape1"_s, Kind::Shape, {}, 4920, 3900, 4455, 870},
            {u"Label22(0)"_s, Kind::Label, {}, 5640, 3960, 255, 255, kMarkFont},
            {u"Label22(1)"_s, Kind::Label, {}, 5640, 4200, 255, 255, kMarkFont},
            {u"Label22(2)"_s, Kind::Label, {}, 5640, 4440, 255, 255, kMarkFont},
            {u"Label25(0)"_s, Kind::Label, {}, 6000, 3990, 3375, 255, kCheckFont},
            {u"Label25(1)"_s, Kind::Label, {}, 6000, 4230, 3375, 255, kCheckFont},
            {u"Label25(2)"_s, Kind::Label, {}, 6000, 4470, 3375, 255, kCheckFont},
            {u"Command6"_s, Kind::Button, u"？"_s, 5040, 4080, 495, 495, {kPGothic, 14.25}},
            {u"Command7"_s, Kind::Button, u"記入例"_s, 5640, 5160, 855, 495},
            // the record of New Year's cards of the entry changed
            {u"Label27"_s, Kind::Label, {}, 240, 5160, 3120, 495, {}, NoRole, {}, false},
            {u"Command10"_s, Kind::Button, u"記録..."_s, 3480, 5160, 855, 495, {}, NoRole, {}, false},
            {u"Command3"_s, Kind::Button, u"ﾃﾞｰﾀ消去"_s, 5400, 5160, 1095, 495, {}, NoRole, {}, false},
            {u"Command1"_s, Kind::Button, u"登　録"_s, 6600, 5160, 1095, 495},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 7800, 5160, 1095, 495, {}, CancelButton},
            // the postal code lookups, in the free space beside the postal code
            // box and under the address lines; hidden without the dictionaries
            {u"Command8"_s, Kind::Button, u"住所検索"_s, 2760, 600, 975, 330},
            {u"Command9"_s, Kind::Button, u"〒検索"_s, 3840, 600, 855, 330},
            {u"Label26"_s, Kind::Label, {}, 1200, 2220, 4320, 255},
        };
        return f;
    }();
    return def;
}

// Label1 has no caption of its own, and List1 holds the candidates.
const FormDef &postalChoice()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"ZIPSEL"_s;
        f.dialog = true;
        f.caption = u"住所の選択"_s;
        f.width = 8400;
        f.height = 3840;
        // The buttons end flush with the list: List1 ends at 240 + 7920 = 8160, and so does
        // Command2 at 7065 + 1095.
        f.controls = {
            {u"Label1"_s, Kind::Label, {}, 240, 180, 7920, 420},
            {u"List1"_s, Kind::ListBox, {}, 240, 660, 7920, 2460, {kPGothic, 10.5}},
            {u"Command1"_s, Kind::Button, u"OK"_s, 5640, 3240, 1095, 375, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 7065, 3240, 1095, 375, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

// This is the same layout as dat, with each TextBox and MemoBox replaced by a Label holding a
// sample value. Note labels are laid over the free space.
const FormDef &datHelp()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"DATHELP"_s;
        f.caption = u"住所録の記入例"_s;
        f.width = 9510;
        f.height = 5955;
        // The box coordinates equal dat's: Box1 and Text1 both sit at 1560, 600 with a size of
        // 1095 by 330. That lets the example line up with the window it explains.
        f.font = {kPGothic, 9};
        // The check captions are narrower than in dat, so they end before the notes. For example,
        // Label6 ends at 6000 + 1500 = 7500, just left of Note6 at 7560, where dat's width of 2400
        // would run into it.
        const FontDef note{kPGothic, 9};
        // Labels named Box* are drawn as text boxes, Mark* as mark boxes and
        // Note* as the dark-blue notes.
        f.controls = {
            {u"Label1"_s, Kind::Label, u"郵便番号"_s, 480, 680, 840, 255},
            {u"Label3"_s, Kind::Label, u"〒"_s, 1320, 680, 240, 255},
            {u"Box1"_s, Kind::Label, u"123-4567"_s, 1560, 600, 1095, 330, kBoxFont},
            {u"Label4"_s, Kind::Label, u"住　所"_s, 480, 1160, 720, 255},
            {u"Box2"_s, Kind::Label, u"西京都古宿区百匹町５－４"_s, 1200, 1080, 3735, 330, kBoxFont},
            {u"Box8"_s, Kind::Label, u"　　　　　　　めぞん異国８号室"_s, 1200, 1440, 3735, 330, kBoxFont},
            {u"Box9"_s, Kind::Label, {}, 1200, 1800, 3735, 330, kBoxFont},
            {u"Label15"_s, Kind::Label, u"ふりがな"_s, 480, 2720, 720, 255},
            {u"Box4"_s, Kind::Label, u"やまだたろう"_s, 1200, 2640, 2775, 330, kBoxFont},
            {u"Label7"_s, Kind::Label, u"氏　名"_s, 480, 3080, 720, 255},
            {u"Box3"_s, Kind::Label, u"山田　太郎"_s, 1200, 3000, 2775, 330, kBoxFont},
            {u"Label16"_s, Kind::Label, u"（連名）"_s, 480, 3560, 720, 255},
            {u"Box10"_s, Kind::Label, u"　　　花子"_s, 1200, 3480, 2775, 330, kBoxFont},
            {u"Label9"_s, Kind::Label, u"ＴＥＬ"_s, 480, 4400, 720, 255},
            {u"Box5"_s, Kind::Label, u"01-2345-6789"_s, 1200, 4320, 2415, 330, kBoxFont},
            {u"Label10"_s, Kind::Label, u"ＦＡＸ"_s, 480, 4880, 720, 255},
            {u"Box6"_s, Kind::Label, u"01-2345-9876"_s, 1200, 4800, 2415, 330, kBoxFont},
            {u"Label13"_s, Kind::Label, u"メ　モ"_s, 5400, 600, 720, 255},
            {u"Box7"_s, Kind::Label,
             u"実家\n〒765-4321\n東山県北川市南町１－２－３\n携帯 090-1234-5678\ntaro@yamada.example.jp"_s,
             5640, 840, 3375, 2055, kBoxFont},
            {u"Label21"_s, Kind::Label, u"チェック"_s, 5400, 3120, 840, 255},
            {u"Mark11"_s, Kind::Label, {}, 5640, 3360, 255, 255, kMarkFont},
            {u"Label6"_s, Kind::Label, u"年賀状を出す"_s, 6000, 3390, 1500, 255, kCheckFont},
            {u"Mark12"_s, Kind::Label, u"Ｘ"_s, 5640, 3600, 255, 255, kMarkFont},
            {u"Label8"_s, Kind::Label, u"お中元・お歳暮を贈る"_s, 6000, 3630, 2160, 255, kCheckFont},
            {u"Shape1"_s, Kind::Shape, {}, 4920, 3900, 4455, 870},
            {u"Mark22(0)"_s, Kind::Label, {}, 5640, 3960, 255, 255, kMarkFont},
            {u"Mark22(1)"_s, Kind::Label, u"Ｘ"_s, 5640, 4200, 255, 255, kMarkFont},
            {u"Mark22(2)"_s, Kind::Label, {}, 5640, 4440, 255, 255, kMarkFont},
            {u"Label25(0)"_s, Kind::Label, u"金を貸している"_s, 6000, 3990, 1800, 255, kCheckFont},
            {u"Label25(1)"_s, Kind::Label, u"金を借りている"_s, 6000, 4230, 1800, 255, kCheckFont},
            {u"Label25(2)"_s, Kind::Label, u"（ユーザー設定3）"_s, 6000, 4470, 2100, 255, kCheckFont},
            {u"Note1"_s, Kind::Label,
             u"全角スペースをうまく使って配置すると、はがき印刷時にきれいです。"_s, 1200, 2170, 3735, 420, note},
            {u"Note2"_s, Kind::Label, u"全角ひらがなで入力して下さい。"_s, 4200, 2450, 1320, 420, note},
            {u"Note3"_s, Kind::Label, u"姓と名の間にスペースを入れると、はがき印刷時にきれいです。"_s, 4080,
             2950, 1260, 900, note},
            {u"Note4"_s, Kind::Label,
             u"名字（姓）の分だけ全角スペースを入れて、名前（名）の先頭を揃えるように入力して下さい。"_s, 3720,
             3960, 1140, 1560, note},
            {u"Note5"_s, Kind::Label,
             u"メールアドレス、携帯電話の番号等、　　　　書き留めておきたいことを入力して下さい。"_s, 5880, 30,
             3540, 720, note},
            {u"Note6"_s, Kind::Label, u"チェックしたい項目をクリックして下さい。"_s, 7560, 3120, 1800, 420, note},
            {u"Note7"_s, Kind::Label, u"ユーザーが設定できるチェック項目欄です。"_s, 4920, 4800, 2560, 420, note},
            {u"Command1"_s, Kind::Button, u"OK"_s, 7560, 5160, 1575, 495, {}, DefaultButton | CancelButton},
        };
        return f;
    }();
    return def;
}

// Label1 has no caption. Text1 takes the new name, and Label2 continues the sentence after it. The
// reset warning and the reset button, Label3 and Command3, are the only controls here that pass
// the extra false flag.
const FormDef &useCheck()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"USECHECK"_s;
        f.dialog = true;
        f.caption = u"チェック欄のユーザー設定"_s;
        f.width = 4905;
        f.height = 2340;
        f.controls = {
            {u"Label1"_s, Kind::Label, {}, 120, 240, 4695, 495},
            {u"Text1"_s, Kind::TextBox, {}, 360, 720, 3015, 270},
            {u"Label2"_s, Kind::Label, u"に変更します。"_s, 3480, 800, 1215, 255},
            {u"Label3"_s, Kind::Label,
             u"★ 初期化ボタンは、このチェック欄の使用を中止して、　 初期状態に戻す場合のみご使用下さい。"_s, 240,
             1200, 4695, 495, {kGothic, 9}, NoRole, {}, false},
            {u"Command3"_s, Kind::Button, u"初期化"_s, 360, 1680, 855, 495, {}, NoRole, {}, false},
            {u"Command1"_s, Kind::Button, u"OK"_s, 2640, 1680, 975, 495, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 3720, 1680, 975, 495, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

// Command1 is the only button, and it carries both the default and the cancel role.
const FormDef &useHelp()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"USEHELP"_s;
        f.dialog = true;
        f.caption = u"ユーザー設定チェック欄の使い方"_s;
        f.width = 5460;
        f.height = 5610;
        // Each heading and paragraph starts where the one above ends. For example, Label1 ends at
        // 240 + 315 = 555 and Label5 starts at 600, and Label4 ends at 3360 + 600 = 3960, where
        // Label8 starts. Changing one height means shifting everything below it.
        const FontDef heading{kPGothic, 11.25, true};
        // The runs of full-width spaces inside the long captions pad out a line, so the next
        // sentence starts on a new line at the 4575 width. A change of width or font moves those
        // breaks. Label4 is 600 high rather than 315 because its padded caption takes two lines.
        f.controls = {
            {u"Label1"_s, Kind::Label, u"１．ユーザー設定チェック欄とは？"_s, 240, 240, 5100, 315, heading},
            {u"Label5"_s, Kind::Label,
             u"　『年賀状を出す』や『お中元・お歳暮を贈る』のような既存のチェック欄と同様に、ユーザー自身が作成・"
             "使用できるようにしたチェック欄です。ちなみに３つまで作成・使用できます。"_s,
             600, 600, 4575, 720},
            {u"Label2"_s, Kind::Label, u"２．ユーザー設定チェック欄をはじめて使用する場合"_s, 240, 1320, 5100, 315,
             heading},
            {u"Label6"_s, Kind::Label,
             u"　（ユーザー設定*）と書いてある部分をマウスで直接クリックして、その後の指示に従って下さい。"_s, 600,
             1680, 4575, 480},
            {u"Label3"_s, Kind::Label, u"３．一度設定したチェック欄の名前を変更したい場合"_s, 240, 2160, 5100, 315,
             heading},
            {u"Label7"_s, Kind::Label,
             u"　変更したいチェック欄名をマウスで直接ダブルクリックして、新しいチェック欄名を入力して下さい。"
             "　　　　　　　　　　　　　　　"
             "ただしこの場合は、変更前にチェックされていた情報をそのまま引き継ぎます。"_s,
             600, 2520, 4575, 840},
            {u"Label4"_s, Kind::Label, u"４．一度設定したチェック欄を使用中止して、初期化　　したい場合"_s, 240, 3360,
             5100, 600, heading},
            {u"Label8"_s, Kind::Label,
             u"　使用中止するチェック欄名をマウスで直接ダブルクリックして、初期化ボタンを押して下さい。"
             "　　　　　　　　　　　　　　　　　　"
             "この場合は、以前にチェックされていた情報は消去されます。"_s,
             600, 3960, 4575, 1020},
            {u"Command1"_s, Kind::Button, u"OK"_s, 2280, 5040, 975, 375, {}, DefaultButton | CancelButton},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
