/*
 * Holds the tables of the search window and of the chooser of the user lists. Each function builds
 * its FormDef in a lambda on its first call and keeps it in a function-local static. It then
 * returns a reference to it, so every window built from that table shares one copy that lives to
 * the program's end. The builder reads the controls in order, so a control naming a parent must
 * come after that parent, or buildControls stops the program.
 */
#include "forms_browse.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
// The proportional and the fixed-pitch Gothic, passed as font names. installFontSubstitutions may
// map these classic names onto installed fonts.
const QString kPGothic = u"ＭＳ Ｐゴシック"_s;
const QString kGothic = u"ＭＳ ゴシック"_s;
} // namespace

const FormDef &kensaku()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"KENSAKU"_s;
        f.caption = {};
        f.width = 9465;
        f.height = 5955;
        // The kana index buttons share the bold 12-point face. Their two rows step 600 twips
        // apart, and the second row starts 120 twips further right, so the rows sit offset by that
        // much.
        const FontDef kana{kPGothic, 12, true};
        const FontDef detail{kPGothic, 12};
        const FontDef plain{kPGothic, 9};
        // Entries fill the ControlDef fields in declaration order: name, kind, caption, left, top,
        // width, height, then font, roles, parent, visible, enabled. The controls after Frame1
        // name it as parent, so their places count from the frame's corner. Command1 is the
        // default button yet starts disabled, and FormWindow clicks it on Enter only while it is
        // enabled.
        f.controls = {
            {u"Label1"_s, Kind::Label, u"インデックス"_s, 1080, 120, 1215, 255},
            {u"Command3"_s, Kind::Button, u"あ"_s, 120, 360, 495, 375, kana},
            {u"Command4"_s, Kind::Button, u"か"_s, 720, 360, 495, 375, kana},
            {u"Command5"_s, Kind::Button, u"さ"_s, 1320, 360, 495, 375, kana},
            {u"Command6"_s, Kind::Button, u"た"_s, 1920, 360, 495, 375, kana},
            {u"Command7"_s, Kind::Button, u"な"_s, 2520, 360, 495, 375, kana},
            {u"Command8"_s, Kind::Button, u"は"_s, 240, 840, 495, 375, kana},
            {u"Command9"_s, Kind::Button, u"ま"_s, 840, 840, 495, 375, kana},
            {u"Command10"_s, Kind::Button, u"や"_s, 1440, 840, 495, 375, kana},
            {u"Command11"_s, Kind::Button, u"ら"_s, 2040, 840, 495, 375, kana},
            {u"Command12"_s, Kind::Button, u"わ"_s, 2640, 840, 495, 375, kana},
            {u"Label2(0)"_s, Kind::Label, u"ダイレクト検索"_s, 3840, 120, 1335, 255},
            {u"Label2(1)"_s, Kind::Label, u"（ふりがな入力）"_s, 3790, 360, 1335, 255},
            {u"Text1"_s, Kind::TextBox, {}, 3360, 720, 2055, 330, {kPGothic, 11.25}},
            {u"List1"_s, Kind::ListBox, {}, 120, 1440, 5350, 3420, {kGothic, 12}},
            {u"Frame1"_s, Kind::Frame, u"☆ 該当者なし ☆"_s, 5640, 120, 3615, 4695, {kPGothic, 12, true}},
            {u"Label3"_s, Kind::Label, u"〒"_s, 120, 375, 240, 255, detail, NoRole, u"Frame1"_s},
            {u"Label4"_s, Kind::Label, {}, 360, 360, 2175, 255, detail, NoRole, u"Frame1"_s},
            {u"Label5"_s, Kind::Label, {}, 120, 720, 3375, 255, {kGothic, 11.25}, NoRole, u"Frame1"_s},
            {u"Label6"_s, Kind::Label, {}, 120, 960, 3375, 255, {kGothic, 11.25}, NoRole, u"Frame1"_s},
            {u"Label7"_s, Kind::Label, {}, 120, 1200, 3375, 255, {kGothic, 11.25}, NoRole, u"Frame1"_s},
            {u"Label8"_s, Kind::Label, u"ＴＥＬ"_s, 120, 1600, 600, 255, plain, NoRole, u"Frame1"_s},
            {u"Label11"_s, Kind::Label, {}, 720, 1560, 2775, 255, detail, NoRole, u"Frame1"_s},
            {u"Label9"_s, Kind::Label, u"ＦＡＸ"_s, 120, 1850, 600, 255, plain, NoRole, u"Frame1"_s},
            {u"Label12"_s, Kind::Label, {}, 720, 1800, 2775, 255, detail, NoRole, u"Frame1"_s},
            {u"Label10"_s, Kind::Label, u"メモ"_s, 120, 2280, 600, 255, plain, NoRole, u"Frame1"_s},
            {u"Text2"_s, Kind::MemoBox, {}, 120, 2520, 3375, 2055, {kGothic, 11.25}, NoRole, u"Frame1"_s},
            {u"Command1"_s, Kind::Button, u"ﾃﾞｰﾀの変更・消去"_s, 3480, 5160, 1695, 495, {}, DefaultButton,
             {}, true, false},
            {u"Command13"_s, Kind::Button, u"はがき印刷"_s, 5280, 5160, 1215, 495},
            {u"Command14"_s, Kind::Button, u"一覧印刷"_s, 6600, 5160, 1215, 495},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 7920, 5160, 1215, 495, {}, CancelButton},
        };
        f.menus = {
            {u"INSATU11"_s, u"印刷(&P)"_s,
             {{u"HGKPRT0"_s, u"はがき印刷(&H)..."_s}, {u"ICHIPRT0"_s, u"住所録一覧の印刷(&P)..."_s}}},
        };
        return f;
    }();
    return def;
}

const FormDef &useBotan()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"USEBOTAN"_s;
        f.caption = u"ユーザー設定のチェック欄から検索"_s;
        f.width = 4725;
        f.height = 3330;
        // The first three buttons carry no caption in this table. The window has no default
        // button, so Enter works only on a focused button, while Esc clicks Command4.
        f.controls = {
            {u"Command1"_s, Kind::Button, {}, 240, 240, 4215, 615},
            {u"Command2"_s, Kind::Button, {}, 240, 960, 4215, 615},
            {u"Command3"_s, Kind::Button, {}, 240, 1680, 4215, 615},
            {u"Command4"_s, Kind::Button, u"キャンセル"_s, 240, 2520, 4215, 615, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
