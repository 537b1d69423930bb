/*
 * Builds the print menu window and turns each of its list buttons into a postcard preview. The
 * constructor binds the form's controls, captions the three user-column buttons, fills the medium
 * box and connects every list button to printList. printList writes the chosen list into a work
 * file and the shared working list, marks where the list came from, drops mourning households from
 * the New Year list, then opens the preview above the menu and only hides the menu. Closing the
 * menu brings the main menu back at the menu's place. openPrintMenu and returnToPrintMenu reuse
 * the menu they are given or make a new one.
 */
#include "compose/printmenu.h"

#include "record/keeper.h"
#include "record/recordlist.h"
#include "record/season.h"

#include <QDate>

#include "browse/listlogic.h"
#include "compose/preview.h"
#include "compose/printing.h"
#include "ui/appcontext.h"
#include "ui/forms_print.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {
// Paired by index with kUserLists: Command4 prints User1, Command5 User2, Command6 User3.
const char16_t *const kUserButtons[] = {u"Command4", u"Command5", u"Command6"};
const ListKind kUserLists[] = {ListKind::User1, ListKind::User2, ListKind::User3};
} // namespace

void PrintMenu::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Combo1, u"Combo1"_s);
    // Bound by index, so userLists[i] lines up with kUserLists[i] and settings.checkNames[i].
    for (size_t i = 0; i < 3; ++i)
        w.bind(userLists[i], QString::fromUtf16(kUserButtons[i]));
}

PrintMenu::PrintMenu(AppContext &ctx) : ui::FormWindow(ui::forms::printMenu()), ctx_(ctx)
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the menu does not end the program even while the main menu is hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ui::programIcon());

    // a user column still bearing its default name is not in use
    for (int i = 0; i < 3; ++i) {
        auto *b = ui_.userLists[size_t(i)];
        // A single '&' would be read as a mnemonic marker, so it is doubled: a name "A&B" shows as
        // "A&B".
        b->setText(chooserButtonCaption(ctx_.settings.checkNames[size_t(i)]).replace(u'&', u"&&"_s));
        b->setEnabled(ctx_.settings.checkColumnInUse(i));
    }

    // the medium, as the preview's 用紙 also chooses it
    for (const media::Medium &m : media::media())
        ui_.Combo1->addItem(m.caption, m.id);
    // findData gives -1 when the current medium's id is not listed; std::max then falls back to
    // the first item.
    ui_.Combo1->setCurrentIndex(std::max(0, ui_.Combo1->findData(ctx_.medium().id)));
    // activated fires only on a choice by the user, so the setCurrentIndex above does not save
    // anything. The medium changes and the current first label is kept.
    connect(ui_.Combo1, &QComboBox::activated, this, [this](int index) {
        chooseMedium(ctx_, this, ui_.Combo1->itemData(index).toString(), ctx_.media.firstLabel);
    });

    connect(ui_.Command2, &QPushButton::clicked, this, [this] {
        // Only the whole address book goes to the Whole work file; every other list uses the Other
        // one.
        printList(ListKind::All, WorkFile::Whole, u"全リスト"_s, u"登録している全リスト"_s);
    });
    connect(ui_.Command1, &QPushButton::clicked, this, [this] {
        printList(ListKind::NewYear, WorkFile::Other, u"年賀状リスト"_s, u"年賀状を出すリスト"_s);
    });
    for (int i = 0; i < 3; ++i) {
        connect(ui_.userLists[size_t(i)], &QPushButton::clicked, this, [this, i] {
            const QString name = ctx_.settings.checkNames[size_t(i)];
            // A user list's column name is both the preview's title and its label.
            printList(kUserLists[i], WorkFile::Other, name, name);
        });
    }
    // The close leads to closeEvent, which shows the main menu again.
    connect(ui_.Command3, &QPushButton::clicked, this, &QWidget::close);
}

void PrintMenu::setOpeningCaptions()
{
    ui_.Command3->setText(u"キャンセル"_s);
    for (int i = 0; i < 3; ++i)
        ui_.userLists[size_t(i)]
            ->setText(chooserButtonCaption(ctx_.settings.checkNames[size_t(i)]).replace(u'&', u"&&"_s));
}

void PrintMenu::printList(ListKind kind, WorkFile file, const QString &title, const QString &listLabel)
{
    ui::WaitCursor wait;
    WorkingList &list = ctx_.workingList;
    // A returned cause means the work file could not be written.
    if (const auto failed = buildWorkingList(ctx_.dir, ctx_.book, kind, file, list)) {
        // The box names the work file that was being written, as a native path.
        const char *name = file == WorkFile::Whole ? kWorkFile1 : kWorkFile2;
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"作業ファイル %1 を作れませんでした。\n原因：%2"_s.arg(
                                 QDir::toNativeSeparators(ctx_.dir.file(QString::fromLatin1(name))), *failed));
        // Cleared so that no half-built list stays in the working list.
        list.clear();
        return;
    }
    // offerToRecordSent reads this origin later, for example to ask nothing about a CSV import.
    list.origin = ListOrigin::PrintMenu;
    list.title = title;
    // no New Year's card to a household in mourning this season
    if (kind == ListKind::NewYear && ctx_.records) {
        const int season = record::seasonOf(QDate::currentDate());
        // leaveOutMourning returns how many were removed; the box appears only when that count is
        // not zero.
        if (const int left = record::leaveOutMourning(list, ctx_.records->record(), season))
            ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                                 u"%1年の記録で喪中の %2 名は、年賀状リストから除きました。"_s.arg(season).arg(left));
    }
    const ui::WindowPlace at = ui::previewPlaceAbove(ui::placeOf(this));
    ctx_.nav->openPreview(u"はがき印刷（"_s + title + u"）"_s, listLabel, at.top, at.left);
    // Hidden, not closed: a close would run closeEvent and bring the main menu back while the
    // preview is open.
    hide();
}

void PrintMenu::closeEvent(QCloseEvent *e)
{
    ui::FormWindow::closeEvent(e);
    // While the program is ending the main menu is not shown again; otherwise it takes the place
    // the print menu had.
    if (!ctx_.ending && ctx_.mainMenu)
        ui::showWindowAt(ctx_.mainMenu, ui::windowTop(this), ui::windowLeft(this));
}

PrintMenu *openPrintMenu(AppContext &ctx, PrintMenu *menu)
{
    if (!menu)
        menu = new PrintMenu(ctx);
    // Resets a caption left by offerMainMenu: Command3 reads "キャンセル" again.
    menu->setOpeningCaptions();
    // Moved to the main menu's place first, then kept on screen by placeOnScreen.
    if (ctx.mainMenu)
        ui::moveWindowTwips(menu, ui::windowTop(ctx.mainMenu), ui::windowLeft(ctx.mainMenu));
    ui::placeOnScreen(menu);
    menu->show();
    // Hidden only after the menu shows, so there is a window on screen between the two steps.
    if (ctx.mainMenu)
        ctx.mainMenu->hide();
    return menu;
}

void PrintMenu::offerMainMenu()
{
    ui_.Command3->setText(u"メインメニュー"_s);
}

PrintMenu *returnToPrintMenu(AppContext &ctx, PrintMenu *menu, double top, double left)
{
    if (!menu)
        menu = new PrintMenu(ctx);
    // Unlike openPrintMenu, the user-list captions are not redone and the main menu is not hidden.
    menu->offerMainMenu();
    ui::moveWindowTwips(menu, top, left);
    ui::placeOnScreen(menu);
    menu->show();
    return menu;
}


} // namespace portome
