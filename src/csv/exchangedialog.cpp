#include "csv/exchangedialog.h"

#include "ui/appcontext.h"
#include "core/settings.h"
#include "csv/folders.h"
#include "csv/helpwindow.h"
#include "ui/forms_csv.h"
#include "ui/icons.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace portome::csv {

namespace {
constexpr int kBoxMin = 0;
constexpr int kBoxMax = 20;
} // namespace

void placeOverMainMenu(AppContext &ctx, QWidget *w)
{
    if (QWidget *menu = ctx.mainMenu)
        ui::centreWindowOn(w, menu);
    ui::placeOnScreen(w);
}

ExchangeDialog::ExchangeDialog(AppContext &ctx, QWidget *parent, DriveList drives)
    : ui::FormWindow(ui::forms::exchangeDialog(), parent),
      ctx_(ctx),
      mode_(ctx.listChanged == ListChange::ImportedList ? Mode::Save : Mode::Import)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ui::programIcon());
    if (mode_ == Mode::Save) {
        setWindowTitle(u"ファイルの保存"_s);
        ctl<QGroupBox>(u"Frame1"_s)->setTitle(u"保存ファイルの構成"_s);
    }
    // the captions name the boxes their mnemonics lead to
    ctl<QLabel>(u"Label1"_s)->setBuddy(ctl<QLineEdit>(u"Text1"_s));
    ctl<QLabel>(u"Label4"_s)->setBuddy(ctl<QWidget>(u"Combo1"_s));
    ctl<QLabel>(u"Label2"_s)->setBuddy(ctl<QWidget>(u"Dir1"_s));
    ctl<QLabel>(u"Label3"_s)->setBuddy(ctl<QWidget>(u"Drive1"_s));

    chooser_ = new FileChooser(*this, *ctx_.messages, std::move(drives));
    connect(chooser_, &FileChooser::fileActivated, this, &ExchangeDialog::confirm);
    auto *name = ctl<QLineEdit>(u"Text1"_s);
    name->setText(QString::fromLatin1(kCsvPattern));
    name->selectAll();

    for (int i = 0; i < kMappingBoxes; ++i) {
        QLineEdit *b = box(i);
        b->setText(QString::number(ctx_.settings.inpf[size_t(i)]));
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this, b] { keepInRange(b); });
        ui::makeSpinButton(ctl<QScrollBar>(u"VScroll1(%1)"_s.arg(i)), [this, b](int step) { spin(b, step); });
    }

    connect(ctl<QPushButton>(u"Command1"_s), &QPushButton::clicked, this, &ExchangeDialog::confirm);
    connect(ctl<QPushButton>(u"Command2"_s), &QPushButton::clicked, this, &QWidget::close);
    connect(ctl<QPushButton>(u"Command3"_s), &QPushButton::clicked, this, &ExchangeDialog::showHelp);

    loadDirectory();
}

QLineEdit *ExchangeDialog::box(int i) const { return ctl<QLineEdit>(u"Text2(%1)"_s.arg(i)); }

void ExchangeDialog::loadDirectory()
{
    // the last directory of an import or export; one that is gone gives way
    // to the data directory
    QString dir = ctx_.settings.inputDir;
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        dir = ctx_.dir.path();
        ctx_.settings.inputDir = dir;
    }
    if (!canList(dir)) {
        ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok,
                             u"フォルダ「%1」を開けません。\n原因：読み取りが許可されていません。"_s.arg(dir));
        dir = ctx_.dir.path();
    }
    chooser_->setDirectory(dir);
}

CsvMapping ExchangeDialog::mapping() const
{
    std::array<QString, kMappingBoxes> texts;
    for (int i = 0; i < kMappingBoxes; ++i)
        texts[size_t(i)] = box(i)->text();
    return CsvMapping::fromBoxTexts(texts);
}

bool ExchangeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *b = qobject_cast<QLineEdit *>(watched); b && b->objectName().startsWith(u"Text2("_s))
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
    }
    return ui::FormWindow::eventFilter(watched, event);
}

void ExchangeDialog::keepInRange(QLineEdit *b)
{
    const double value = leadingNumber(b->text());
    QString kept;
    if (value < 1)
        kept = QString::number(kBoxMin);
    else if (value > kBoxMax)
        kept = QString::number(kBoxMax);
    else
        return;
    if (b->text() != kept)
        b->setText(kept);
    b->selectAll();
}

void ExchangeDialog::spin(QLineEdit *b, int step)
{
    const double wanted = leadingNumber(b->text()) + step;
    if (wanted < kBoxMin || wanted > kBoxMax)
        ctx_.messages->beep();
    else
        b->setText(QString::number(wanted));
}

void ExchangeDialog::confirm()
{
    if (mode_ == Mode::Save)
        exportCsv();
    else
        importCsv();
}

void ExchangeDialog::fail(const QString &message)
{
    ctx_.messages->alert(this, ui::Icon::Error, ui::Buttons::Ok, message);
}

void ExchangeDialog::storeMapping()
{
    ctx_.settings.inpf = mapping().settingsValues();
    ctx_.settings.inputDir = chooser_->directory();
}

void ExchangeDialog::showHelp()
{
    auto *help = new ImportHelpWindow(mode_ == Mode::Save, this);
    placeOverMainMenu(ctx_, help);
    help->execModal();
}


// --- opening ---------------------------------------------------------------------

ExchangeDialog *openImportDialog(AppContext &ctx)
{
    if (ctx.mainMenu) {
        for (auto *open : ctx.mainMenu->findChildren<ExchangeDialog *>(Qt::FindDirectChildrenOnly)) {
            if (open->isVisible()) {
                open->raise();
                open->activateWindow();
                return open;
            }
        }
    }
    auto *dialog = new ExchangeDialog(ctx, ctx.mainMenu);
    placeOverMainMenu(ctx, dialog);
    dialog->show();
    return dialog;
}

SaveResult runSaveDialog(AppContext &ctx, QWidget &preview)
{
    auto *dialog = new ExchangeDialog(ctx, &preview);
    bool saved = false;
    QObject::connect(dialog, &ExchangeDialog::listSaved, dialog, [&saved] { saved = true; });
    placeOverMainMenu(ctx, dialog);
    dialog->execModal();
    return saved ? SaveResult::Saved : SaveResult::Cancelled;
}


} // namespace portome::csv
