/*
 * Builds the postal code check window once, on the first call. It has a summary label, a heading
 * line and the list of findings, with buttons to correct the checked codes or to close.
 */
#include "forms_postal.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

const FormDef &postalCheck()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"YUBINCHK"_s;
        f.caption = u"郵便番号の確認"_s;
        f.width = 10800;
        f.height = 6000;
        f.minimizeButton = true;
        const FontDef plain{u"ＭＳ Ｐゴシック"_s, 10.5};
        // The heading and the list share this fixed-pitch font, so the spaces in Label2's caption
        // keep its words over the list's columns.
        const FontDef rows{u"ＭＳ ゴシック"_s, 10.5};
        f.controls = {
            {u"Label1"_s, Kind::Label, {}, 120, 120, 10560, 255, plain},
            {u"Label2"_s, Kind::Label, u"　　氏名　　　　　　　郵便番号　直すと　　　住所／確認したこと"_s, 120, 420, 10560, 255,
             rows},
            {u"List1"_s, Kind::ListBox, {}, 120, 660, 10560, 4560, rows},
            {u"Command1"_s, Kind::Button, u"チェックした郵便番号を直す"_s, 5760, 5340, 3000, 495, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"閉じる"_s, 8880, 5340, 1800, 495, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
