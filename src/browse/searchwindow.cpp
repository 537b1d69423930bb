/*
 * Drives a list window whose rows are kept in reading order. The kana-row buttons and the
 * direct-search box move the current row, and each current-row change fills the detail panel from
 * the book slot that row maps to and records that slot in the shared context. Opening an entry
 * sets editing_, and while it is set the document's entryChanged and entryRemoved signals reshape
 * the list; synthetic Down and Up key presses then let the list select the next row itself. The
 * positioning_ flag brackets every programmatic change to the rows or caret so that the
 * currentRowChanged handler skips it, and comeBack clears editing_ when the entry window returns.
 */
#include "searchwindow.h"

#include "browse/listlogic.h"
#include "ui/appcontext.h"
#include "core/readingorder.h"
#include "entry/entrylogic.h"
#include "ui/forms_browse.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {
// Caption of the detail frame when the selected row maps to no book slot.
const QString kNoEntry = u"☆ 該当者なし ☆"_s;
}

// Looks up each control by its object name. The ten kana-row buttons take Command(i+3), so index 0
// is Command3 and index 9 is Command12.
void SearchWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command13, u"Command13"_s);
    w.bind(Command14, u"Command14"_s);
    w.bind(Frame1, u"Frame1"_s);
    w.bind(HGKPRT0, u"HGKPRT0"_s);
    w.bind(ICHIPRT0, u"ICHIPRT0"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(Label5, u"Label5"_s);
    w.bind(Label6, u"Label6"_s);
    w.bind(Label7, u"Label7"_s);
    w.bind(Label11, u"Label11"_s);
    w.bind(Label12, u"Label12"_s);
    w.bind(List1, u"List1"_s);
    w.bind(Text1, u"Text1"_s);
    w.bind(Text2, u"Text2"_s);
    for (size_t i = 0; i < kanaRows.size(); ++i)
        w.bind(kanaRows[i], u"Command%1"_s.arg(i + 3));
}

// Binding has to come first, because every later step dereferences the pointers in ui_.
SearchWindow::SearchWindow(AppContext &ctx) : ui::FormWindow(ui::forms::kensaku()), ctx_(ctx)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    // Closing the window frees it, and closing it does not by itself count toward quitting the
    // application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    list_ = ui_.List1;
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // rows differ in width: the list is as wide as its widest row, so that
    // every row scrolls into view whole
    list_->setUniformItemSizes(false);

    auto *memo = ui_.Text2;
    memo->setReadOnly(true);
    // The filter lets eventFilter hand any focus the memo receives back to the list.
    memo->installEventFilter(this);

    // Programmatic inserts, clears and caret moves set positioning_, so only the user's moves,
    // setCurrentRow and synthetic keys reach rowSelected; row -1 (list emptied or caret cleared)
    // is ignored.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!positioning_ && row >= 0)
            rowSelected(row);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { openEntryForChange(); });
    connect(ui_.Text1, &QLineEdit::textChanged, this, &SearchWindow::directSearch);
    for (int i = 0; i < kKanaRows; ++i) {
        connect(ui_.kanaRows[size_t(i)], &QPushButton::clicked, this,
                [this, i] { kanaRowClicked(i); });
    }
    connect(ui_.Command1, &QPushButton::clicked, this, &SearchWindow::openEntryForChange);
    connect(ui_.Command13, &QPushButton::clicked, this,
            &SearchWindow::printPostcardsFromSearch);
    connect(ui_.Command14, &QPushButton::clicked, this, &SearchWindow::printList);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
    // These handlers react only while an entry window opened from this list is open (editing_).
    connect(&ctx_, &Document::entryChanged, this, &SearchWindow::entryChanged);
    connect(&ctx_, &Document::entryRemoved, this, &SearchWindow::entryRemoved);
    connect(ui_.HGKPRT0, &QAction::triggered, this,
            &SearchWindow::printPostcardsFromSearch);
    connect(ui_.ICHIPRT0, &QAction::triggered, this, &SearchWindow::printList);
}

QStringList SearchWindow::rows() const
{
    QStringList r;
    r.reserve(list_->count());
    for (int i = 0; i < list_->count(); ++i)
        r << list_->item(i)->text();
    return r;
}

int SearchWindow::rowCount() const { return list_->count(); }

// The caret can stand on a row that is not selected, because removeSelectedRow moves it with
// NoUpdate. A row therefore counts only if its item is really selected.
int SearchWindow::selectedRow() const
{
    const int row = list_->currentRow();
    if (row < 0 || !list_->item(row)->isSelected())
        return -1;
    return row;
}

void SearchWindow::addRow(const QString &text)
{
    // upper bound by the one reading order: after every row not sorting after it
    int lo = 0, hi = list_->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // Equal rows move lo past themselves, so a new row goes after its equals. Example: for
        // rows A, B, B, C and text B, mid 2 (B) is not less, so lo becomes 3; mid 3 (C) is less,
        // so hi becomes 3; the row is inserted at 3.
        if (readingLess(text, list_->item(mid)->text()))
            hi = mid;
        else
            lo = mid + 1;
    }
    // Inserting shifts the current row, which would emit currentRowChanged and refill the detail
    // panel; the flag suppresses that.
    positioning_ = true;
    list_->insertItem(lo, text);
    positioning_ = false;
}

// The rows are added as given, with no re-sort, so the caller must pass them in reading order.
void SearchWindow::setRows(const QStringList &sortedRows)
{
    positioning_ = true;
    list_->clear();
    list_->addItems(sortedRows);
    positioning_ = false;
}

void SearchWindow::removeSelectedRow()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    positioning_ = true;
    delete list_->takeItem(row);
    // Example with 5 rows: removing row 2 gives target 2 and puts the caret on row 1, so Down
    // selects the former row 3. Removing the last row (4) gives target min(4, 3) = 3 and puts the
    // caret on row 2, before the new last row.
    const int target = std::min(row, list_->count() - 1);
    QItemSelectionModel *sel = list_->selectionModel();
    sel->clearSelection();
    // When the first row was removed, or the list is now empty, there is no row before the target,
    // so the current index is cleared instead.
    if (target <= 0)
        sel->clearCurrentIndex();
    else
        sel->setCurrentIndex(list_->model()->index(target - 1, 0), QItemSelectionModel::NoUpdate);
    positioning_ = false;
}

void SearchWindow::sendKeyToList(int key)
{
    // sendEvent delivers the press and the release synchronously, so the list's own keyboard
    // navigation runs before this returns. Its row change arrives with positioning_ false and goes
    // through rowSelected.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(list_, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(list_, &release);
}

void SearchWindow::selectRow(int row)
{
    // setCurrentRow emits currentRowChanged, which runs rowSelected as a user's click would.
    list_->setCurrentRow(row);
}

void SearchWindow::kanaRowClicked(int kanaRow)
{
    // When no row falls in that kana row (-1), the selection stays where it is; the list takes
    // focus either way.
    const qsizetype row = firstRowInKanaRow(rows(), kanaRow);
    if (row >= 0)
        selectRow(int(row));
    list_->setFocus();
}

void SearchWindow::directSearch()
{
    // Runs on every keystroke in Text1. With no row starting with the text, the current row is
    // left alone.
    const qsizetype row = firstRowStartingWith(rows(), ui_.Text1->text());
    if (row >= 0)
        selectRow(int(row));
}

void SearchWindow::rowSelected(int row)
{
    // Command1 is enabled even when the row resolves to no slot; openEntryForChange checks the
    // slot again itself.
    ui_.Command1->setEnabled(true);
    const int slot = slotOfRow(ctx_.book, list_->item(row)->text());
    fillDetail(slot);
    // An unresolved row leaves the previously recorded slot in the context untouched.
    if (slot >= 0)
        ctx_.selectedSlot = slot;
}

void SearchWindow::fillDetail(int slot)
{
    // a row that no entry gives (the book changed behind the list) shows
    // the empty panel rather than some other slot
    const AddressRecord none;
    const AddressRecord &r = slot >= 0 ? ctx_.book.at(slot) : none;
    ui_.Label4->setText(r.postalCode());
    ui_.Label5->setText(r.addressLine1());
    ui_.Label6->setText(r.addressLine2());
    ui_.Label7->setText(r.addressLine3());
    ui_.Label11->setText(r.tel());
    ui_.Label12->setText(r.fax());
    ui_.Text2->setPlainText(r.memo());
    // The name caption is built only for a found slot; otherwise the frame shows kNoEntry.
    ui_.Frame1->setTitle(slot >= 0 ? detailCaption(r.name(), r.jointName()) : kNoEntry);
}

void SearchWindow::openEntryForChange()
{
    ui::WaitCursor wait;
    const int row = selectedRow();
    if (row < 0)
        return;
    const int slot = slotOfRow(ctx_.book, list_->item(row)->text());
    if (slot < 0)
        return;
    ctx_.selectedSlot = slot;
    AddressRecord &r = ctx_.book.at(slot);
    for (Fld f : {Fld::AddressLine2, Fld::AddressLine3}) {
        const QString line = r.text(f);
        const QString aligned = realignAddressLine(line);
        if (aligned != line)
            r.set(f, aligned);
    }
    // Set before the entry window opens, so the document signals it raises are followed by this
    // list.
    editing_ = true;
    ctx_.nav->openEntryForChange(*this);
}

void SearchWindow::printPostcardsFromSearch()
{
    ui::WaitCursor wait;
    WorkingList &list = ctx_.workingList;
    list.origin = ListOrigin::SearchWindow;
    list.title = postcardListTitle(ctx_.listKind, ctx_.settings);
    // Passes the recorded slot and the selected row (-1 when none), so that the working list can
    // start at the entry shown.
    const SearchHandover handover{ctx_.selectedSlot, selectedRow()};
    // A returned cause means the build failed. The partly built list is cleared and the cause is
    // shown to the user.
    if (const auto cause = buildWorkingList(ctx_.dir, ctx_.book, ctx_.listKind, WorkFile::Other, list, handover)) {
        list.clear();
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"はがき印刷の準備ができませんでした。\n原因：%1"_s.arg(*cause));
        return;
    }
    // The preview opens 50 above this window's top at the same left. This window and the main menu
    // are then hidden, not closed, so they can be shown again later.
    ctx_.nav->openPreview(u"はがき印刷（"_s + list.title + u"）"_s, list.title, ui::windowTop(this) - 50,
                            ui::windowLeft(this));
    hide();
    if (ctx_.mainMenu)
        ctx_.mainMenu->hide();
}

void SearchWindow::printList()
{
    ctx_.nav->openListPrint();
}

void SearchWindow::closeEvent(QCloseEvent *event)
{
    // Unless the application is ending, closing brings the main menu back at a place derived from
    // this window's own place.
    if (!ctx_.ending && ctx_.mainMenu) {
        const ui::WindowPlace at = ui::menuPlaceIn(ui::placeOf(this));
        ui::showWindowAt(ctx_.mainMenu, at.top, at.left);
    }
    ui::FormWindow::closeEvent(event);
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // the memo can be read and scrolled, never edited: it hands the focus on
    if (event->type() == QEvent::FocusIn && watched->objectName() == u"Text2"_s)
        list_->setFocus();
    return ui::FormWindow::eventFilter(watched, event);
}

// --- after the entry window ----------------------------------------------------------

bool SearchWindow::showsStaleList() const
{
    // Staleness is judged from the caption and the row count shown, against the current settings
    // and the previous column names.
    return showsStaleUserList({windowTitle(), rowCount()}, ctx_.settings, ctx_.previousColumnNames);
}

bool SearchWindow::followsEdits() const
{
    // A list of exactly one row never follows edits, and neither does a stale one.
    return rowCount() != 1 && !showsStaleList();
}

void SearchWindow::entryChanged(int slot, const AddressRecord &before)
{
    // edits from elsewhere (the preview's addressee editor) leave the list
    // as it is: it is closed as stale when the preview returns
    if (!editing_ || !followsEdits())
        return;
    const AddressRecord &entry = ctx_.book.at(slot);
    const ShownList shown{windowTitle(), rowCount()};
    show();
    // A returned title means the changed entry no longer belongs to this list.
    if (const auto title = titleLeftByChange(shown, ctx_.settings, ctx_.previousColumnNames, entry)) {
        // the entry left the list: the next one is ready
        removeSelectedRow();
        // The caption is rebuilt with the count after removal.
        setWindowTitle(listCaption(*title, rowCount()));
        list()->setFocus();
        // The caret now stands before the row that took the removed row's place, so Down selects
        // it.
        sendKeyToList(Qt::Key_Down);
    } else if (entry.name() != before.name() || entry.reading() != before.reading()) {
        // its row moves to its new place in reading order
        removeSelectedRow();
        // The new text goes to its sorted place, which may lie above or below the caret left by
        // the removal.
        addRow(listItemText(entry));
        list()->setFocus();
        sendKeyToList(Qt::Key_Down);
        sendKeyToList(Qt::Key_Down);
    } else {
        list()->setFocus();
        sendKeyToList(Qt::Key_Down);
        // For a row with one below it, Down then Up moves away and back, so the row is selected
        // anew and the detail panel reloads the edited values.
        sendKeyToList(Qt::Key_Up);
    }
}

void SearchWindow::entryRemoved()
{
    if (!editing_ || !followsEdits())
        return;
    const ShownList shown{windowTitle(), rowCount()};
    show();
    removeSelectedRow();
    if (const auto title = titleAfterDelete(shown, ctx_.settings))
        setWindowTitle(listCaption(*title, shown.count - 1));
    list()->setFocus();
    sendKeyToList(Qt::Key_Down);
}

void SearchWindow::comeBack(double top, double left)
{
    // Cleared first, so later document signals no longer reshape this list.
    editing_ = false;
    const ShownList shown{windowTitle(), rowCount()};
    if (const auto title = titleAfterRename(shown, ctx_.settings, ctx_.previousColumnNames))
        setWindowTitle(listCaption(*title, shown.count));
    // top and left are in twips. The window is then kept on screen, shown and brought forward.
    ui::moveWindowTwips(this, top, left);
    ui::placeOnScreen(this);
    show();
    activateWindow();
}

} // namespace portome
