/*
 * Lists every name of the working list, in preview order, with the current entry selected. The
 * kana-row buttons and the reading search both move the selection to the first entry that matches,
 * and 表示 or a double click tells the preview to show the selected row. The list's rows and the
 * working list's entries share the same indexes, so a row number is used directly as an entry
 * index.
 */
#include "compose/directselect.h"

#include "browse/listlogic.h"
#include "compose/dialogs.h"
#include "compose/preview.h"
#include "ui/appcontext.h"
#include "ui/forms_dialogs.h"
#include "ui/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {
constexpr int kTitleLength = 18;

// Only half-width leading spaces are removed; full-width ones stay in the listed name.
QString withoutLeadingSpaces(const QString &text)
{
    qsizetype b = 0;
    while (b < text.size() && text.at(b) == u' ')
        ++b;
    return text.mid(b);
}
} // namespace

// A 20-character title becomes its first 18 characters followed by "…", 19 in all. A title of
// exactly 18 is kept whole.
QString directSelectionTitle(const QString &title)
{
    if (title.size() <= kTitleLength)
        return title;
    return title.left(kTitleLength) + u"…"_s;
}

void DirectSelection::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(Label3, u"Label3"_s);
    w.bind(Label5, u"Label5"_s);
    w.bind(List1, u"List1"_s);
    w.bind(Picture1, u"Picture1"_s);
    w.bind(Text1, u"Text1"_s);
    // kanaRows[i] is bound to Command(i + 3), so the ten buttons are Command3 to Command12.
    for (size_t i = 0; i < kanaRows.size(); ++i)
        w.bind(kanaRows[i], u"Command%1"_s.arg(i + 3));
}

DirectSelection::DirectSelection(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::directSelection(), &preview),
      ctx_(ctx),
      preview_(preview)
{
    ui_.bind(*this);
    for (const char16_t *name : {u"Label2(0)", u"Label2(1)", u"Label2(2)"}) {
        auto *l = tableControl<QLabel>(QString::fromUtf16(name));
        l->setAutoFillBackground(true); // the caption breaks its frame's line
        l->adjustSize();
    }
    ui_.Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ui_.Picture1->setBackgroundRole(QPalette::Base);

    const WorkingList &list = ctx_.workingList;
    // the names in preview order, the shown one selected
    for (const WorkingEntry &e : list.entries)
        ui_.List1->addItem(withoutLeadingSpaces(e.name));
    // Label3 shows the 1-based position of the selected row and is emptied when no row is
    // selected.
    connect(ui_.List1, &QListWidget::currentRowChanged, this, [this](int row) {
        ui_.Label3->setText(row >= 0 ? QString::number(row + 1) : QString());
    });
    ui_.Label5->setText(QString::number(list.count()));
    // A current index outside the list leaves nothing selected.
    selectRow(list.current);
    // the list's title above the names
    auto *title = ui_.Label1;
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setText(directSelectionTitle(list.title));
    // an imported list has no readings to search
    if (list.origin == ListOrigin::CsvImport) {
        for (QPushButton *b : ui_.kanaRows)
            b->hide();
        for (const char16_t *name :
             {u"Text1", u"Shape1(0)", u"Shape1(1)", u"Label2(0)", u"Label2(1)", u"Label2(2)"})
            tableControl(QString::fromUtf16(name))->hide();
        QRect g = ui_.List1->geometry();
        g.setTop(ui::twipsToPx(600));
        g.setHeight(ui::twipsToPx(4890));
        ui_.List1->setGeometry(g);
    }

    // k is captured by value, so each button keeps its own row number.
    for (int k = 0; k < kKanaRows; ++k)
        connect(ui_.kanaRows[size_t(k)], &QPushButton::clicked, this,
                [this, k] { jumpToKanaRow(k); });
    connect(ui_.Text1, &QLineEdit::textChanged, this, &DirectSelection::searchReading);
    connect(ui_.List1, &QListWidget::itemDoubleClicked, this, &DirectSelection::showSelected);
    connect(ui_.Command1, &QPushButton::clicked, this, &DirectSelection::showSelected);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
}

void DirectSelection::selectRow(int row)
{
    // Out-of-range rows are ignored, which also covers an empty list.
    if (row < 0 || row >= ui_.List1->count())
        return;
    ui_.List1->setCurrentRow(row);
    ui_.List1->scrollToItem(ui_.List1->item(row));
}

void DirectSelection::jumpToKanaRow(int kanaRow)
{
    const WorkingList &list = ctx_.workingList;
    for (int p = 0; p < list.count(); ++p) {
        // The first match in list order wins. With no match the selection is unchanged, but the
        // focus still moves to the list.
        if (startsInKanaRow(list.entries[size_t(p)].reading, kanaRow)) {
            selectRow(p);
            break;
        }
    }
    ui_.List1->setFocus();
}

void DirectSelection::searchReading(const QString &text)
{
    // Clearing the search box returns the selection to the first row.
    if (text.isEmpty()) {
        selectRow(0);
        return;
    }
    const WorkingList &list = ctx_.workingList;
    for (int p = 0; p < list.count(); ++p) {
        // A plain prefix test on the stored reading; the first entry in list order that matches is
        // selected.
        if (list.entries[size_t(p)].reading.startsWith(text)) {
            selectRow(p);
            return;
        }
    }
}

void DirectSelection::showSelected()
{
    const int row = ui_.List1->currentRow();
    // The row is checked against the working list again. The dialog closes even when nothing is
    // shown.
    if (row >= 0 && row < ctx_.workingList.count())
        preview_.showEntry(row);
    close();
}

void openDirectSelection(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
    runPlacedDialog(new DirectSelection(ctx, preview), top, left);
}

} // namespace portome
