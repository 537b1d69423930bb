/*
 * Gathers the application's forms. It defines the main menu window with its menu bar and the
 * version window, and lists every form of the user interface, from this and the other form files,
 * in one vector. Each form function builds its FormDef once and returns a reference to it, and
 * allForms collects the addresses of those objects.
 */
#include "forms.h"
#include "forms_browse.h"
#include "forms_compose.h"
#include "forms_contacts.h"
#include "forms_csv.h"
#include "forms_dialogs.h"
#include "forms_entry.h"
#include "forms_listprint.h"
#include "forms_postal.h"
#include "forms_print.h"
#include "forms_record.h"

#include "version.h"

using namespace Qt::StringLiterals;

namespace portome::ui::forms {

namespace {
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
}

const FormDef &mainMenu()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = QStringLiteral("MN");
        f.caption = QStringLiteral("ぽるとめ - メインメニュー");
        f.width = 4695;
        f.height = 3015;
        f.minimizeButton = true;
        // Picture1 is a strip along the bottom that spans the full 4695 width; its top of 2640
        // plus its height of 375 gives the form's 3015. Label2's position is relative to the
        // strip.
        f.controls = {
            {u"Command1"_s, Kind::Button, u"全リスト"_s, 120, 120, 2295, 615},
            {u"Command2"_s, Kind::Button, u"年賀状を出すリスト"_s, 120, 720, 2295, 615},
            {u"Command3"_s, Kind::Button, u"お中元・お歳暮リスト"_s, 120, 1320, 2295, 615},
            {u"Command4"_s, Kind::Button, u"ユーザー設定リスト"_s, 120, 1920, 2295, 615},
            {u"Command5"_s, Kind::Button, u"新規住所登録"_s, 2400, 120, 2175, 855},
            {u"Command6"_s, Kind::Button, u"はがき印刷メニュー"_s, 2400, 960, 2175, 855},
            {u"Command7"_s, Kind::Button, u"ぽるとめ終了"_s, 2400, 1800, 2175, 735, {}, CancelButton},
            {u"Picture1"_s, Kind::Panel, {}, 0, 2640, 4695, 375},
            {u"Label2"_s, Kind::Label, {}, 240, 40, 4455, 255, {kPGothic, 11.25}, NoRole, u"Picture1"_s},
        };
        // Each menu entry holds a name and a caption with an ampersand access key, and may hold
        // child items; VINF has no children.
        f.menus = {
            {u"INPRT"_s, u"インポート(&I)"_s,
             {{u"INPRTCSV"_s, u"CSVファイルの読み込み(&C)..."_s},
              {u"RENRAKUIN"_s, u"連絡先の読み込み(&V)…"_s},
              {u"RENRAKUEXP"_s, u"連絡先の書き出し(&E)…"_s},
              {u"SEN1"_s, u"-"_s},
              // the main menu's narrow bar holds no fifth menu: the postal data
              // comes in here, and the book is checked against it
              {u"YUBINREAD"_s, u"郵便番号データの読み込み(&P)..."_s},
              {u"YUBINCHECK"_s, u"住所録の郵便番号の確認(&K)..."_s}}},
            {u"KIROKU"_s, u"記録(&R)"_s, {{u"NENGAKIROKU"_s, u"年賀状の記録(&R)..."_s}}},
            {u"VINF"_s, u"バージョン情報(&A)"_s},
        };
        return f;
    }();
    return def;
}

const FormDef &about()
{
    static const FormDef def = [] {
        FormDef f;
        f.name = QStringLiteral("ABOUT");
        f.caption = QStringLiteral("バージョン情報");
        f.width = 4725;
        f.height = 3330;
        // The version text is appended from kVersion through QLatin1StringView, so kVersion must
        // be a Latin-1 character string. OK carries two roles joined with a bitwise OR, so the
        // roles combine as flags.
        f.controls = {
            {u"Picture1"_s, Kind::Picture, {}, 360, 120, 480, 480},
            {u"Label1"_s, Kind::Label, u"ぽるとめ　Version "_s + QLatin1StringView(kVersion), 960, 240, 3495, 375, {kPGothic, 14.25, true}},
            {u"Command1"_s, Kind::Button, u"OK"_s, 1800, 2640, 1095, 495, {}, DefaultButton | CancelButton},
        };
        return f;
    }();
    return def;
}

const std::vector<const FormDef *> &allForms()
{
    // Each call here builds its form if it has not been built yet, so the first call of allForms
    // builds every form. The pointers stay valid because they point at function-local statics,
    // which live until the program ends. The list holds 26 forms, with the main menu first.
    static const std::vector<const FormDef *> all = {
        &mainMenu(),        &about(),           &kensaku(),         &useBotan(),        &preview(),
        &exchangeDialog(),  &importHelp(),      &honorificDialog(), &jointNameDialog(), &printPosition(),
        &addresseeEditor(), &directSelection(), &senderEditor(),    &dat(),             &datHelp(),
        &useCheck(),        &useHelp(),         &postalChoice(),    &listPreview(),     &printMenu(),
        &printProgress(),   &printRange(),      &cardRecord(),      &contactReview(),   &contactExport(),   &postalCheck(),
    };
    return all;
}

} // namespace portome::ui::forms
