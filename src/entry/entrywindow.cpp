/*
 * Adds or changes one address record in a window of fifteen boxes: ten text boxes and five mark
 * labels, each tied to a record field by the kBoxes table. fillFrom, writeInto, anyDiffers,
 * allEmpty and clearAll all walk that one table. confirm clears blank boxes, checks the name,
 * reading and same-name rules, then adds, replaces or deletes through the app context. Where the
 * window was opened from decides on close whether the search list comes back or the main menu is
 * shown. Label clicks reach the window through its event filter; the example window at the end
 * draws ovals over its form.
 */
#include "entrywindow.h"

#include "record/keeper.h"
#include "record/season.h"
#include "ui/entrylist.h"
#include "ui/appcontext.h"
#include "entry/entrylogic.h"
#include "ui/postalassist.h"
#include "ui/rulebinding.h"
#include "entry/usercheck.h"
#include "ui/forms_entry.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// The ten boxes and five mark boxes, each with the field it shows.
struct BoxField {
    // The form control's object name, used for binding.
    const char16_t *name;
    Fld field;
};
constexpr int kBoxCount = 15;
// The order matters: indices 0 to 9 are text boxes and 10 to 14 are the mark labels. kNameBox,
// kReadingBox and kJointBox index into this table.
const BoxField kBoxes[kBoxCount] = {
    {u"Text1", Fld::PostalCode},   {u"Text2", Fld::AddressLine1},   {u"Text8", Fld::AddressLine2},
    {u"Text9", Fld::AddressLine3}, {u"Text10", Fld::JointName},     {u"Text3", Fld::Name},
    {u"Text4", Fld::Reading},      {u"Text5", Fld::Tel},            {u"Text6", Fld::Fax},
    {u"Text7", Fld::Memo},         {u"Label11", Fld::NewYearMark},  {u"Label12", Fld::GiftMark},
    {u"Label22(0)", Fld::UserMark1}, {u"Label22(1)", Fld::UserMark2}, {u"Label22(2)", Fld::UserMark3},
};
// Text3, the name box, sits at index 5 of kBoxes.
constexpr int kNameBox = 5;
constexpr int kReadingBox = 6;
constexpr int kJointBox = 4;

// Column names longer than this are shown in 9-point type at start-up.
constexpr int kLongColumnName = 13;

const QString kNeedNameAndReading = u"氏名とふりがなは入力してください！"_s;
const QString kBookFull = u"1500件以上は登録できません！"_s;
const QString kSameName = u"同姓同名の人が他にも登録されています。登録したいときは、\"ふりがな\"の後に\"全角数字\"で番号をつけて区別してください。"_s;

// Turns a zero-terminated UTF-16 literal into a QString.
QString name16(const char16_t *s) { return QString::fromUtf16(s); }

// Gives a mark label a one-pixel box frame, centred text and the base background so it looks like
// a box.
void styleMarkBox(QLabel *l)
{
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
}

} // namespace

// The mark labels and column name labels are bound as arrays from their indexed form names,
// Label22(k) and Label25(k).
void EntryWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Command6, u"Command6"_s);
    w.bind(Command7, u"Command7"_s);
    w.bind(Command8, u"Command8"_s);
    w.bind(Command9, u"Command9"_s);
    w.bind(Command10, u"Command10"_s);
    w.bind(Label11, u"Label11"_s);
    w.bind(Label12, u"Label12"_s);
    w.bind(Label26, u"Label26"_s);
    w.bind(Label27, u"Label27"_s);
    w.bind(Shape1, u"Shape1"_s);
    w.bind(Text1, u"Text1"_s);
    w.bind(Text2, u"Text2"_s);
    w.bind(Text3, u"Text3"_s);
    w.bind(Text8, u"Text8"_s);
    w.bind(Text9, u"Text9"_s);
    for (int k = 0; k < 3; ++k) {
        w.bind(marks[size_t(k)], u"Label22(%1)"_s.arg(k));
        w.bind(columnNames[size_t(k)], u"Label25(%1)"_s.arg(k));
    }
}

// No list means a new entry; with a list the window changes the selected slot, and its search
// window is the list's window.
EntryWindow::EntryWindow(AppContext &ctx, EntryListWindow *list, bool firstOfRun)
    : ui::FormWindow(ui::forms::dat()),
      mode_(list ? EditMode::Change : EditMode::NewEntry),
      ctx_(ctx),
      search_(list ? list->listWindow() : nullptr),
      list_(list)
{
    ui_.bind(*this);
    // Guards that the boxes array and the kBoxes table stay the same length.
    static_assert(std::tuple_size_v<decltype(ui_.boxes)> == kBoxCount);
    for (int i = 0; i < kBoxCount; ++i)
        bind(ui_.boxes[size_t(i)], name16(kBoxes[i].name));
    setWindowIcon(ui::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);

    // Starts at 10: only the mark labels get the box style.
    for (int i = 10; i < kBoxCount; ++i)
        styleMarkBox(static_cast<QLabel *>(ui_.boxes[size_t(i)]));
    // Shape1 becomes a dotted border drawn behind the other controls.
    if (auto *shape = ui_.Shape1) {
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(u"QFrame#Shape1 { border: 1px dotted palette(window-text); }"_s);
        shape->lower();
    }

    // loading: the user columns' names; the first entry window of the run
    // shows them as the start-up set them
    const bool startup = firstOfRun;
    for (int k = 1; k <= 3; ++k) {
        QLabel *label = columnLabel(k);
        const QString &name = ctx_.settings.checkNames[size_t(k - 1)];
        label->setText(name);
        // Long names drop to 9 points only in the run's first entry window and only when the book
        // was not converted.
        if (startup && !ctx_.bookConverted && name.size() > kLongColumnName) {
            QFont f = label->font();
            f.setPointSizeF(9);
            label->setFont(f);
        }
    }

    entry::bindWindowRules(this, u"DAT", ctx_);
    // Given the postal code, the three address lines, the name box, two buttons and a label to
    // work with.
    new entry::PostalAssist(ctx_, *this,
                            {ui_.Text1, ui_.Text2, ui_.Text8, ui_.Text9, ui_.Text3, ui_.Command8, ui_.Command9,
                             ui_.Label26});

    // The captions Label6 and Label8 are filtered along with the mark boxes, so clicking a caption
    // toggles its mark as well.
    for (const char16_t *name : {u"Label6", u"Label11", u"Label8", u"Label12", u"Label22(0)", u"Label22(1)",
                                 u"Label22(2)", u"Label25(0)", u"Label25(1)", u"Label25(2)"})
        tableControl<QLabel>(name16(name))->installEventFilter(this);

    connect(ui_.Command1, &QPushButton::clicked, this, &EntryWindow::confirm);
    connect(ui_.Command3, &QPushButton::clicked, this, &EntryWindow::deleteSelected);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.Command7, &QPushButton::clicked, this, &EntryWindow::showExample);
    connect(ui_.Command6, &QPushButton::clicked, this, &EntryWindow::showColumnHelp);
    // The slot is read when the button is clicked, not when the window is built.
    connect(ui_.Command10, &QPushButton::clicked, this, [this] { ctx_.nav->openCardRecord(ctx_.selectedSlot); });
}

// Sets the mode-dependent parts of the window: title, button text, the delete button, the record
// view and where the example button sits.
void EntryWindow::showAs(EditMode mode)
{
    mode_ = mode;
    const bool fresh = mode == EditMode::NewEntry;
    // an entry in the book shows its record of New Year's cards
    ui_.Label27->setVisible(!fresh && ctx_.records);
    ui_.Command10->setVisible(!fresh && ctx_.records);
    setWindowTitle(fresh ? u"新規登録"_s : u"データの変更・消去"_s);
    ui_.Command1->setText(fresh ? u"登　録"_s : u"上 書 き"_s);
    // The example button moves to 5640 twips in new-entry mode and to 4440 otherwise; the
    // positions are converted to pixels.
    ui_.Command7->move(ui::twipsToPx(fresh ? 5640 : 4440), ui_.Command7->y());
    ui_.Command3->setVisible(!fresh); // "削　除"
}

void EntryWindow::showRecordOf(const AddressRecord &r)
{
    // Without records nothing is shown, and recordKey_ stays as it was.
    if (!ctx_.records)
        return;
    recordKey_ = record::keyOf(r);
    // marks made in the record window while this one is open show here too
    connect(ctx_.records, &record::RecordKeeper::changed, this, &EntryWindow::showRecord, Qt::UniqueConnection);
    showRecord();
}

void EntryWindow::showRecord()
{
    // Shows the current season and the one before, one line each.
    const int season = record::seasonOf(QDate::currentDate());
    // a season to a line, the marks in words where the label is wide
    // enough, else in one letter each
    auto said = [](const record::SeasonMarks &m, bool words) {
        QStringList s;
        if (m.sent)
            s << (words ? u"出した"_s : u"出"_s);
        if (m.received)
            s << (words ? u"届いた"_s : u"届"_s);
        if (m.mourning)
            s << (words ? u"喪中"_s : u"喪"_s);
        if (m.kanchu)
            s << (words ? u"寒中"_s : u"寒"_s);
        // A season with no marks shows a dash.
        return s.isEmpty() ? u"―"_s : s.join(u'・');
    };
    const record::EntryKey &key = recordKey_;
    const QFontMetrics metrics(ui_.Label27->font());
    QStringList lines;
    for (const int s : {season, season - 1}) {
        const record::SeasonMarks m = ctx_.records->record().marks(key, s);
        QString line = u"%1年：%2"_s.arg(s).arg(said(m, true));
        // A line is first built in words and falls back to single letters only when it is wider
        // than the label.
        if (metrics.horizontalAdvance(line) > ui_.Label27->width())
            line = u"%1年：%2"_s.arg(s).arg(said(m, false));
        lines << line;
    }
    ui_.Label27->setText(lines.join(u'\n'));
}

QLabel *EntryWindow::markBox(int column) const
{
    // Columns count from 1; at() rejects anything outside 1 to 3.
    return ui_.marks.at(size_t(column - 1));
}

QLabel *EntryWindow::columnLabel(int column) const
{
    return ui_.columnNames.at(size_t(column - 1));
}

QString EntryWindow::boxText(int index) const
{
    // The text is read by widget type: line edits and labels as they are, the memo with its line
    // breaks converted.
    QWidget *w = ui_.boxes.at(size_t(index));
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        // the memo keeps its line breaks as the file does: CR LF
        QString t = m->toPlainText();
        // Converting LF to CR LF lets anyDiffers compare the memo with the stored field.
        t.replace(u'\n', u"\r\n"_s);
        return t;
    }
    return static_cast<QLabel *>(w)->text();
}

void EntryWindow::setBoxText(int index, const QString &text)
{
    QWidget *w = ui_.boxes.at(size_t(index));
    if (auto *e = qobject_cast<QLineEdit *>(w))
        ui::setBoxText(e, text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
    else
        static_cast<QLabel *>(w)->setText(text);
}

void EntryWindow::fillFrom(const AddressRecord &r)
{
    // The record view is updated before the boxes are filled.
    showRecordOf(r);
    for (int i = 0; i < kBoxCount; ++i)
        setBoxText(i, r.text(kBoxes[i].field));
}

void EntryWindow::clearAll()
{
    for (int i = 0; i < kBoxCount; ++i)
        setBoxText(i, QString());
}

bool EntryWindow::anyDiffers(const AddressRecord &r) const
{
    for (int i = 0; i < kBoxCount; ++i) {
        if (boxText(i) != r.text(kBoxes[i].field))
            return true;
    }
    return false;
}

bool EntryWindow::allEmpty() const
{
    for (int i = 0; i < kBoxCount; ++i) {
        if (!boxText(i).isEmpty())
            return false;
    }
    return true;
}

void EntryWindow::writeInto(AddressRecord &r) const
{
    // every field the window shows; the reserved field is left as it is
    for (int i = 0; i < kBoxCount; ++i)
        r.set(kBoxes[i].field, boxText(i));
}

void EntryWindow::clearBlankBoxes()
{
    // Only the joint name, name and reading boxes are cleared, and a box is rewritten only when
    // its text changes.
    for (int i : {kJointBox, kNameBox, kReadingBox}) {
        const QString t = boxText(i);
        const QString cleared = withoutBlankRun(t);
        if (cleared != t)
            setBoxText(i, cleared);
    }
}

void EntryWindow::toggle(QLabel *mark)
{
    // Switches between kMark and empty, whatever other text the label held.
    mark->setText(mark->text().isEmpty() ? kMark : QString());
}

void EntryWindow::confirm()
{
    AddressBook &book = ctx_.book;
    ui::MessageService &box = *ctx_.messages;
    // Runs first, so a name or reading of full-width spaces counts as missing below.
    clearBlankBoxes();
    const QString name = boxText(kNameBox);
    const QString reading = boxText(kReadingBox);

    if (mode_ == EditMode::NewEntry) {
        // A full book closes the window rather than keeping the typed entry.
        if (book.entryCount >= kMaxNewEntries) {
            box.alert(this, ui::Icon::Error, ui::Buttons::Ok, kBookFull);
            close();
            return;
        }
        if (name.isEmpty() || reading.isEmpty()) {
            box.alert(this, ui::Icon::Warning, ui::Buttons::Ok, kNeedNameAndReading);
            return;
        }
        // No slot is excepted, because a new entry must differ from every stored one.
        if (sameNameSlot(book, name, reading) >= 0) {
            box.alert(this, ui::Icon::Warning, ui::Buttons::Ok, kSameName);
            return;
        }
        if (box.alert(this, ui::Icon::Question, ui::Buttons::YesNo,
                      u"『"_s + name + u"』さんの住所録ﾃﾞｰﾀを登録します。よろしいですか？"_s)
            != ui::Answer::Yes)
            return;
        // Starts from the contents of the next free slot, so any field the window does not show
        // keeps that slot's value.
        AddressRecord added = book.at(book.entryCount + 1);
        writeInto(added);
        ctx_.told(this, ctx_.addEntry(added));
        // The window stays open with empty boxes, ready for the next entry.
        clearAll();
        ui_.Text1->setFocus();
        return;
    }

    const int k = ctx_.selectedSlot;
    const QString storedName = book.at(k).name();
    // With both name and reading filled it is a change; with all boxes empty it is a delete;
    // anything else is refused.
    if (!name.isEmpty() && !reading.isEmpty()) {
        // Slot k is excepted so the entry does not clash with itself.
        if (sameNameSlot(book, name, reading, k) >= 0) {
            box.alert(this, ui::Icon::Warning, ui::Buttons::Ok, kSameName);
            return;
        }
        // The question comes only when something differs, and a No puts the stored values back;
        // with nothing changed the record is rewritten without asking.
        if (anyDiffers(book.at(k))
            && box.alert(this, ui::Icon::Question, ui::Buttons::YesNo,
                         u"『"_s + storedName + u"』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s)
                != ui::Answer::Yes) {
            fillFrom(book.at(k));
            return;
        }
        AddressRecord changed = book.at(k);
        writeInto(changed);
        // the list follows the change itself, when it goes on
        const bool listGoesOn = listGoesOnAfterEdit();
        ctx_.told(this, ctx_.replaceEntry(k, changed));
        leaveAfterEdit(listGoesOn);
        return;
    }
    // Emptying every box in change mode asks to delete the entry.
    if (!allEmpty()) {
        box.alert(this, ui::Icon::Warning, ui::Buttons::Ok, kNeedNameAndReading);
        return;
    }
    deleteSelected();
}

void EntryWindow::deleteSelected()
{
    AddressBook &book = ctx_.book;
    const int k = ctx_.selectedSlot;
    // A No puts the stored values back into the boxes.
    if (ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::YesNo,
                             u"『"_s + book.at(k).name() + u"』さんの住所録ﾃﾞｰﾀを消去します。よろしいですか？"_s)
        != ui::Answer::Yes) {
        fillFrom(book.at(k));
        return;
    }
    // its record of New Year's cards goes too only when the user says so:
    // kept, it belongs again to an entry of the same name and reading
    const record::EntryKey key = record::keyOf(book.at(k));
    // Asked only when records exist and hold this entry; any answer but Yes keeps the record.
    const bool dropRecord = ctx_.records && ctx_.records->holds(book.at(k))
        && ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::YesNoSafe,
                                u"『"_s + book.at(k).name() + u"』さんの年賀状の記録も消去しますか？\n"
                                "［いいえ］記録は残り、同じ氏名とふりがなで登録し直したときに、その方の記録になります。"_s)
            == ui::Answer::Yes;
    const bool listGoesOn = listGoesOnAfterEdit();
    ctx_.told(this, ctx_.removeEntry(k));
    if (dropRecord) {
        // A failed drop is only reported, because the entry itself is already removed.
        if (const auto failed = ctx_.records->drop(key))
            ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                                 u"年賀状の記録に書き込めませんでした。\n原因：%1"_s.arg(*failed));
    }
    leaveAfterEdit(listGoesOn);
}

void EntryWindow::backToMainMenu()
{
    // Read by closeEvent, which then shows the main menu instead of bringing back the search list.
    returnToMenu_ = true;
    if (search_)
        search_->close();
    close();
}

bool EntryWindow::listGoesOnAfterEdit() const
{
    // search_ is set only when the window was opened from a list.
    return search_ && list_->followsEdits();
}

void EntryWindow::leaveAfterEdit(bool listGoesOn)
{
    if (listGoesOn)
        close();
    else
        backToMainMenu();
}

void EntryWindow::closeEvent(QCloseEvent *event)
{
    // While the program is ending, the window closes without moving any other window.
    if (ctx_.ending) {
        event->accept();
        return;
    }
    const double top = ui::windowTop(this);
    const double left = ui::windowLeft(this);
    // The menu's place is derived from where this window stands now.
    const ui::WindowPlace menuAt = ui::menuPlaceIn({top, left});
    QWidget *menu = ctx_.mainMenu;
    EntryListWindow *s = search_ ? list_ : nullptr;
    // New entries, a requested return, or no search window all bring back the main menu.
    if (returnToMenu_ || mode_ == EditMode::NewEntry || !s) {
        if (menu)
            ui::showWindowAt(menu, menuAt.top, menuAt.left);
        returnToMenu_ = false;
    } else if (s->showsStaleList()) {
        if (menu) {
            ui::moveWindowTwips(menu, menuAt.top, menuAt.left);
            ui::placeOnScreen(menu);
        }
        returnToMenu_ = false;
        s->listWindow()->close();
    } else {
        // Otherwise the search list comes back at this window's position.
        s->comeBack(top, left);
    }
    ui::FormWindow::closeEvent(event);
}

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A left release inside the label counts as a click. A double click is handled on its own, and
    // the release that follows it is swallowed so it does not count as another click.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // a new click: the release of an earlier double-click may have gone
        // to the modal dialog it opened
        if (swallowRelease_ == watched)
            swallowRelease_ = nullptr;
        break;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        if (swallowRelease_ == watched) {
            swallowRelease_ = nullptr;
            return true;
        }
        auto *w = static_cast<QWidget *>(watched);
        // The pressed label gets the release, so a release outside it cancels the click.
        if (w->rect().contains(me->position().toPoint())) {
            labelClicked(watched);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            swallowRelease_ = watched;
            labelDoubleClicked(watched);
            return true;
        }
        break;
    default:
        break;
    }
    return ui::FormWindow::eventFilter(watched, event);
}

namespace {
// The user column (1 to 3) a mark box or name label belongs to, else 0.
int columnOf(const QString &name)
{
    // Both the mark box and the name label of a column map to that column.
    for (int i = 0; i < 3; ++i) {
        if (name == u"Label22(%1)"_s.arg(i) || name == u"Label25(%1)"_s.arg(i))
            return i + 1;
    }
    return 0;
}
} // namespace

void EntryWindow::labelClicked(QObject *label)
{
    const QString name = label->objectName();
    // A caption and its mark box toggle the same mark.
    if (name == u"Label6"_s || name == u"Label11"_s)
        toggle(ui_.Label11);
    else if (name == u"Label8"_s || name == u"Label12"_s)
        toggle(ui_.Label12);
    else if (const int column = columnOf(name))
        columnClicked(column);
}

void EntryWindow::labelDoubleClicked(QObject *label)
{
    if (const int column = columnOf(label->objectName()))
        columnDoubleClicked(column);
}

void EntryWindow::columnClicked(int column)
{
    // A column with its own name toggles its mark; a column still at its default name asks first
    // and opens the user column dialog on Yes.
    if (columnLabel(column)->text() != defaultColumnName(column)) {
        toggle(markBox(column));
        return;
    }
    const auto answer = ctx_.messages->alert(
        this, ui::Icon::Question, ui::Buttons::YesNo,
        u"チェック欄（ユーザー設定%1）は，自由に名前を変えて，使うことができます。このチェック欄を使用しますか？"_s
            .arg(column));
    if (answer == ui::Answer::Yes)
        openUserCheck(ctx_, *this, column, false);
}

void EntryWindow::columnDoubleClicked(int column)
{
    // A double click toggles the mark and opens the user column dialog with true as its last
    // argument, unlike the single click.
    toggle(markBox(column));
    openUserCheck(ctx_, *this, column, true);
}

void EntryWindow::showExample()
{
    // Opened modally at this window's position, and deleted when it closes.
    auto *w = new EntryExampleWindow(this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(w, ui::windowTop(this), ui::windowLeft(this));
    w->execModal();
}

void EntryWindow::showColumnHelp()
{
    auto *w = new UserCheckHelpWindow(this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ui::moveWindowTwips(w, ui::windowTop(this), ui::windowLeft(this));
    w->execModal();
}

EntryWindow *openNewEntryWindow(AppContext &ctx, bool firstOfRun)
{
    // Placed above the main menu and kept on screen, then shown empty; the menu is hidden once the
    // window is up.
    ui::WaitCursor wait;
    auto *w = new EntryWindow(ctx, nullptr, firstOfRun);
    if (QWidget *menu = ctx.mainMenu) {
        const ui::WindowPlace at = ui::placeAboveMenu(ui::placeOf(menu));
        ui::moveWindowTwips(w, at.top, at.left);
        ui::placeOnScreen(w);
    }
    w->showAs(EditMode::NewEntry);
    w->clearAll();
    w->show();
    if (ctx.mainMenu)
        ctx.mainMenu->hide();
    return w;
}

EntryWindow *openEntryWindowForChange(AppContext &ctx, EntryListWindow &list, bool firstOfRun)
{
    // Filled from the selected slot, placed where the search window stands, and shown in its place
    // while the search window is hidden.
    QWidget &search = *list.listWindow();
    auto *w = new EntryWindow(ctx, &list, firstOfRun);
    w->showAs(EditMode::Change);
    w->fillFrom(ctx.book.at(ctx.selectedSlot));
    ui::moveWindowTwips(w, ui::windowTop(&search), ui::windowLeft(&search));
    ui::placeOnScreen(w);
    w->show();
    search.hide();
    return w;
}

// --- DATHELP -------------------------------------------------------------------------------

namespace {

// The green ovals round the points of interest and the lines to their notes,
// in twips on the window's surface.
struct Oval {
    // The oval's bounding box, in twips.
    int left, top, width, height;
    int fromX, fromY, toX, toY; // the line to the note
};
const Oval kOvals[] = {
    {1140, 1400, 1980, 420, 2100, 1820, 2100, 2170},  // the spaces of address line 2
    {1140, 2600, 1500, 420, 2640, 2810, 4200, 2600},  // the reading
    {1560, 2960, 420, 420, 1980, 3170, 4080, 3200},   // the space in the name
    {1140, 3440, 900, 420, 2040, 3700, 3720, 4200},   // the spaces of the joint name
    {5580, 780, 3500, 2180, 7600, 780, 7600, 700},    // the memo
    {5560, 3300, 420, 600, 5980, 3450, 7560, 3280},   // the check marks
    {4860, 3860, 4560, 950, 6000, 4800, 6000, 4810},  // the user check columns
};

class ExampleOverlay : public QWidget {
public:
    explicit ExampleOverlay(QWidget *surface) : QWidget(surface)
    {
        // Mouse events pass through to the form's controls underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Sized once to the surface it covers.
        resize(surface->size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen green(QColor(0, 160, 0), 2);
        p.setPen(green);
        p.setBrush(Qt::NoBrush);
        for (const Oval &o : kOvals) {
            // Each twip value is converted to pixels on every paint.
            p.drawEllipse(QRect(ui::twipsToPx(o.left), ui::twipsToPx(o.top), ui::twipsToPx(o.width),
                                ui::twipsToPx(o.height)));
            p.drawLine(ui::twipsToPx(o.fromX), ui::twipsToPx(o.fromY), ui::twipsToPx(o.toX),
                       ui::twipsToPx(o.toY));
        }
    }
};

} // namespace

void EntryExampleWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Shape1, u"Shape1"_s);
}

EntryExampleWindow::EntryExampleWindow(QWidget *parent) : ui::FormWindow(ui::forms::datHelp(), parent)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    const QColor darkBlue(0, 0, 128);
    // Labels are styled by name prefix: Box as sunken panels, with Box7 aligned to the top; Mark
    // as mark boxes; Note as dark blue wrapped text.
    for (QLabel *l : surface()->findChildren<QLabel *>()) {
        const QString n = l->objectName();
        if (n.startsWith(u"Box"_s)) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAutoFillBackground(true);
            l->setBackgroundRole(QPalette::Base);
            l->setAlignment(n == u"Box7"_s ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
        } else if (n.startsWith(u"Mark"_s)) {
            styleMarkBox(l);
        } else if (n.startsWith(u"Note"_s)) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, darkBlue);
            l->setPalette(pal);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    if (auto *shape = ui_.Shape1) {
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(u"QFrame#Shape1 { border: 1px dotted palette(window-text); }"_s);
        shape->lower();
    }
    auto *overlay = new ExampleOverlay(surface());
    // The overlay is raised above the labels, then the close button is raised above the overlay so
    // it stays visible.
    overlay->raise();
    ui_.Command1->raise();
    connect(ui_.Command1, &QPushButton::clicked, this, &QWidget::close);
}


} // namespace portome
