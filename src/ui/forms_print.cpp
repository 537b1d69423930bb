/*
 * Builds the windows of postcard printing: the menu that picks a list and the paper, the small
 * progress window with its cancel button, and the range of records for continuous printing. Each
 * FormDef is made once, on the first call, and returned by reference.
 */
#include "forms_print.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
} // namespace

const FormDef &printMenu()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"Form1"_s;
        f.caption = u"ぽるとめ - はがき印刷メニュー"_s;
        f.width = 4725;
        f.height = 3750;
        // The full-width buttons run from 240 and are 4215 wide, so they end at 4455, as does the
        // right button of the top pair (2400 + 2055). The rows step down by 600.
        f.controls = {
            {u"Command2"_s, Kind::Button, u"全リスト"_s, 240, 240, 2055, 495},
            {u"Command1"_s, Kind::Button, u"年賀状を出すリスト"_s, 2400, 240, 2055, 495},
            {u"Command4"_s, Kind::Button, u"（ユーザー設定1）"_s, 240, 840, 4215, 495},
            {u"Command5"_s, Kind::Button, u"（ユーザー設定2）"_s, 240, 1440, 4215, 495},
            {u"Command6"_s, Kind::Button, u"（ユーザー設定3）"_s, 240, 2040, 4215, 495},
            {u"Command3"_s, Kind::Button, u"キャンセル"_s, 240, 2640, 4215, 495, {}, CancelButton},
            // what the cards print on: the postcard, an envelope, a label sheet
            {u"Label1"_s, Kind::Label, u"用紙"_s, 240, 3300, 600, 255},
            {u"Combo1"_s, Kind::Combo, {}, 840, 3240, 3615, 330},
        };
        return f;
    }();
    return def;
}

const FormDef &printProgress()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"HGKINST"_s;
        f.dialog = true;
        f.caption = u"ぽるとめ"_s;
        f.width = 3960;
        f.height = 1260;
        f.controls = {
            {u"Label2"_s, Kind::Label, {}, 120, 240, 3735, 495},
            {u"Label1"_s, Kind::Label, u"はがき印刷中・・・・・"_s, 480, 840, 1575, 255},
            {u"Command1"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 2400, 720, 1335, 375, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

const FormDef &printRange()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"RENHGK"_s;
        f.dialog = true;
        f.caption = u"連続はがき印刷"_s;
        f.width = 4290;
        f.height = 2175;
        // Each number box has a 255 square VScroll right beside it. The captions sit 40 below the
        // boxes (760 against 720) to line up their text.
        f.controls = {
            {u"Label1"_s, Kind::Label, {}, 120, 240, 4170, 255, {kPGothic, 11.25, true}}, // to the edge
            {u"Text1"_s, Kind::TextBox, {}, 600, 720, 495, 270},
            {u"VScroll1"_s, Kind::VScroll, {}, 1080, 720, 255, 255},
            {u"Label2"_s, Kind::Label, u"番目のデータから"_s, 1440, 760, 1680, 180, {}, NoRole, {}, true, true, true},
            {u"Text2"_s, Kind::TextBox, {}, 600, 1200, 495, 270},
            {u"VScroll2"_s, Kind::VScroll, {}, 1080, 1200, 255, 255},
            {u"Label3"_s, Kind::Label, u"番目のデータまで"_s, 1440, 1240, 1680, 180, {}, NoRole, {}, true, true, true},
            {u"Command1"_s, Kind::Button, u"連続印刷実行"_s, 1080, 1680, 1455, 375, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 2640, 1680, 1455, 375, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
