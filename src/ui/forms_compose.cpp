/*
 * Holds the table of the postcard preview window: the card drawn from shapes, lines and labels on
 * the left, and the command groups on the right. preview() builds it once, on its first call, into
 * a function-local static. The medium and label-position submenus are made at that moment from
 * media::media(). Controls are pushed back to front, because a widget created later sits above its
 * earlier siblings, so the card's outline lies under the digits and columns drawn on it.
 */
#include "forms_compose.h"

#include "media/medium.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
// the media the cards print on, one checkable item each, in the table's order
std::vector<MenuDef> mediumItems()
{
    // Item i is named YOUSHI(i) after the medium's place in media::media(), so the index in the
    // name leads back to the medium. Each item is a checkable plain entry captioned with the
    // medium's own caption.
    std::vector<MenuDef> items;
    for (size_t i = 0; i < media::media().size(); ++i)
        items.push_back({u"YOUSHI(%1)"_s.arg(i), media::media()[i].caption, {}, true});
    return items;
}
// the first label of a sheet, one checkable item for each place of the
// largest sheet; a smaller sheet hides the rest
std::vector<MenuDef> labelItems()
{
    // most starts at 1, so the submenu keeps its first item even when no medium has labels. With a
    // largest sheet of 12 labels, the loop makes LABELNO(0) to LABELNO(11), captioned from the
    // top-left first label up to the twelfth.
    int most = 1;
    for (const media::Medium &m : media::media())
        most = std::max(most, m.labels.count());
    std::vector<MenuDef> items;
    for (int i = 0; i < most; ++i)
        items.push_back({u"LABELNO(%1)"_s.arg(i), i == 0 ? u"1 枚目（左上）から"_s : u"%1 枚目から"_s.arg(i + 1), {}, true});
    return items;
}
} // namespace

namespace {
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");
} // namespace

const FormDef &preview()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"Form2"_s;
        f.caption = {};
        f.width = 9480;
        f.height = 6435;
        auto &c = f.controls;

        // the card picture, back to front
        c.push_back({u"Shape1"_s, Kind::Shape, {}, 240, 120, 4095, 6135});
        // Line1 runs down the card's right edge (240 + 4095 = 4335) and Line2 along its bottom. A
        // zero width or height still gets a box of one pixel, and with neither size negative the
        // line is drawn from the box's top-left corner.
        c.push_back({u"Line1"_s, Kind::Line, {}, 4335, 140, 0, 6280 - 140});
        c.push_back({u"Line2"_s, Kind::Line, {}, 260, 6260, 4340 - 260, 0});
        c.push_back({u"Label31"_s, Kind::Label, u"郵　便　は　が　き"_s, 2010, 280, 1800, 180,
                     {kMincho, 6.75}, NoRole, {}, true, true, true});
        c.push_back({u"Image1"_s, Kind::Picture, {}, 525, 360, 880, 1000});
        c.push_back({u"Image2"_s, Kind::Picture, {}, 600, 1440, 750, 975});
        c.push_back({u"Image3"_s, Kind::Picture, {}, 420, 5700, 3720, 405});
        // Seven boxes for the recipient's code, with uneven gaps (285, 280, 300, 275…). The digit
        // labels below sit 10 to 20 twips inside them, for example 2070 against 2055, so moving a
        // box means moving its digit too.
        const int boxLefts[] = {2055, 2340, 2620, 2920, 3195, 3470, 3740};
        for (int k = 0; k < 7; ++k)
            c.push_back({u"Shape5(%1)"_s.arg(k), Kind::Shape, {}, boxLefts[k], 600, 255, 345});
        // Shared by the sender's boxes and the sender's digit labels, which take the same place
        // and size, so a change here moves both.
        const int senderBoxLefts[] = {420, 580, 745, 950, 1110, 1280, 1440};
        for (int k = 0; k < 7; ++k)
            c.push_back({u"Shape6(%1)"_s.arg(k), Kind::Shape, {}, senderBoxLefts[k], 5360, 180, 255});

        // the recipient's postal code
        const char16_t *boxes[] = {u"Label3", u"Label4", u"Label5", u"Label6", u"Label7", u"Label32", u"Label33"};
        const int digitLefts[] = {2070, 2350, 2640, 2940, 3210, 3480, 3750};
        for (int k = 0; k < 7; ++k)
            c.push_back({QString::fromUtf16(boxes[k]), Kind::Label, {}, digitLefts[k], 650, 240, 285,
                         {kPGothic, 11.25}});
        // the recipient's columns
        c.push_back({u"Label1"_s, Kind::Label, {}, 3700, 1300, 300, 4335, {kMincho, 14.25, true}});
        c.push_back({u"Label8"_s, Kind::Label, {}, 3400, 1300, 300, 4335, {kMincho, 14.25, true}});
        c.push_back({u"Label9"_s, Kind::Label, {}, 3100, 1300, 300, 4335, {kMincho, 14.25, true}});
        c.push_back({u"Label2"_s, Kind::Label, {}, 2310, 1080, 615, 4455, {kMincho, 27.75, true}});
        c.push_back({u"Label30"_s, Kind::Label, {}, 1770, 1080, 615, 4455, {kMincho, 27.75, true}});
        // the sender
        c.push_back({u"Label11"_s, Kind::Label, {}, 1370, 2640, 255, 2775, {kMincho, 9}});
        c.push_back({u"Label12"_s, Kind::Label, {}, 1185, 2640, 255, 2775, {kMincho, 9}});
        c.push_back({u"Label24"_s, Kind::Label, {}, 1000, 2640, 255, 2775, {kMincho, 9}});
        c.push_back({u"Label13"_s, Kind::Label, {}, 645, 3120, 375, 2100, {kMincho, 15}});
        c.push_back({u"Label29"_s, Kind::Label, {}, 360, 3120, 375, 2100, {kMincho, 15}});
        // the sender's digits sit centred in their boxes
        const char16_t *senderBoxes[] = {u"Label14", u"Label15", u"Label16", u"Label17", u"Label18", u"Label19", u"Label28"};
        for (int k = 0; k < 7; ++k)
            c.push_back({QString::fromUtf16(senderBoxes[k]), Kind::Label, {}, senderBoxLefts[k], 5360, 180, 255,
                         {kPGothic, 8}});
        c.push_back({u"Label26"_s, Kind::Label, {}, 240, 2445, 1695, 255, {kPGothic, 9.75}});

        // the list group
        c.push_back({u"Shape2"_s, Kind::Shape, {}, 4560, 240, 4695, 1095});
        // The heading's top is at 165 and it is 180 tall, while the outline's top is at 240, so
        // the heading straddles that line. The Label27 headings do the same against Shape3 and
        // Shape4.
        c.push_back({u"Label25"_s, Kind::Label, {}, 4800, 165, 4200, 180, {kPGothic, 9, true}, NoRole, {}, true, true, true});
        c.push_back({u"Label20"_s, Kind::Label, u"0"_s, 5640, 480, 735, 255});
        c.push_back({u"Label21"_s, Kind::Label, u"名中"_s, 6400, 480, 420, 255});
        c.push_back({u"Label22"_s, Kind::Label, u"0"_s, 6840, 480, 375, 255});
        c.push_back({u"Label23"_s, Kind::Label, u"番目"_s, 7240, 480, 420, 255});
        c.push_back({u"Command1"_s, Kind::Button, u"次のデータ"_s, 4800, 840, 1095, 375});
        c.push_back({u"Command2"_s, Kind::Button, u"前のデータ"_s, 6000, 840, 1095, 375});
        c.push_back({u"Command7"_s, Kind::Button, u"ダイレクト宛名選択"_s, 7320, 840, 1695, 375});

        // the addressee group
        c.push_back({u"Shape3"_s, Kind::Shape, {}, 4560, 1560, 4695, 1695});
        c.push_back({u"Label27(0)"_s, Kind::Label, u"宛名の印刷"_s, 4800, 1485, 900, 180, {kPGothic, 9, true}, NoRole, {}, true, true, true});
        c.push_back({u"Frame1"_s, Kind::Frame, u"宛　先"_s, 4800, 1800, 1815, 855});
        c.push_back({u"Option3"_s, Kind::Option, u"個人宛て"_s, 120, 240, 1575, 240, {}, NoRole, u"Frame1"_s});
        c.push_back({u"Option4"_s, Kind::Option, u"会社宛て"_s, 120, 480, 1575, 240, {}, NoRole, u"Frame1"_s});
        c.push_back({u"Label10"_s, Kind::Label, u"フォントの選択"_s, 6960, 1920, 2055, 180, {}, NoRole, {}, true, true, true});
        c.push_back({u"Combo1"_s, Kind::Combo, {}, 6960, 2160, 2055, 300});
        c.push_back({u"Command8"_s, Kind::Button, u"敬称選択"_s, 4800, 2760, 1095, 375});
        c.push_back({u"Command9"_s, Kind::Button, u"宛名連名"_s, 6000, 2760, 1095, 375});
        c.push_back({u"Command11"_s, Kind::Button, u"宛名データの編集"_s, 7320, 2760, 1695, 375});

        // the sender group
        c.push_back({u"Shape4"_s, Kind::Shape, {}, 4560, 3480, 4695, 1455});
        c.push_back({u"Label27(1)"_s, Kind::Label, u"差出人の印刷"_s, 4800, 3405, 1080, 180, {kPGothic, 9, true}, NoRole, {}, true, true, true});
        c.push_back({u"Command5"_s, Kind::Button, u"差出人を表示する"_s, 4800, 3840, 1815, 375});
        c.push_back({u"Command6"_s, Kind::Button, u"差出人を表示しない"_s, 4800, 4320, 1815, 375, {}, NoRole, {}, true, false});
        c.push_back({u"Frame2"_s, Kind::Frame, u"郵便番号の位置"_s, 6840, 3720, 2175, 855});
        c.push_back({u"Option1"_s, Kind::Option, u"通　常"_s, 120, 240, 1935, 240, {}, NoRole, u"Frame2"_s});
        c.push_back({u"Option2"_s, Kind::Option, u"官製年賀はがき対応"_s, 120, 480, 1935, 240, {}, NoRole, u"Frame2"_s});

        // the four large buttons
        c.push_back({u"Command3"_s, Kind::Button, u"はがき印刷実行"_s, 5040, 5160, 1935, 495});
        c.push_back({u"Command10"_s, Kind::Button, u"印刷位置調整"_s, 7200, 5160, 1935, 495});
        c.push_back({u"Command12"_s, Kind::Button, u"連続はがき印刷"_s, 5040, 5760, 1935, 495});
        // Only Command4 has a role, so Esc clicks it. With no default button here, Enter reaches a
        // command button only while it has focus.
        c.push_back({u"Command4"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 7200, 5760, 1935, 495, {}, CancelButton});

        // Each menu and item name must be unique among the window's own actions for bind. A
        // submenu's QMenu is also a widget carrying its name, so a name here must not repeat a
        // control's, or uniqueControl finds two. The "-" entries become separator actions with no
        // text.
        f.menus = {
            {u"OPT"_s, u"オプション(&O)"_s, {
                {u"DIRECT"_s, u"ダイレクト宛名選択(&D)..."_s},
                {u"SEN1"_s, u"-"_s},
                {u"PRNTCHOU"_s, u"印刷位置調整(&P)..."_s},
                {u"YOUSHI"_s, u"用紙(&M)"_s, mediumItems()},
                {u"LABELSTART"_s, u"ラベルの開始位置(&L)"_s, labelItems()},
                {u"KEISENTAKU"_s, u"敬称(&K)..."_s},
                {u"ATEREN"_s, u"宛名連名(&R)..."_s},
                {u"ATENASAKI"_s, u"宛先【個人 or 会社】(&A)"_s, {
                    {u"KOJINKAISHA(0)"_s, u"個人宛て"_s, {}, true},
                    {u"KOJINKAISHA(1)"_s, u"会社宛て"_s, {}, true},
                }},
                {u"ATEDAT"_s, u"宛名データの編集(&E)..."_s},
                {u"SEN2"_s, u"-"_s},
                {u"RENHGKPRNT"_s, u"連続はがき印刷(&H)..."_s},
                {u"PDFSAVE"_s, u"PDFファイルに保存(&F)..."_s},
            }},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
