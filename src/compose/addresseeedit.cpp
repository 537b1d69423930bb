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
    // Without a current entry, a shared blank entry is returned. It is reset on every call, so
    // edits written into it by an earlier call do not carry over.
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
    // Only non-empty lines containing a half-width space are realigned; others are kept as stored.
    if (!line.isEmpty() && line.contains(u' '))
        line = alignToFifteenthCell(line);
}

} // namespace

void AddresseeEditor::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Command4, u"Command4"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(Label7, u"Label7"_s);
    w.bind(Line1, u"Line1"_s);
    w.bind(Line2, u"Line2"_s);
    w.bind(Text1, u"Text1"_s);
    w.bind(Text2, u"Text2"_s);
    w.bind(Text3, u"Text3"_s);
    w.bind(Text4, u"Text4"_s);
    w.bind(Text5, u"Text5"_s);
}

AddresseeEditor::AddresseeEditor(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::addresseeEditor(), &preview),
      ctx_(ctx),
      preview_(preview),
      bookMode_(ctx.workingList.origin != ListOrigin::CsvImport)
{
    ui_.bind(*this);
    ui_.Label4->adjustSize();
    const QColor darkRed(128, 0, 0);
    // These four labels are recoloured dark red. In book mode, useSmallLayout blanks their text
    // afterwards.
    for (const char16_t *name : {u"Label14(0)", u"Label14(1)", u"Label6(0)", u"Label6(1)"}) {
        auto *l = tableControl<QLabel>(QString::fromUtf16(name));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, darkRed);
        l->setPalette(pal);
    }
    entry::bindWindowRules(this, u"DATHNSH", ctx_);

    // The layout is settled before the boxes are filled and before placeOverPreview. Centring
    // therefore uses the fixed size the small layout sets.
    if (bookMode_)
        useSmallLayout();
    fillBoxes();
    new entry::PostalAssist(ctx_, *this,
                            {ui_.Text1, ui_.Text2, ui_.Text3, ui_.Text5, ui_.Text4, ui_.Command3, ui_.Command4,
                             ui_.Label7});
    placeOverPreview();

    connect(ui_.Command1, &QPushButton::clicked, this, &AddresseeEditor::confirm);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
}

void AddresseeEditor::useSmallLayout()
{
    // Positions and widths are in twips and converted to pixels. The top is always set, while left
    // and width stay unchanged when given as -1.
    auto moveTo = [this](const char16_t *name, int top, int left = -1, int width = -1) {
        QWidget *w = tableControl(QString::fromUtf16(name));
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
        tableControl<QLabel>(QString::fromUtf16(name))->setText(QString());
    ui_.Line1->hide();
    ui_.Line2->hide();
    surface()->setFixedSize(ui::twipsToPx(5340), ui::twipsToPx(4200));
    // The window is fixed to the surface's size, so it cannot be resized in this layout.
    setFixedSize(surface()->size());
}

void AddresseeEditor::fillBoxes()
{
    WorkingEntry &e = shownEntry(ctx_);
    ui_.Text1->setText(e.postalCode);
    ui_.Text2->setText(e.addressLine1);
    ui_.Text4->setText(e.name);
    // Realignment rewrites the working entry itself when the boxes are filled. The change stays
    // even if the dialog is cancelled.
    if (bookMode_)
        realignStoredLine(e.addressLine2);
    ui_.Text3->setText(e.addressLine2);
    if (bookMode_)
        realignStoredLine(e.addressLine3);
    ui_.Text5->setText(e.addressLine3);
}

void AddresseeEditor::placeOverPreview()
{
    ui::centreWindowOn(this, &preview_);
    ui::placeOnScreen(this);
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
    e.postalCode = ui_.Text1->text();
    e.addressLine1 = ui_.Text2->text();
    e.name = ui_.Text4->text();
    e.addressLine2 = alignToFifteenthCell(ui_.Text3->text());
    e.addressLine3 = alignToFifteenthCell(ui_.Text5->text());
    ctx_.workingList.change = ListChange::ImportedList;
    preview_.composeRecipient();
    close();
}

void AddresseeEditor::confirmBook()
{
    WorkingEntry &e = shownEntry(ctx_);
    // An empty name is refused. The box gets the entry's name back and the dialog stays open.
    if (ui_.Text4->text().isEmpty()) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, u"ここでは、氏名の消去はできません！"_s);
        ui_.Text4->setText(e.name);
        return;
    }
    // The comparison is against the working entry, whose lines are already realigned in book mode.
    // Realignment alone therefore does not count as a change.
    const bool changed = ui_.Text1->text() != e.postalCode || ui_.Text2->text() != e.addressLine1
        || ui_.Text3->text() != e.addressLine2 || ui_.Text5->text() != e.addressLine3
        || ui_.Text4->text() != e.name;
    // The question is asked only when something differs. On any answer other than Yes the boxes
    // are refilled from the entry and the dialog stays open; with no difference the values are
    // written and the book saved without asking.
    if (changed
        && ctx_.messages->alert(this, ui::Icon::Question, ui::Buttons::YesNo,
                                u"『"_s + e.name + u"』さんの住所録ﾃﾞｰﾀを変更します。よろしいですか？"_s)
            != ui::Answer::Yes) {
        fillBoxes();
        return;
    }
    e.postalCode = ui_.Text1->text();
    e.addressLine1 = ui_.Text2->text();
    e.addressLine2 = ui_.Text3->text();
    e.addressLine3 = ui_.Text5->text();
    e.name = ui_.Text4->text();
    const int slot = e.bookSlot;
    // For a slot outside 0 to kBookSlots-1, only the working entry changes, but the book is still
    // saved.
    if (slot >= 0 && slot < kBookSlots) {
        AddressRecord &r = ctx_.book.at(slot);
        r.set(Fld::PostalCode, e.postalCode);
        r.set(Fld::AddressLine1, e.addressLine1);
        r.set(Fld::AddressLine2, e.addressLine2);
        r.set(Fld::AddressLine3, e.addressLine3);
        r.set(Fld::Name, e.name);
    }
    ctx_.saveBook(this);
    // Only a list built from the search window is marked as changed from the book.
    if (ctx_.workingList.origin == ListOrigin::SearchWindow)
        ctx_.workingList.change = ListChange::Book;
    preview_.composeRecipient();
    close();
}

void openAddresseeEditor(AppContext &ctx, PreviewWindow &preview)
{
    // The dialog frees itself on close, and execModal returns once it is closed.
    auto *w = new AddresseeEditor(ctx, preview);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->execModal();
}

} // namespace portome
