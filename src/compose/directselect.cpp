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

QString withoutLeadingSpaces(const QString &text)
{
    qsizetype b = 0;
    while (b < text.size() && text.at(b) == u' ')
        ++b;
    return text.mid(b);
}
} // namespace

QString directSelectionTitle(const QString &title)
{
    if (title.size() <= kTitleLength)
        return title;
    return title.left(kTitleLength) + u"…"_s;
}

DirectSelection::DirectSelection(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::directSelection(), &preview),
      ctx_(ctx),
      preview_(preview),
      names_(ctl<QListWidget>(u"List1"_s))
{
    for (const char16_t *name : {u"Label2(0)", u"Label2(1)", u"Label2(2)"}) {
        auto *l = ctl<QLabel>(QString::fromUtf16(name));
        l->setAutoFillBackground(true); // the caption breaks its frame's line
        l->adjustSize();
    }
    ctl<QLabel>(u"Label3"_s)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ctl<QWidget>(u"Picture1"_s)->setBackgroundRole(QPalette::Base);

    const WorkingList &list = ctx_.workingList;
    // the names in preview order, the shown one selected
    for (const WorkingEntry &e : list.entries)
        names_->addItem(withoutLeadingSpaces(e.name));
    connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
        ctl<QLabel>(u"Label3"_s)->setText(row >= 0 ? QString::number(row + 1) : QString());
    });
    ctl<QLabel>(u"Label5"_s)->setText(QString::number(list.count()));
    selectRow(list.current);
    // the list's title above the names
    auto *title = ctl<QLabel>(u"Label1"_s);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setText(directSelectionTitle(list.title));
    // an imported list has no readings to search
    if (list.origin == ListOrigin::CsvImport) {
        for (int k = 3; k <= 12; ++k)
            ctl(u"Command%1"_s.arg(k))->hide();
        for (const char16_t *name :
             {u"Text1", u"Shape1(0)", u"Shape1(1)", u"Label2(0)", u"Label2(1)", u"Label2(2)"})
            ctl(QString::fromUtf16(name))->hide();
        QRect g = names_->geometry();
        g.setTop(ui::twipsToPx(600));
        g.setHeight(ui::twipsToPx(4890));
        names_->setGeometry(g);
    }

    for (int k = 0; k < kKanaRows; ++k)
        connect(ctl<QPushButton>(u"Command%1"_s.arg(k + 3)), &QPushButton::clicked, this,
                [this, k] { jumpToKanaRow(k); });
    connect(ctl<QLineEdit>(u"Text1"_s), &QLineEdit::textChanged, this, &DirectSelection::searchReading);
    connect(names_, &QListWidget::itemDoubleClicked, this, &DirectSelection::showSelected);
    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &DirectSelection::showSelected);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
}

void DirectSelection::selectRow(int row)
{
    if (row < 0 || row >= names_->count())
        return;
    names_->setCurrentRow(row);
    names_->scrollToItem(names_->item(row));
}

void DirectSelection::jumpToKanaRow(int kanaRow)
{
    const WorkingList &list = ctx_.workingList;
    for (int p = 0; p < list.count(); ++p) {
        if (startsInKanaRow(list.entries[size_t(p)].reading, kanaRow)) {
            selectRow(p);
            break;
        }
    }
    names_->setFocus();
}

void DirectSelection::searchReading(const QString &text)
{
    if (text.isEmpty()) {
        selectRow(0);
        return;
    }
    const WorkingList &list = ctx_.workingList;
    for (int p = 0; p < list.count(); ++p) {
        if (list.entries[size_t(p)].reading.startsWith(text)) {
            selectRow(p);
            return;
        }
    }
}

void DirectSelection::showSelected()
{
    const int row = names_->currentRow();
    if (row >= 0 && row < ctx_.workingList.count())
        preview_.showEntry(row);
    close();
}

void openDirectSelection(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
    runPlacedDialog(new DirectSelection(ctx, preview), top, left);
}

} // namespace portome
