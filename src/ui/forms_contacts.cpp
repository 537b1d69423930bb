/*
 * Describes two contact dialogs as static tables of controls, positions and fonts held in FormDef
 * objects. contactReview places a list of the contacts read from a file above a frame that shows
 * the selected contact. contactExport holds a single list chooser and two buttons. Each function
 * fills its FormDef once, on its first call, and returns a reference to that same object
 * afterwards.
 */
#include "forms_contacts.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
const QString kPGothic = u"ＭＳ Ｐゴシック"_s;
const QString kGothic = u"ＭＳ ゴシック"_s;
} // namespace

const FormDef &contactReview()
{
    // The lambda runs only at the first call, and C++ makes that initialisation thread-safe; later
    // calls return the same object, so a caller may keep the reference.
    static const FormDef def = [] {
        FormDef f;
        f.name = u"RENRAKU"_s;
        f.caption = u"連絡先の読み込み"_s;
        f.width = 10800;
        f.height = 7680;
        f.dialog = true;
        const FontDef plain{kPGothic, 10.5};
        // The header row, the list and the two entry labels share this font, so the full-width
        // spaces in Label2's column titles use the same glyph widths as the rows beneath them.
        const FontDef rows{kGothic, 10.5};
        // Controls that name Frame1 as parent take positions inside it, so Label3 at top 300 sits
        // 4440 from the form's top. The frame ends at 4140 + 2700 = 6840, so Label9 at 6900 and
        // the buttons at 7140, ending at 7560, fall below it and within the form's 7680 height.
        f.controls = {
            // the file and what its contacts would do
            {u"Label1"_s, Kind::Label, {}, 120, 120, 10560, 255, plain},
            {u"Label2"_s, Kind::Label, u"　　種類　　氏名　　　　　　　ふりがな　　　　　　　〒番号　　住所"_s, 120, 420,
             10560, 255, rows},
            {u"List1"_s, Kind::ListBox, {}, 120, 660, 10560, 3360, rows},
            // the contact selected: the entry it makes, and the book's entry an
            // update changes, side by side
            {u"Frame1"_s, Kind::Frame, u"選んだ連絡先"_s, 120, 4140, 10560, 2700, plain},
            {u"Label3"_s, Kind::Label, u"住所録の今の内容"_s, 240, 300, 4800, 255, plain, NoRole, u"Frame1"_s},
            {u"Label4"_s, Kind::Label, {}, 240, 540, 4800, 1560, rows, NoRole, u"Frame1"_s},
            {u"Label5"_s, Kind::Label, u"読み込むと"_s, 5280, 300, 5160, 255, plain, NoRole, u"Frame1"_s},
            {u"Label6"_s, Kind::Label, {}, 5280, 540, 5160, 1560, rows, NoRole, u"Frame1"_s},
            {u"Label7"_s, Kind::Label, u"住所"_s, 240, 2160, 600, 255, plain, NoRole, u"Frame1"_s},
            {u"Combo1"_s, Kind::Combo, {}, 840, 2100, 4200, 330, plain, NoRole, u"Frame1"_s},
            {u"Label8"_s, Kind::Label, u"ふりがな"_s, 5280, 2160, 840, 255, plain, NoRole, u"Frame1"_s},
            {u"Text1"_s, Kind::TextBox, {}, 6120, 2100, 4320, 330, plain, NoRole, u"Frame1"_s},
            {u"Label9"_s, Kind::Label, {}, 240, 6900, 10440, 255, plain},
            {u"Check1"_s, Kind::CheckBox, u"追加する人を「年賀状を出す」にする"_s, 120, 7200, 4800, 330, plain},
            {u"Command1"_s, Kind::Button, u"OK"_s, 7920, 7140, 1320, 420, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"キャンセル"_s, 9360, 7140, 1320, 420, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

const FormDef &contactExport()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"RENRAKUOUT"_s;
        f.caption = u"連絡先の書き出し"_s;
        f.width = 5400;
        f.height = 1800;
        f.dialog = true;
        const FontDef plain{kPGothic, 10.5};
        f.controls = {
            {u"Label1"_s, Kind::Label, u"スマートフォンに読み込める vCard ファイルに書き出します。"_s, 120, 120, 5160,
             255, plain},
            {u"Label2"_s, Kind::Label, u"書き出すリスト"_s, 120, 600, 1440, 255, plain},
            {u"Combo1"_s, Kind::Combo, {}, 1560, 540, 3720, 330, plain},
            {u"Command1"_s, Kind::Button, u"書き出す..."_s, 2520, 1200, 1320, 420, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"キャンセル"_s, 3960, 1200, 1320, 420, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
