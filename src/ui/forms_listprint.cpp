/*
 * Builds the list printing preview once, on the first call. A panel holds the page picture with
 * its own scroll bars, and a frame holds the page count and the paging buttons. The right side
 * chooses all pages or a page range before printing.
 */
#include "forms_listprint.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

const FormDef &listPreview()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = u"PRNTPV"_s;
        f.caption = {}; // set by the opener: the list's title
        f.width = 9360;
        f.height = 6600;
        // The children name their enclosing control through these two strings, so renaming
        // Picture1 or Frame1 means changing only these.
        const QString picture = u"Picture1"_s;
        const QString frame = u"Frame1"_s;
        // The scroll bars lie inside the panel's 5020 by 6375: VScroll1 is at 4717 and HScroll1 at
        // 6056. The 375 square Picture2 fills the corner where the two bars meet. The frame's
        // labels read 全 [Label4] ページ中 [Label5] ページ目, each starting where the one before it ends
        // (840 + 480 = 1320). Each page number box has a 255 square VScroll right beside it.
        f.controls = {
            {picture, Kind::Panel, {}, 120, 120, 5020, 6375},
            {u"HScroll1"_s, Kind::HScroll, {}, 0, 6056, 4721, 255, {}, NoRole, picture, false},
            {u"VScroll1"_s, Kind::VScroll, {}, 4717, 0, 255, 6075, {}, NoRole, picture, false},
            {u"Picture2"_s, Kind::Picture, {}, 4709, 6056, 375, 375, {}, NoRole, picture, false},
            {frame, Kind::Frame, u"印刷プレビュー"_s, 5280, 360, 3975, 1455},
            {u"Label1"_s, Kind::Label, u"全"_s, 600, 360, 240, 255, {}, NoRole, frame, true, true, true},
            {u"Label4"_s, Kind::Label, {}, 840, 360, 480, 255, {}, NoRole, frame, true, true, true},
            {u"Label2"_s, Kind::Label, u"ページ中"_s, 1320, 360, 720, 255, {}, NoRole, frame, true, true, true},
            {u"Label5"_s, Kind::Label, {}, 2040, 360, 480, 255, {}, NoRole, frame, true, true, true},
            {u"Label3"_s, Kind::Label, u"ページ目"_s, 2520, 360, 720, 255, {}, NoRole, frame, true, true, true},
            {u"Command5"_s, Kind::Button, u"次のページ"_s, 240, 720, 1095, 495, {}, NoRole, frame},
            {u"Command6"_s, Kind::Button, u"前のページ"_s, 1440, 720, 1095, 495, {}, NoRole, frame},
            {u"Command3"_s, Kind::Button, u"拡 大"_s, 2640, 720, 1095, 495, {}, NoRole, frame},
            {u"Option1"_s, Kind::Option, u"全印刷"_s, 6000, 2520, 1455, 255},
            {u"Option2"_s, Kind::Option, u"ページ指定印刷"_s, 6000, 3360, 2175, 255},
            {u"Label6"_s, Kind::Label, u"印刷開始ページ"_s, 6360, 3880, 1260, 180, {}, NoRole, {}, true, true, true},
            {u"Text1"_s, Kind::TextBox, {}, 7680, 3840, 375, 270},
            {u"VScroll2"_s, Kind::VScroll, {}, 8040, 3840, 255, 255},
            {u"Label7"_s, Kind::Label, u"印刷終了ページ"_s, 6360, 4240, 1260, 180, {}, NoRole, {}, true, true, true},
            {u"Text2"_s, Kind::TextBox, {}, 7680, 4200, 375, 270},
            {u"VScroll3"_s, Kind::VScroll, {}, 8040, 4200, 255, 255},
            {u"Command1"_s, Kind::Button, u"印刷実行"_s, 5880, 5640, 1455, 615, {}, DefaultButton},
            {u"Command2"_s, Kind::Button, u"ｷｬﾝｾﾙ"_s, 7560, 5640, 1455, 615, {}, CancelButton},
        };
        return f;
    }();
    return def;
}

} // namespace portome::ui::forms
