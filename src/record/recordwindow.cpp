/*
 * Runs the card record window. It lists every book entry for a chosen season, with a filter,
 * counts, mark buttons, an undo stack, printing of the listed rows, and CSV export and import.
 * Every edit goes through ctx_.records, and editing_ is held true around those calls so the
 * keeper's changed signal does not rebuild the list; the window then redraws only the edited row.
 * rows_ mirrors List1 row for row and selectedRow indexes rows_, so each rebuild of rows_ refills
 * the list widget as well. Changes made elsewhere arrive through changed and rebuild the whole
 * list.
 */
#include "record/recordwindow.h"

#include "core/safesave.h"
#include "record/keeper.h"
#include "record/season.h"
#include "ui/appcontext.h"
#include "ui/forms_record.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <algorithm>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <set>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::record {

namespace {

// The filter names follow the order of RecordFilter's values. Combo2's index is cast straight to
// the enum, so both must keep this order.
const QString kFilters[] = {u"すべて"_s, u"届いたが出していない"_s, u"出したが届いていない"_s, u"喪中"_s};

} // namespace

// Looks up each control of the form by its object name; these strings must match the names in the
// form.
void RecordWindow::Controls::bind(const FormWindow &w)
{
    w.bind(CSVIN, u"CSVIN"_s);
    w.bind(CSVOUT, u"CSVOUT"_s);
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Command4, u"Command4"_s);
    w.bind(Command5, u"Command5"_s);
    w.bind(Command6, u"Command6"_s);
    w.bind(Command7, u"Command7"_s);
    w.bind(Combo1, u"Combo1"_s);
    w.bind(Combo2, u"Combo2"_s);
    w.bind(Label5, u"Label5"_s);
    w.bind(List1, u"List1"_s);
    w.bind(Text1, u"Text1"_s);
}

RecordWindow::RecordWindow(AppContext &ctx, int season)
    : ui::FormWindow(ui::forms::cardRecord()), ctx_(ctx), season_(season)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The season choices include season_ even when the record holds nothing for it, so findData
    // below finds it.
    for (const int s : seasonChoices(ctx_.records->record(), season_))
        ui_.Combo1->addItem(QString::number(s), s);
    ui_.Combo1->setCurrentIndex(ui_.Combo1->findData(season_));
    for (const QString &f : kFilters)
        ui_.Combo2->addItem(f);
    ui_.List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // rows of one line in one font: measured once, not 1500 times a refresh
    ui_.List1->setUniformItemSizes(true);

    // activated fires only on a user's choice, not on setCurrentIndex, so rebuilding the combo in
    // importCsv does not pass through here.
    connect(ui_.Combo1, &QComboBox::activated, this, [this] {
        season_ = ui_.Combo1->currentData().toInt();
        undo_.clear(); // what 元に戻す takes back belongs to the season it was made in
        refresh();
    });
    connect(ui_.Combo2, &QComboBox::activated, this, [this](int index) {
        // Indexes 0 to 3 map to All, ReceivedNotSent, SentNotReceived and Mourning.
        filter_ = RecordFilter(index);
        refresh();
    });
    // Each edit of the search box moves the selection; Enter then marks the selected entry as
    // received.
    connect(ui_.Text1, &QLineEdit::textEdited, this, &RecordWindow::search);
    connect(ui_.Text1, &QLineEdit::returnPressed, this, &RecordWindow::receivedTyped);
    connect(ui_.Command1, &QPushButton::clicked, this, [this] { toggle(Mark::Received); });
    connect(ui_.Command2, &QPushButton::clicked, this, [this] { toggle(Mark::Sent); });
    connect(ui_.Command3, &QPushButton::clicked, this, [this] { toggle(Mark::Mourning); });
    connect(ui_.Command4, &QPushButton::clicked, this, [this] { toggle(Mark::Kanchu); });
    connect(ui_.Command5, &QPushButton::clicked, this, &RecordWindow::undo);
    connect(ui_.Command6, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.Command7, &QPushButton::clicked, this, &RecordWindow::printRows);
    connect(ui_.CSVOUT, &QAction::triggered, this, &RecordWindow::exportCsv);
    connect(ui_.CSVIN, &QAction::triggered, this, &RecordWindow::importCsv);
    // changes made elsewhere (cards printed from the preview, an entry
    // renamed): the list anew; this window's own marks refresh their row
    connect(ctx_.records, &RecordKeeper::changed, this, [this] {
        // This is skipped while this window itself writes, because set, undo and importCsv refresh
        // on their own afterwards.
        if (!editing_)
            refresh();
    });
    refresh();
    ui_.Text1->setFocus();
}

int RecordWindow::selectedRow() const
{
    const QList<QListWidgetItem *> selected = ui_.List1->selectedItems();
    return selected.isEmpty() ? -1 : ui_.List1->row(selected.first());
}

void RecordWindow::refresh(int selectSlot)
{
    // The selection is kept by slot, not by row index, because filtering and sorting can move the
    // entry. An explicit selectSlot wins, then the slot of the selected row, then 0, which matches
    // no slot. It is read before rows_ is replaced, since selectedRow indexes the old rows.
    const int keep = selectSlot ? selectSlot : (selectedRow() >= 0 ? rows_[size_t(selectedRow())].slot : 0);
    rows_ = recordRows(ctx_.book, ctx_.records->record(), season_, filter_);
    QStringList texts;
    texts.reserve(qsizetype(rows_.size()));
    for (const RecordRow &r : rows_)
        texts << r.text;
    ui_.List1->clear();
    ui_.List1->addItems(texts); // at once: item by item costs more than the rest
    // Each slot appears once in rows_, so at most one row gets selected.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].slot == keep)
            ui_.List1->setCurrentRow(int(i));
    }
    updateCounts();
}

void RecordWindow::updateCounts()
{
    const RecordCounts c = recordCounts(ctx_.book, ctx_.records->record(), season_);
    ui_.Label5->setText(u"%1年：%2名のうち　出した %3　届いた %4　喪中 %5　寒中 %6　届いたが出していない %7"_s
                            .arg(season_)
                            .arg(c.entries)
                            .arg(c.sent)
                            .arg(c.received)
                            .arg(c.mourning)
                            .arg(c.kanchu)
                            .arg(c.receivedNotSent));
    // Undo is offered only while the stack holds a change.
    ui_.Command5->setEnabled(!undo_.empty());
}

void RecordWindow::refreshRow(int slot)
{
    // the one row anew where it still passes the filter; else the whole list
    const std::vector<RecordRow> now = recordRowsOf(ctx_.book, ctx_.records->record(), season_, filter_, slot);
    const auto at = std::find_if(rows_.begin(), rows_.end(), [slot](const RecordRow &r) { return r.slot == slot; });
    // A row that no longer passes the filter, or was not listed before, changes the set of rows,
    // so the whole list is rebuilt with the entry kept selected.
    if (now.size() != 1 || at == rows_.end()) {
        refresh(slot);
        return;
    }
    *at = now.front();
    ui_.List1->item(int(at - rows_.begin()))->setText(at->text);
    updateCounts();
}

void RecordWindow::search()
{
    const int row = rowStartingWith(rows_, ctx_.book, ui_.Text1->text());
    // When nothing matches, the selection stays where it was.
    if (row >= 0) {
        ui_.List1->setCurrentRow(row);
        ui_.List1->scrollToItem(ui_.List1->item(row));
    }
}

void RecordWindow::receivedTyped()
{
    const int row = selectedRow();
    // Enter with nothing selected or nothing typed only beeps.
    if (row < 0 || ui_.Text1->text().isEmpty()) {
        ctx_.messages->beep();
        return;
    }
    SeasonMarks m = rows_[size_t(row)].marks;
    // An entry already marked received is not written again, so no undo entry is pushed for it.
    if (!m.received) {
        m.received = true;
        set(rows_[size_t(row)], m);
    }
    ui_.Text1->clear(); // ready for the next card
}

void RecordWindow::toggle(Mark mark)
{
    const int row = selectedRow();
    if (row < 0) {
        ctx_.messages->beep();
        return;
    }
    // This is a copy of the shown marks with one of them flipped; the note and the other marks
    // pass through unchanged.
    SeasonMarks m = rows_[size_t(row)].marks;
    switch (mark) {
    case Mark::Sent:
        m.sent = !m.sent;
        break;
    case Mark::Received:
        m.received = !m.received;
        break;
    case Mark::Mourning:
        m.mourning = !m.mourning;
        break;
    case Mark::Kanchu:
        m.kanchu = !m.kanchu;
        break;
    }
    set(rows_[size_t(row)], m);
}

void RecordWindow::set(const RecordRow &row, SeasonMarks marks)
{
    // The marks from before the change are pushed ahead of the write, tagged with season and slot,
    // so undo can restore that row and redraw it.
    undo_.push_back({row.key, season_, row.marks, row.slot});
    const int slot = row.slot;
    // editing_ stays true until the function returns, so a changed signal raised by this write
    // does not rebuild rows_, which row refers into.
    const QScopedValueRollback editing(editing_, true);
    // A failed write is reported, and the row is redrawn from the record in either case.
    if (const auto failed = ctx_.records->set(row.key, season_, marks))
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"年賀状の記録に書き込めませんでした。\n原因：%1"_s.arg(*failed));
    refreshRow(slot);
}

void RecordWindow::undo()
{
    if (undo_.empty())
        return;
    // Only the latest change is taken back; each further call takes back one more, down to the
    // last season switch or import that cleared the stack.
    const Change c = undo_.back();
    undo_.pop_back();
    const QScopedValueRollback editing(editing_, true);
    // The saved marks are written back at the change's own season.
    if (const auto failed = ctx_.records->set(c.key, c.season, c.before))
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"年賀状の記録に書き込めませんでした。\n原因：%1"_s.arg(*failed));
    refreshRow(c.slot);
}

void RecordWindow::printRows()
{
    // While the preview is open, the working list is left untouched and nothing is printed.
    if (ctx_.nav->previewOpen()) {
        ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                             u"はがき印刷の画面が開いています。\nその画面を閉じてから、印刷して下さい。"_s);
        return;
    }
    WorkingList &list = ctx_.workingList;
    list.clear();
    // The rows as listed, under the current filter and in reading order, become the cards to
    // print.
    for (const RecordRow &row : rows_) {
        const AddressRecord &r = ctx_.book.at(row.slot);
        // The slot is narrowed to int16 for the working list entry.
        list.entries.push_back({r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(), r.name(),
                                std::int16_t(row.slot), r.reading(), {}});
    }
    list.origin = ListOrigin::CardRecord;
    // The filter's name becomes the title of the list and of the preview window.
    list.title = ui_.Combo2->currentText();
    const ui::WindowPlace at = ui::previewPlaceAbove(ui::placeOf(this));
    ctx_.nav->openPreview(u"はがき印刷（"_s + list.title + u"）"_s, list.title, at.top, at.left);
}

void RecordWindow::exportCsv()
{
    // The season passed on is the later of today's and the shown one. For example, today's 2027
    // while viewing 2025 passes 2027.
    const int current = seasonOf(QDate::currentDate());
    QString path = ctx_.nav->chooseFile(*this, {FileQuestion::Mode::Save, u"年賀状の記録をCSVファイルに書き出す"_s,
                                               u"CSVファイル (*.csv)"_s, u"年賀状の記録.csv"_s});
    if (path.isEmpty())
        return;
    // A name typed without an extension gets .csv; a name with any extension is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".csv"_s;
    const QByteArray bytes = recordCsvBytes(ctx_.book, ctx_.records->record(), std::max(current, season_));
    if (const auto failed = writeFileSafely(path, bytes)) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"%1 に書き込めませんでした。\n原因：%2"_s.arg(QDir::toNativeSeparators(path), *failed));
        return;
    }
    ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                         u"年賀状の記録を %1 に書き出しました（%2 人分）。"_s.arg(QDir::toNativeSeparators(path))
                             .arg(ctx_.book.entryCount + int(ctx_.records->record().orphans(ctx_.book).size())));
}

void RecordWindow::importCsv()
{
    const QString path = ctx_.nav->chooseFile(
        *this, {FileQuestion::Mode::Open, u"年賀状の記録をCSVファイルから読み込む"_s, u"CSVファイル (*.csv *.txt)"_s, {}});
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    QString cause;
    // The file is read with the same size cap as the record file.
    const auto bytes = readWholeFile(path, &cause, kMaxRecordBytes);
    if (!bytes) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"%1 を読み込めませんでした。\n原因：%2"_s.arg(shown, cause));
        return;
    }
    const RecordCsv read = readRecordCsv(*bytes);
    // A reading failure gives its cause, and a file read without failure but holding no people is
    // refused as well. An empty string means the import goes ahead.
    const QString fault = [&] {
        switch (read.failure) {
        case RecordCsvFailure::NotText:
            return u"文字コードが Shift_JIS でも UTF-8 でもありません。"_s;
        case RecordCsvFailure::NoHeader:
            return u"1 行目に「氏名」と「よみ」の列の見出しがありません。"_s;
        case RecordCsvFailure::NoSeason:
            return u"1 行目に年（2027 など）を見出しにした列がありません。"_s;
        case RecordCsvFailure::None:
            break;
        }
        return read.people == 0 ? u"読み込める記録がありません。"_s : QString();
    }();
    QStringList bad;
    for (const int line : read.badLines)
        bad << u"%1 行目"_s.arg(line);
    if (!fault.isEmpty()) {
        ctx_.messages->alert(this, ui::Icon::Warning, ui::Buttons::Ok,
                             u"%1 は年賀状の記録として読めません。\n%2%3"_s.arg(
                                 shown, fault, bad.isEmpty() ? QString() : u"\n読めない行：%1"_s.arg(bad.join(u"、"_s))));
        return;
    }
    // whose lines the book does not hold: kept as records of their own
    std::set<EntryKey> book, people;
    for (int slot = 1; slot <= ctx_.book.entryCount; ++slot)
        book.insert(keyOf(ctx_.book.at(slot)));
    int strangers = 0;
    for (const ImportedMarks &m : read.marks) {
        // insert(...).second is true only on a key's first appearance, so each stranger is counted
        // once.
        if (people.insert(m.entry).second && !book.count(m.entry))
            ++strangers;
    }
    // A single season reads as one year; more than one reads as a range from the first listed
    // season to the last.
    const QString years = read.seasons.size() == 1
                              ? u"%1年"_s.arg(read.seasons.first())
                              : u"%1年～%2年"_s.arg(read.seasons.first()).arg(read.seasons.last());
    QString question = u"%1 から、%2 人分の年賀状の記録（%3）を読み込みます。\n"
                       "同じ人の同じ年の記録は、ファイルの内容に置き換えます。"_s.arg(shown)
                           .arg(int(people.size()))
                           .arg(years);
    if (strangers > 0)
        question += u"\n住所録にない %1 人の記録も、氏名とよみのまま残します。"_s.arg(strangers);
    if (!bad.isEmpty())
        question += u"\n読めない行（%1）は読み込みません。"_s.arg(bad.join(u"、"_s));
    question += u"\n\nよろしいですか？"_s;
    if (ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::YesNo, question) != ui::Answer::Yes)
        return;
    undo_.clear(); // 元に戻す takes back one mark, not a whole file
    const QScopedValueRollback editing(editing_, true);
    // All imported marks go in one setAll call. A failure is reported, but the list is still
    // rebuilt below.
    if (const auto failed = ctx_.records->setAll(read.marks))
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"年賀状の記録に書き込めませんでした。\n原因：%1"_s.arg(*failed));
    // The combo is rebuilt because the import can add seasons. The choices are built around
    // today's season, and the shown season is added back if it is missing, so the view stays on
    // it.
    const int shownSeason = season_;
    ui_.Combo1->clear();
    for (const int s : seasonChoices(ctx_.records->record(), seasonOf(QDate::currentDate())))
        ui_.Combo1->addItem(QString::number(s), s);
    if (ui_.Combo1->findData(shownSeason) < 0)
        ui_.Combo1->addItem(QString::number(shownSeason), shownSeason);
    ui_.Combo1->setCurrentIndex(ui_.Combo1->findData(shownSeason));
    refresh();
}

void RecordWindow::selectEntry(int slot)
{
    // A slot of 0 or below means there is no entry to select.
    if (slot <= 0)
        return;
    // setCurrentIndex does not emit activated, so filter_ is reset here directly to match the
    // combo.
    if (std::none_of(rows_.begin(), rows_.end(), [slot](const RecordRow &r) { return r.slot == slot; })) {
        filter_ = RecordFilter::All;
        ui_.Combo2->setCurrentIndex(0);
    }
    // Refreshing with the slot selects its row, which now passes the filter.
    refresh(slot);
    if (const int row = selectedRow(); row >= 0)
        ui_.List1->scrollToItem(ui_.List1->item(row));
}

RecordWindow *openRecordWindow(AppContext &ctx, RecordWindow *window, int slot)
{
    // Without a record keeper there is nothing to open.
    if (!ctx.records)
        return nullptr;
    // A window that is still visible is reused: its entry is selected and it is brought to the
    // front.
    if (window && window->isVisible()) {
        window->selectEntry(slot);
        window->raise();
        window->activateWindow();
        return window;
    }
    // A new window opens on today's season, not on whatever season an earlier window showed.
    auto *w = new RecordWindow(ctx, seasonOf(QDate::currentDate()));
    w->selectEntry(slot);
    // The window is placed above the main menu when there is one; placeOnScreen then runs in
    // either case.
    if (QWidget *menu = ctx.mainMenu) {
        const ui::WindowPlace at = ui::placeAboveMenu(ui::placeOf(menu));
        ui::moveWindowTwips(w, at.top, at.left);
    }
    ui::placeOnScreen(w);
    w->show();
    return w;
}

} // namespace portome::record
