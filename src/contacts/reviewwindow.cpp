/*
 * Holds the contact review window and the two menu actions around it. importContacts reads the
 * chosen file, warns about damaged contacts and opens the window. The window judges every contact
 * against the book once, at construction, and keeps the resulting items as its state; list rows
 * mirror those items by index. Picking an address or typing a reading re-judges only the selected
 * item and repaints its row. OK hands the merge of the checked items to the context in one call.
 * exportContacts builds a small window that writes one list of the book as vCards.
 */
#include "contacts/reviewwindow.h"

#include "browse/listlogic.h"
#include "contacts/readcontacts.h"
#include "contacts/vcardwriter.h"
#include "core/safesave.h"
#include "core/textcells.h"
#include "ui/appcontext.h"
#include "ui/forms_contacts.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/navigator.h"
#include "ui/rulebinding.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::contacts {

namespace {

// Both Google CSV variants show one name. Unknown gives empty text, but importContacts stops on
// Unknown before any review window is built.
QString formatName(ContactFormat format)
{
    switch (format) {
    case ContactFormat::VCard21:
        return u"vCard 2.1"_s;
    case ContactFormat::VCard30:
        return u"vCard 3.0"_s;
    case ContactFormat::VCard40:
        return u"vCard 4.0"_s;
    case ContactFormat::GoogleCsv:
    case ContactFormat::GoogleCsvOld:
        return u"Google 連絡先の CSV"_s;
    case ContactFormat::OutlookCsv:
        return u"Outlook の CSV"_s;
    case ContactFormat::Unknown:
        break;
    }
    return {};
}

// Other, and any value the switch does not list, reads その他.
QString placeName(Place place)
{
    switch (place) {
    case Place::Home:
        return u"自宅"_s;
    case Place::Work:
        return u"勤務先"_s;
    case Place::Other:
        break;
    }
    return u"その他"_s;
}

// An entry as the detail panel shows it
QString entryText(const AddressRecord &e)
{
    // Six lines: the name with its reading in full-width brackets, 〒 even without a code so the
    // lines keep their places, the three address lines each indented by a full-width space, then
    // TEL and FAX.
    QStringList lines;
    lines << e.name() + (e.reading().isEmpty() ? QString() : u"（%1）"_s.arg(e.reading()));
    lines << (e.postalCode().isEmpty() ? u"〒"_s : u"〒"_s + e.postalCode());
    for (const QString &l : {e.addressLine1(), e.addressLine2(), e.addressLine3()})
        lines << u"　"_s + l.trimmed();
    lines << u"TEL %1　FAX %2"_s.arg(e.tel(), e.fax());
    return lines.join(u'\n');
}

} // namespace

// Each pointer is looked up in the form by its control name, so these names have to match the ones
// in ui::forms::contactReview.
void ContactReviewWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Check1, u"Check1"_s);
    w.bind(Combo1, u"Combo1"_s);
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(Label6, u"Label6"_s);
    w.bind(Label9, u"Label9"_s);
    w.bind(List1, u"List1"_s);
    w.bind(Text1, u"Text1"_s);
}

ContactReviewWindow::ContactReviewWindow(AppContext &ctx, const QString &file, const ReadContacts &read)
    : ui::FormWindow(ui::forms::contactReview()), ctx_(ctx), file_(file), format_(read.format)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    {
        // The wait cursor is scoped so it goes back as soon as the review is built.
        ui::WaitCursor wait;
        items_ = reviewContacts(read.contacts, ctx_.book);
    }
    ui_.List1->setUniformItemSizes(true);
    // the entries' texts stand at the top of their panels, line under line
    ui_.Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    filling_ = true;
    for (size_t i = 0; i < items_.size(); ++i) {
        auto *row = new QListWidgetItem(rowText(items_[i]), ui_.List1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(items_[i].checked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
    // The New Year box starts checked, so new entries get the mark unless the user clears it.
    ui_.Check1->setChecked(true);
    entry::bindRule(ui_.Text1, entry::RuleKind::Reading, ctx_);

    connect(ui_.List1, &QListWidget::currentRowChanged, this, &ContactReviewWindow::showSelected);
    connect(ui_.List1, &QListWidget::itemChanged, this, [this](QListWidgetItem *row) {
        // refreshRow calls setText before setCheckState, and setText alone emits itemChanged.
        // Without this guard, the row's old check state would be copied over the default that
        // judge just set.
        if (filling_)
            return;
        items_[size_t(ui_.List1->row(row))].checked = row->checkState() == Qt::Checked;
        updateCounts();
    });
    // activated fires only on a user's choice, so the clear, addItem and setCurrentIndex calls in
    // showSelected do not re-judge the item.
    connect(ui_.Combo1, &QComboBox::activated, this, &ContactReviewWindow::addressChosen);
    connect(ui_.Text1, &QLineEdit::editingFinished, this, &ContactReviewWindow::readingTyped);
    connect(ui_.Command1, &QPushButton::clicked, this, &ContactReviewWindow::merge);
    // Cancel only closes; the book is touched only from merge.
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
    updateCounts();
    // Selecting row 0 reaches showSelected through currentRowChanged; with no rows it is called
    // directly to clear the panels.
    if (!items_.empty())
        ui_.List1->setCurrentRow(0);
    else
        showSelected();
}

QString ContactReviewWindow::rowText(const ReviewItem &item) const
{
    const AddressRecord &e = item.slot > 0 ? item.merged : item.made.entry;
    // Fixed cell widths of 4, 9, 11 and 5 keep the columns aligned. A matched item shows the
    // merged entry, that is, the book's entry as it would become.
    return inCells(kindText(item.kind), 4) + inCells(e.name(), 9) + inCells(e.reading(), 11)
        + inCells(e.postalCode(), 5) + e.addressLine1().trimmed() + e.addressLine2().trimmed()
        + e.addressLine3().trimmed();
}

void ContactReviewWindow::refreshRow(int row)
{
    const ReviewItem &item = items_[size_t(row)];
    // Guarded because both setText and setCheckState emit itemChanged. Counts are refreshed
    // afterwards since the item's kind may have changed.
    filling_ = true;
    QListWidgetItem *shown = ui_.List1->item(row);
    shown->setText(rowText(item));
    shown->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    updateCounts();
}

void ContactReviewWindow::updateCounts()
{
    // The array is indexed by the enum value, so it relies on the order Add, Same, Update, Check
    // mapping to 0 through 3.
    int kinds[4] = {0, 0, 0, 0}, checked = 0;
    for (const ReviewItem &item : items_) {
        ++kinds[int(item.kind)];
        checked += item.checked ? 1 : 0;
    }
    ui_.Label1->setText(u"%1（%2、%3 件）　追加 %4　同じ %5　更新 %6　要確認 %7　　チェックした %8 件を読み込みます"_s
                            .arg(QFileInfo(file_).fileName(), formatName(format_))
                            .arg(items_.size())
                            .arg(kinds[int(ReviewKind::Add)])
                            .arg(kinds[int(ReviewKind::Same)])
                            .arg(kinds[int(ReviewKind::Update)])
                            .arg(kinds[int(ReviewKind::Check)])
                            .arg(checked));
}

void ContactReviewWindow::showSelected()
{
    const int row = ui_.List1->currentRow();
    const bool any = row >= 0 && row < int(items_.size());
    // The combo is rebuilt for each selection. It is enabled only when the contact has more than
    // one address, since a single address offers no choice.
    ui_.Combo1->clear();
    ui_.Combo1->setEnabled(false);
    ui_.Text1->setEnabled(any);
    if (!any) {
        ui_.Label4->clear();
        ui_.Label6->clear();
        ui_.Label9->clear();
        return;
    }
    const ReviewItem &item = items_[size_t(row)];
    // The left panel shows the book's entry or a note that there is none; the right panel shows
    // what the merge would leave.
    ui_.Label4->setText(item.slot > 0 ? entryText(ctx_.book.at(item.slot)) : u"（住所録にはありません）"_s);
    ui_.Label6->setText(entryText(item.slot > 0 ? item.merged : item.made.entry));
    for (const PostalAddress &a : item.contact.addresses)
        ui_.Combo1->addItem(placeName(a.place) + u"："_s + addressText(a));
    // made.address is -1 for a contact without an address, which leaves the combo with no
    // selection.
    ui_.Combo1->setCurrentIndex(item.made.address);
    ui_.Combo1->setEnabled(item.contact.addresses.size() > 1);
    // readingTyped returns while filling_ is set, so text placed here by code is not taken as
    // typed.
    filling_ = true;
    ui_.Text1->setText(item.made.entry.reading());
    filling_ = false;
    // The reasons show only for 要確認. The hint to type a reading is added when the reading is what
    // is missing.
    ui_.Label9->setText(item.kind == ReviewKind::Check
                            ? u"要確認："_s + item.reasons.join(u"。"_s)
                                  + (item.made.hasReading() ? QString() : u"。ふりがなを入力すると読み込めます"_s)
                            : QString());
}

void ContactReviewWindow::addressChosen(int index)
{
    const int row = ui_.List1->currentRow();
    if (row < 0)
        return;
    // The combo index is the index into contact.addresses, because showSelected adds them in that
    // order. Passing the row as self limits the duplicate check to earlier contacts. judge also
    // resets checked to the kind's default.
    judge(items_[size_t(row)], index, ctx_.book, items_, size_t(row));
    refreshRow(row);
    showSelected();
}

void ContactReviewWindow::readingTyped()
{
    const int row = ui_.List1->currentRow();
    if (row < 0 || filling_)
        return;
    ReviewItem &item = items_[size_t(row)];
    const QString typed = ui_.Text1->text();
    // Leaving the box without a change returns here. Otherwise judge would run again and undo the
    // user's check mark for this row.
    if (typed == item.made.entry.reading())
        return;
    item.typedReading = typed;
    // The address chosen earlier is kept while the reading is re-judged.
    judge(item, item.made.address, ctx_.book, items_, size_t(row));
    refreshRow(row);
    showSelected();
}

void ContactReviewWindow::merge()
{
    // A reading typed without pressing Enter has not fired editingFinished, so it is judged here
    // before the merge is built.
    readingTyped(); // a reading still in its box counts
    const Merge m = mergeOf(items_, ctx_.book, ui_.Check1->isChecked());
    if (m.added.empty() && m.replaced.empty()) {
        ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                             u"読み込む連絡先がありません。\n追加または更新する連絡先にチェックを付けて下さい。"_s);
        return;
    }
    // When room is 0, only the updates go ahead. Otherwise, with room 3 and notAdded 2, five new
    // contacts were checked, the first 3 are added and 2 are not.
    if (m.notAdded > 0) {
        const int room = roomForEntries(ctx_.book);
        if (m.added.empty() && m.replaced.empty()) {
            ctx_.messages->alert(this, ui::Icon::Warning, ui::Buttons::Ok,
                                 u"住所録はすでに 1500 件で、新しい連絡先は追加できません。"_s);
            return;
        }
        const QString question =
            room == 0 ? u"住所録はすでに 1500 件で、新しい連絡先は追加できません。\n"
                        "チェックした新しい連絡先 %1 件は追加せず、更新 %2 件だけを行います。\n\nよろしいですか？"_s
                            .arg(m.notAdded)
                            .arg(m.replaced.size())
                      : u"住所録に登録できるのは 1500 件までで、あと %1 件しか入りません。\n"
                        "チェックした新しい連絡先 %2 件のうち、初めの %1 件だけを追加し、残りの %3 件は追加しません。\n\n"
                        "よろしいですか？"_s.arg(room)
                            .arg(room + m.notAdded)
                            .arg(m.notAdded);
        // Any answer but Yes returns with the window still open and nothing merged.
        if (ctx_.messages->alert(this, ui::Icon::Warning, ui::Buttons::YesNo, question) != ui::Answer::Yes)
            return;
    }
    std::optional<QString> failed;
    {
        ui::WaitCursor wait;
        // mergeEntries returns a cause text when saving failed. Per the message shown, the merged
        // entries stay in use until the program exits.
        failed = ctx_.mergeEntries(m.added, m.replaced);
    }
    if (failed) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイル %1 に保存できませんでした。\n原因：%2\n\n"
                             "読み込んだ内容はぽるとめを終了するまで使えます。終了するときに、もう一度保存を試みます。"_s.arg(
                                 QDir::toNativeSeparators(ctx_.dir.file(QString::fromLatin1(kBookFile))), *failed));
    } else {
        ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                             u"連絡先を読み込みました。追加 %1 件、更新 %2 件。"_s.arg(m.added.size()).arg(m.replaced.size()));
    }
    // The window closes after either message.
    close();
}

void importContacts(AppContext &ctx, QWidget &parent)
{
    const QString path = ctx.nav->chooseFile(
        parent, {FileQuestion::Mode::Open, u"連絡先の読み込み"_s,
                 u"連絡先ファイル (*.vcf *.vcard *.csv);;すべてのファイル (*)"_s, {}});
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    QString cause;
    // The read is capped at kMaxContactFileBytes. On failure the result is empty and cause holds
    // the reason shown to the user.
    const auto bytes = readWholeFile(path, &cause, kMaxContactFileBytes);
    if (!bytes) {
        ctx.messages->alert(&parent, ui::Icon::Error, ui::Buttons::Ok,
                            u"%1 を読み込めませんでした。\n原因：%2"_s.arg(shown, cause));
        return;
    }
    ReadContacts read;
    {
        ui::WaitCursor wait;
        read = readContacts(*bytes);
    }
    if (read.format == ContactFormat::Unknown) {
        ctx.messages->alert(&parent, ui::Icon::Warning, ui::Buttons::Ok,
                            u"%1 は連絡先のファイルとして読めません。\n\n"
                            "読めるのは、スマートフォンや連絡先サービスが書き出す vCard ファイル（.vcf）と、"
                            "Google 連絡先・Outlook が書き出す CSV ファイルです。"_s.arg(shown));
        return;
    }
    // The damaged contacts are reported but do not stop the import. At most 20 lines are listed,
    // with "…" when there are more.
    if (!read.damaged.empty()) {
        QStringList lines;
        for (const DamagedContact &d : read.damaged)
            lines << u"%1 行目：%2"_s.arg(d.line).arg(d.why);
        ctx.messages->alert(&parent, ui::Icon::Warning, ui::Buttons::Ok,
                            u"%1 の次の連絡先は壊れているため読めません。ほかの連絡先は読み込みます。\n\n%2"_s.arg(
                                shown, lines.mid(0, 20).join(u'\n') + (lines.size() > 20 ? u"\n…"_s : QString())));
    }
    // The window frees itself on close, so nothing keeps this pointer.
    auto *w = new ContactReviewWindow(ctx, path, read);
    // Placed above the parent's menu in twips, then moved back onto the screen if needed.
    const ui::WindowPlace at = ui::placeAboveMenu(ui::placeOf(&parent));
    ui::moveWindowTwips(w, at.top, at.left);
    ui::placeOnScreen(w);
    w->show();
}

void exportContacts(AppContext &ctx, QWidget &parent)
{
    auto *w = new ui::FormWindow(ui::forms::contactExport());
    w->setWindowIcon(ui::programIcon());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->setWindowModality(Qt::ApplicationModal);
    QComboBox *lists = nullptr;
    QPushButton *ok = nullptr, *cancel = nullptr;
    w->bind(lists, u"Combo1"_s);
    w->bind(ok, u"Command1"_s);
    w->bind(cancel, u"Command2"_s);
    for (const ListKind kind : {ListKind::All, ListKind::NewYear, ListKind::Gift, ListKind::User1, ListKind::User2,
                                ListKind::User3})
        lists->addItem(listTitle(kind, ctx.settings), int(kind));
    QObject::connect(cancel, &QPushButton::clicked, w, &QWidget::close);
    QObject::connect(ok, &QPushButton::clicked, w, [&ctx, w, lists] {
        const auto kind = ListKind(lists->currentData().toInt());
        const std::vector<AddressRecord> entries = listRecords(ctx.book, kind);
        // An empty list only warns; the window stays open for another choice.
        if (entries.empty()) {
            ctx.messages->alert(w, ui::Icon::Information, ui::Buttons::Ok,
                                u"%1 には書き出す人がいません。"_s.arg(lists->currentText()));
            return;
        }
        QString path = ctx.nav->chooseFile(*w, {FileQuestion::Mode::Save, u"連絡先の書き出し"_s,
                                                u"vCard ファイル (*.vcf)"_s, lists->currentText() + u".vcf"_s});
        if (path.isEmpty())
            return;
        // .vcf is added only when the name has no suffix at all, so a chosen "list.txt" keeps its
        // own suffix.
        if (QFileInfo(path).suffix().isEmpty())
            path += u".vcf"_s;
        const QString shown = QDir::toNativeSeparators(path);
        // writeFileSafely returns a cause only when writing failed.
        if (const auto cause = writeFileSafely(path, vCardsOf(entries))) {
            ctx.messages->alert(w, ui::Icon::Error, ui::Buttons::Ok,
                                u"%1 に書き込めませんでした。\n原因：%2"_s.arg(shown, *cause));
            return;
        }
        ctx.messages->alert(w, ui::Icon::Information, ui::Buttons::Ok,
                            u"%1 の %2 人を %3 に書き出しました。"_s.arg(lists->currentText()).arg(entries.size()).arg(shown));
        // The window closes only after a successful write.
        w->close();
    });
    const ui::WindowPlace at = ui::placeAboveMenu(ui::placeOf(&parent));
    ui::moveWindowTwips(w, at.top, at.left);
    ui::placeOnScreen(w);
    w->show();
}

} // namespace portome::contacts
