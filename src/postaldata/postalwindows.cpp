/*
 * Runs the postal data's two windows. importPostalData asks for files, then on a worker thread
 * reads them with readFiles and saves the index with saveData. Only after both succeed does it
 * rename the data in use and reload the postal loader; any failure leaves the previous data.
 * openPostalCheck makes sure the loader's index is loaded before opening PostalCheckWindow. That
 * window's refresh fills its list from checkBook, and its apply writes the checked suggestions
 * through the context's replaceEntry, then checks the book again.
 */
#include "postaldata/postalwindows.h"

#include "core/textcells.h"
#include "entry/postalloader.h"
#include "postaldata/japanpost.h"
#include "postaldata/source.h"
#include "ui/appcontext.h"
#include "ui/forms_postal.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"
#include "ui/waitcursor.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

using namespace Qt::StringLiterals;

namespace portome::postaldata {

namespace {

// Runs work on a worker thread while the windows keep drawing, and returns
// once it is done
template <class Work> void inBackground(Work work)
{
    QEventLoop loop;
    QThread *worker = QThread::create(std::move(work));
    // finished is sent from the worker thread, so it reaches the loop queued and quits it even if
    // the work ends before exec starts.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Excluding user input keeps the windows repainting while clicks and keys wait until the work
    // is done.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // wait makes sure the thread has fully ended before it is deleted.
    worker->wait();
    delete worker;
}

// What the files make, or why they do not
struct Imported {
    Places places;
    DataInfo info;
    QString failure; // names the file and what is wrong
    bool offices = false;
};

Imported readFiles(const QStringList &paths)
{
    Imported out;
    bool towns = false;
    // The first file that fails to open or read stops the import, and the message names that file.
    for (const QString &path : paths) {
        const QString shown = QDir::toNativeSeparators(path);
        const Opened opened = openPublishedList(path);
        if (!opened.list) {
            out.failure = u"%1：%2"_s.arg(shown, opened.failure);
            return out;
        }
        if (const auto failed = readList(*opened.list, out.places)) {
            out.failure = u"%1：%2"_s.arg(shown, *failed);
            return out;
        }
        // At least one towns list is required; an offices list alone is refused below.
        towns = towns || opened.list->kind != ListKind::Offices;
        out.offices = out.offices || opened.list->kind == ListKind::Offices;
        // The newest date among the lists becomes the data's month, cut to its first day below;
        // with no dates at all the current day is used.
        if (opened.list->date.isValid() && (!out.info.month.isValid() || opened.list->date > out.info.month))
            out.info.month = opened.list->date;
        out.info.sources << QFileInfo(path).fileName();
    }
    if (!towns) {
        out.failure = u"町域の一覧（utf_ken_all.zip の utf_all.csv、または ken_all.zip の KEN_ALL.CSV）がありません。"
                      "事業所の一覧（jigyosyo.zip）は、町域の一覧と一緒に選んで下さい。"_s;
        return out;
    }
    if (!out.info.month.isValid())
        out.info.month = QDate::currentDate();
    out.info.month = QDate(out.info.month.year(), out.info.month.month(), 1);
    // Distinct town codes plus distinct office codes, so a code present in both maps counts twice.
    out.info.codes = int(out.places.towns.size() + out.places.offices.size());
    out.info.present = true;
    return out;
}

} // namespace

void importPostalData(AppContext &ctx, QWidget &from)
{
    const QStringList paths = ctx.nav->chooseFiles(
        from, {FileQuestion::Mode::Open, u"郵便番号データの読み込み"_s,
               u"日本郵便の郵便番号データ (*.zip *.csv *.CSV *.ZIP);;すべてのファイル (*)"_s, {}});
    if (paths.isEmpty())
        return;
    Imported imported;
    std::optional<QString> failedSave;
    {
        // The wait cursor is scoped, so it is restored before any alert.
        ui::WaitCursor wait;
        const DataDir dir = ctx.dir;
        // imported and failedSave are captured by reference; inBackground returns only after the
        // worker ends, so both are set by the time they are read below.
        inBackground([&imported, &failedSave, paths, dir] {
            imported = readFiles(paths);
            if (!imported.failure.isEmpty())
                return;
            // the offices' list of an earlier import stays when none came now
            failedSave = saveData(dir, imported.places, imported.info, imported.offices);
        });
    }
    if (!imported.failure.isEmpty()) {
        ctx.messages->alert(&from, ui::Icon::Warning, ui::Buttons::Ok,
                            u"郵便番号データを読み込めませんでした。\n%1\n\n今までのデータ（%2）をそのまま使います。"_s.arg(
                                imported.failure, ctx.postalDataName));
        return;
    }
    if (failedSave) {
        ctx.messages->alert(&from, ui::Icon::Error, ui::Buttons::Ok,
                            u"郵便番号データを保存できませんでした。\n原因：%1\n\n今までのデータ（%2）をそのまま使います。"_s.arg(
                                *failedSave, ctx.postalDataName));
        return;
    }
    ctx.postalDataName = dataName(ctx.dir);
    // The loader, when there is one, rereads the new files so lookups use them at once.
    if (ctx.postal)
        ctx.postal->reload(postalFiles(ctx.dir));
    ctx.messages->alert(&from, ui::Icon::Information, ui::Buttons::Ok,
                        u"郵便番号データを読み込みました（%1年%2月、%3 件）。\nこれからは、このデータで住所と郵便番号を調べます。"_s
                            .arg(imported.info.month.year())
                            .arg(imported.info.month.month())
                            .arg(QLocale(QLocale::Japanese).toString(imported.info.codes)));
}

void PostalCheckWindow::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(List1, u"List1"_s);
}

PostalCheckWindow::PostalCheckWindow(AppContext &ctx) : ui::FormWindow(ui::forms::postalCheck()), ctx_(ctx)
{
    ui_.bind(*this);
    setWindowIcon(ui::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    ui_.List1->setUniformItemSizes(true);
    connect(ui_.Command1, &QPushButton::clicked, this, &PostalCheckWindow::apply);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
    refresh();
}

void PostalCheckWindow::refresh()
{
    const entry::PostalIndex *index = ctx_.postal ? ctx_.postal->index() : nullptr;
    // With no loader or no loaded index there is nothing to check against, and the list comes up
    // empty.
    rows_ = index ? checkBook(ctx_.book, *index) : std::vector<CheckRow>();
    ui_.List1->clear();
    int fixable = 0;
    for (const CheckRow &row : rows_) {
        const AddressRecord &e = ctx_.book.at(row.slot);
        // Each line is the name, the written code and the suggestion in fixed cells, then the
        // first address line and the finding. Items are made in rows_ order, so item i is
        // rows_[i], which apply relies on.
        auto *item = new QListWidgetItem(inCells(e.name(), 10) + inCells(e.postalCode(), 5)
                                             + inCells(row.suggestion.isEmpty() ? u"―"_s : row.suggestion, 6)
                                             + e.addressLine1().trimmed() + u"　"_s + findingText(row),
                                         ui_.List1);
        if (!row.suggestion.isEmpty()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            ++fixable;
        } else {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    ui_.Label1->setText(rows_.empty()
                            ? u"%1で確かめました。住所録の %2 件の郵便番号は、どれも住所と合っています。"_s.arg(ctx_.postalDataName)
                                  .arg(ctx_.book.entryCount)
                            : u"%1で確かめました。合わない人 %2 人（直し方がわかる人 %3 人）"_s
                                  .arg(ctx_.postalDataName)
                                  .arg(rows_.size())
                                  .arg(fixable));
    // The fix button is usable only when some row has a suggestion.
    ui_.Command1->setEnabled(fixable > 0);
}

void PostalCheckWindow::apply()
{
    int changed = 0;
    std::optional<QString> failed;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QListWidgetItem *item = ui_.List1->item(int(i));
        if (rows_[i].suggestion.isEmpty() || item->checkState() != Qt::Checked)
            continue;
        // the book's own edit: saved, and announced to the windows that show it
        if (const auto cause = ctx_.replaceEntry(rows_[i].slot, rows_[i].changed); cause && !failed)
            failed = cause;
        ++changed;
    }
    if (failed)
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"住所録ファイルに保存できませんでした。\n原因：%1"_s.arg(*failed));
    else if (changed > 0)
        ctx_.messages->alert(this, ui::Icon::Information, ui::Buttons::Ok,
                             u"%1 人の郵便番号を直しました。"_s.arg(changed));
    // Checking again drops the rows whose code now matches.
    refresh();
}

void openPostalCheck(AppContext &ctx, QWidget &from)
{
    entry::PostalLoader *loader = ctx.postal;
    if (!loader || !loader->hasFiles()) {
        ctx.messages->alert(&from, ui::Icon::Information, ui::Buttons::Ok,
                            u"郵便番号のデータがありません。\n日本郵便の郵便番号データを読み込むか、skkdic-extra を入れて下さい。"_s);
        return;
    }
    // With no index yet, the loader is started and the loop waits for ready; the second look at
    // index skips the wait when load has already filled it.
    if (!loader->index()) {
        ui::WaitCursor wait;
        loader->load();
        QEventLoop loop;
        QObject::connect(loader, &entry::PostalLoader::ready, &loop, &QEventLoop::quit);
        if (!loader->index())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    auto *w = new PostalCheckWindow(ctx);
    // The window opens above the menu window it came from, then is kept on screen.
    const ui::WindowPlace at = ui::placeAboveMenu(ui::placeOf(&from));
    ui::moveWindowTwips(w, at.top, at.left);
    ui::placeOnScreen(w);
    w->show();
}

} // namespace portome::postaldata
