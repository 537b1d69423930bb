#include "compose/addresseeedit.h"

#include "compose/dialogrules.h"
#include "compose/preview.h"
#include "ui/appcontext.h"
#include "ui/postalassist.h"
#include "ui/rulebinding.h"
#include "ui/forms_dialogs.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// The working list's entry shown in the preview; the dialog is modal, so it
// stays the same while the dialog is open.
WorkingEntry &shownEntry(AppContext &ctx)
{
    if (WorkingEntry *e = ctx.workingList.currentEntry())
        return *e;
    static WorkingEntry none;
    none = WorkingEntry{};
    return none;
}

// A stored line of a book entry that holds a half-width space is brought to
// end in the 15th cell.
void realignStoredLine(QString &line)
{
    if (!line.isEmpty() && line.contains(u' '))
        line = alignToFifteenthCell(line);
}

} // namespace

AddresseeEditor::AddresseeEditor(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::addresseeEditor(), &preview),
      ctx_(ctx),
      preview_(preview),
      bookMode_(ctx.workingList.origin != ListOrigin::CsvImport)
{
    ctl<QLabel>(u"Label4"_s)->adjustSize();
    const QColor darkRed(128, 0, 0);
    for (const char16_t *name : {u"Label14(0)", u"Label14(1)", u"Label6(0)", u"Label6(1)"}) {
        auto *l = ctl<QLabel>(QString::fromUtf16(name));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, darkRed);
        l->setPalette(pal);
    }
    entry::bindWindowRules(this, u"DATHNSH", ctx_);

    if (bookMode_)
        useSmallLayout();
    fillBoxes();
    new entry::PostalAssist(ctx_, *this,
                            {u"Text1"_s, u"Text2"_s, u"Text3"_s, u"Text5"_s, u"Text4"_s, u"Command3"_s,
                             u"Command4"_s, u"Label7"_s});
    placeOverPreview();

    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &AddresseeEditor::confirm);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
}

void AddresseeEditor::useSmallLayout()
{
    auto moveTo = [this](const char16_t *name, int top, int left = -1, int width = -1) {
        QWidget *w = ctl(QString::fromUtf16(name));
        QRect g = w->geometry();
        g.moveTop(ui::twipsToPx(top));
        if (left >= 0)
            g.moveLeft(ui::twipsToPx(left));
        if (width >= 0)
            g.setWidth(ui::twipsToPx(width));
        w->setGeometry(g);
    };
    moveTo(u"Label2", 1020);
    moveTo(u"Label3", 2320);
    moveTo(u"Text2", 960, -1, 3735);
    moveTo(u"Text3", 1320, -1, 3735);
    moveTo(u"Text5", 1680, -1, 3735);
    moveTo(u"Text4", 2280);
    moveTo(u"Command1", 3060, 2520);
    moveTo(u"Command2", 3060, 3840);
    // the postal lookups' message, under the name box
    moveTo(u"Label7", 2700, 1200, 3960);
    for (const char16_t *name : {u"Label4", u"Label14(0)", u"Label14(1)", u"Label6(0)", u"Label6(1)"})
        ctl<QLabel>(QString::fromUtf16(name))->setText(QString());
    ctl(u"Line1"_s)->hide();
    ctl(u"Line2"_s)->hide();
    surface()->setFixedSize(ui::twipsToPx(5340), ui::twipsToPx(4200));
    setFixedSize(surface()->size());
}

void AddresseeEditor::fillBoxes()
{
    WorkingEntry &e = shownEntry(ctx_);
    ctl<QLineEdit>(u"Text1"_s)->setText(e.postalCode);
    ctl<QLineEdit>(u"Text2"_s)->setText(e.addressLine1);
    ctl<QLineEdit>(u"Text4"_s)->setText(e.name);
    if (bookMode_)
        realignStoredLine(e.addressLine2);
    ctl<QLineEdit>(u"Text3"_s)->setText(e.addressLine2);
    if (bookMode_)
        realignStoredLine(e.addressLine3);
    ctl<QLineEdit>(u"Text5"_s)->setText(e.addressLine3);
}

void AddresseeEditor::placeOverPreview()
{
    ui::centreWindowOn(this, &preview_);
    ui::placeOnScreen(this);
}

QString AddresseeEditor::box(const QString &name) const
{
    return ctl<QLineEdit>(name)->text();
}

void AddresseeEditor::confirm()
{
    if (bookMode_)
        confirmBook();
    else
        confirmImported();
}

void AddresseeEditor::confirmImported()
{
    WorkingEntry &e = shownEntry(ctx_);
    e.postalCode = box(u"Text1"_s);
    e.addressLine1 = box(u"Text2"_s);
    e.name = box(u"Text4"_s);
    e.addressLine2 = alignToFifteenthCell(box(u"Text3"_s));
    e.addressLine3 = alignToFifteenthCell(box(u"Text5"_s));
    ctx_.listChanged = ListChange::ImportedList;
    preview_.composeRecipient();
    close();
}

void AddresseeEditor::confirmBook()
{
    WorkingEntry &e = shownEntry(ctx_);
    if (box(u"Text4"_s).isEmpty()) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, u"ここでは、氏名の消去はできません！"_s);
        ctl<QLineEdit>(u"Text4"_s)->setText(e.name);
        return;
    }
    const bool changed = box(u"Text1"_s) != e.postalCode || box(u"Text2"_s) != e.addressLine1
        || box(u"Text3"_s) != e.addressLine2 || box(u"Text5"_s) != e.addressLine3
        || box(u"Text4"_s) != e.name;
    if (changed
        && ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::YesNo,
                                u"『"_s + e.name + u"』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s)
            != ui::Answer::Yes) {
        fillBoxes();
        return;
    }
    e.postalCode = box(u"Text1"_s);
    e.addressLine1 = box(u"Text2"_s);
    e.addressLine2 = box(u"Text3"_s);
    e.addressLine3 = box(u"Text5"_s);
    e.name = box(u"Text4"_s);
    const int slot = e.bookSlot;
    if (slot >= 0 && slot < kBookSlots) {
        AddressRecord &r = ctx_.book.at(slot);
        r.set(Fld::PostalCode, e.postalCode);
        r.set(Fld::AddressLine1, e.addressLine1);
        r.set(Fld::AddressLine2, e.addressLine2);
        r.set(Fld::AddressLine3, e.addressLine3);
        r.set(Fld::Name, e.name);
    }
    ctx_.saveBook(this);
    if (ctx_.workingList.origin == ListOrigin::SearchWindow)
        ctx_.listChanged = ListChange::Book;
    preview_.composeRecipient();
    close();
}

void openAddresseeEditor(AppContext &ctx, PreviewWindow &preview)
{
    auto *w = new AddresseeEditor(ctx, preview);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->execModal();
}

} // namespace portome
