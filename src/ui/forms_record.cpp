/*
 * Builds the window of the record of New Year's cards once, on the first call. At the top it has a
 * year and a view to choose and a search box. Below are the list of entries under a heading in the
 * list's own fixed-pitch font and a row of buttons, and a File menu offers CSV export and import.
 */
#include "forms_record.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
const QString kPGothic = u"ＭＳ Ｐゴシック"_s;
const QString kGothic = u"ＭＳ ゴシック"_s;
} // namespace

const FormDef &cardRecord()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"NENGAREC"_s;
        f.caption = u"年賀状の記録"_s;
        f.width = 9000;
        f.height = 6600;
        f.minimizeButton = true;
        const FontDef plain{kPGothic, 10.5};
        const FontDef rows{kGothic, 11.25};
        // The buttons step by 1320, each 1200 wide with a 120 gap, from 120 to 6720. Close is
        // narrower, so it ends at 8040 + 840 = 8880, the list's right edge (120 + 8760).
        f.controls = {
            {u"Label1"_s, Kind::Label, u"年"_s, 120, 180, 360, 255, plain},
            {u"Combo1"_s, Kind::Combo, {}, 480, 120, 1200, 330, plain},
            {u"Label2"_s, Kind::Label, u"表示"_s, 1920, 180, 480, 255, plain},
            {u"Combo2"_s, Kind::Combo, {}, 2400, 120, 2640, 330, plain},
            {u"Label3"_s, Kind::Label, u"ふりがな・氏名で検索（Enterで届いた）"_s, 5280, 0, 3600, 255, plain},
            {u"Text1"_s, Kind::TextBox, {}, 5280, 240, 3600, 330, {kPGothic, 11.25}},
            {u"Label4"_s, Kind::Label, u"ふりがな　　　　　　　　　氏名　　　　　　　　この年　　前の年"_s, 120, 660, 8760, 255,
             rows},
            {u"List1"_s, Kind::ListBox, {}, 120, 900, 8760, 4500, rows},
            {u"Label5"_s, Kind::Label, {}, 120, 5460, 8760, 255, plain},
            {u"Command1"_s, Kind::Button, u"届いた"_s, 120, 5880, 1200, 495},
            {u"Command2"_s, Kind::Button, u"出した"_s, 1440, 5880, 1200, 495},
            {u"Command3"_s, Kind::Button, u"喪中"_s, 2760, 5880, 1200, 495},
            {u"Command4"_s, Kind::Button, u"寒中見舞い"_s, 4080, 5880, 1200, 495},
            {u"Command5"_s, Kind::Button, u"元に戻す"_s, 5400, 5880, 1200, 495},
            {u"Command7"_s, Kind::Button, u"はがき印刷"_s, 6720, 5880, 1200, 495},
            {u"Command6"_s, Kind::Button, u"閉じる"_s, 8040, 5880, 840, 495, {}, CancelButton},
        };
        // Each menu is a name and a caption, where & marks the access key, followed by its items
        // in the same form.
        f.menus = {
            {u"FILE"_s, u"ファイル(&F)"_s,
             {{u"CSVOUT"_s, u"CSVファイルに書き出す(&E)..."_s}, {u"CSVIN"_s, u"CSVファイルから読み込む(&I)..."_s}}},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
