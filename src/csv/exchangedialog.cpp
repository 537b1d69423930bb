/*
 * Builds and drives the import and export dialog. The constructor binds the form's controls by
 * name, hands the file controls to a FileChooser, fills the six mapping boxes from the settings
 * and wires the buttons. It loads the starting directory last. OK and a double-click in the file
 * list both reach confirm, which picks import or export by the mode fixed at construction. The
 * settings in AppContext are shared state: loadDirectory and storeMapping write the directory and
 * the mapping back into them. Two entry points open the dialog: one non-modal over the main menu,
 * which reuses a visible dialog, and one modal over the preview, which reports whether listSaved
 * fired.
 */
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
// The range that keepInRange and spin hold each mapping box's number to.
constexpr int kBoxMin = 0;
constexpr int kBoxMax = 20;
} // namespace

void placeOverMainMenu(AppContext &ctx, QWidget *w)
{
    // Without a main menu the centring is skipped, but placeOnScreen still keeps the window on the
    // screen.
    if (QWidget *menu = ctx.mainMenu)
        ui::centreWindowOn(w, menu);
    ui::placeOnScreen(w);
}

void ExchangeDialog::Controls::bind(const FormWindow &w)
{
    w.bind(Combo1, u"Combo1"_s);
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    w.bind(Command3, u"Command3"_s);
    w.bind(Dir1, u"Dir1"_s);
    w.bind(Drive1, u"Drive1"_s);
    w.bind(Frame1, u"Frame1"_s);
    w.bind(Label1, u"Label1"_s);
    w.bind(Label2, u"Label2"_s);
    w.bind(Label3, u"Label3"_s);
    w.bind(Label4, u"Label4"_s);
    w.bind(Text1, u"Text1"_s);
    // The boxes and their spin bars are bound by indexed form names, for example Text2(0) and
    // VScroll1(0), so the form needs kMappingBoxes of each.
    for (size_t i = 0; i < mapping.size(); ++i) {
        w.bind(mapping[i], u"Text2(%1)"_s.arg(i));
        w.bind(spinners[i], u"VScroll1(%1)"_s.arg(i));
    }
}

// The mode is chosen in the initializer because the body sets the title and frame caption from it.
ExchangeDialog::ExchangeDialog(AppContext &ctx, QWidget *parent, DriveList drives)
    : ui::FormWindow(ui::forms::exchangeDialog(), parent),
      ctx_(ctx),
      mode_(ctx.workingList.change == ListChange::ImportedList ? Mode::Save : Mode::Import)
{
    ui_.bind(*this);
    // The dialog frees itself when closed, so no caller may use its pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window never ends the application, even when it is the last one shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(ui::programIcon());
    if (mode_ == Mode::Save) {
        setWindowTitle(u"ファイルの保存"_s);
        ui_.Frame1->setTitle(u"保存ファイルの構成"_s);
    }
    // the captions name the boxes their mnemonics lead to
    ui_.Label1->setBuddy(ui_.Text1);
    ui_.Label4->setBuddy(ui_.Combo1);
    ui_.Label2->setBuddy(ui_.Dir1);
    ui_.Label3->setBuddy(ui_.Drive1);

    // The chooser is a child of this dialog and binds Text1, Combo1, Dir1 and Drive1 itself. Its
    // double-click signal leads to the same confirm as OK.
    chooser_ = new FileChooser(*this, *ctx_.messages, std::move(drives));
    connect(chooser_, &FileChooser::fileActivated, this, &ExchangeDialog::confirm);
    auto *name = ui_.Text1;
    // The name box starts with the CSV pattern, already selected, so typing replaces it.
    name->setText(QString::fromLatin1(kCsvPattern));
    name->selectAll();

    for (int i = 0; i < kMappingBoxes; ++i) {
        QLineEdit *b = box(i);
        // Each box starts from its entry in the settings' inpf. Its textChanged clamps the value,
        // and its spin bar steps it.
        b->setText(QString::number(ctx_.settings.inpf[size_t(i)]));
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this, b] { keepInRange(b); });
        ui::makeSpinButton(ui_.spinners[size_t(i)], [this, b](int step) { spin(b, step); });
    }

    connect(ui_.Command1, &QPushButton::clicked, this, &ExchangeDialog::confirm);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.Command3, &QPushButton::clicked, this, &ExchangeDialog::showHelp);

    // This runs last because it needs chooser_ to exist.
    loadDirectory();
}

QLineEdit *ExchangeDialog::box(int i) const { return ui_.mapping.at(size_t(i)); }

void ExchangeDialog::loadDirectory()
{
    // the last directory of an import or export; one that is gone gives way
    // to the data directory
    QString dir = ctx_.settings.inputDir;
    // An empty or vanished directory is replaced by the data directory, and that replacement is
    // stored in the settings.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        dir = ctx_.dir.path();
        ctx_.settings.inputDir = dir;
    }
    // A directory that exists but cannot be read raises an error, and the data directory is shown
    // instead. The settings keep the old value until storeMapping writes the chooser's directory.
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
    // Box texts are passed in box order, and CsvMapping::fromBoxTexts does the parsing.
    return CsvMapping::fromBoxTexts(texts);
}

bool ExchangeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection is deferred to the event loop because a focusing mouse click would place
        // the cursor afterwards and undo it. Only the mapping boxes, known by the Text2( name
        // prefix, get this behaviour.
        if (auto *b = qobject_cast<QLineEdit *>(watched); b && b->objectName().startsWith(u"Text2("_s))
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
    }
    // The event is always passed on, so the box still receives its focus.
    return ui::FormWindow::eventFilter(watched, event);
}

// Values from 1 to 20 are left as typed. Otherwise "0.5" becomes "0" and "25" becomes "20", and
// the text is selected. Checking the text before setText stops the loop that setText would cause:
// the resulting textChanged finds "0" or "20" already in place.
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
    // Steps from the box's current number. "3" with +1 becomes "4", while "20" with +1 would be
    // 21, so the box stays unchanged and beeps.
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
    // Both the mapping and the chooser's current directory go into the settings for the next time
    // the dialog opens.
    ctx_.settings.inpf = mapping().settingsValues();
    ctx_.settings.inputDir = chooser_->directory();
}

void ExchangeDialog::showHelp()
{
    // The help window is a child of the dialog, modal over it, and placed like the dialog itself.
    auto *help = new ImportHelpWindow(mode_ == Mode::Save, this);
    placeOverMainMenu(ctx_, help);
    help->execModal();
}


// --- opening ---------------------------------------------------------------------

ExchangeDialog *openImportDialog(AppContext &ctx)
{
    if (ctx.mainMenu) {
        // Only direct children of the main menu that are visible count, so closed dialogs, which
        // delete themselves, are never brought forward.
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
    // The flag is set only by listSaved. execModal returns once the dialog closes, so any other
    // way of closing reports Cancelled.
    QObject::connect(dialog, &ExchangeDialog::listSaved, dialog, [&saved] { saved = true; });
    placeOverMainMenu(ctx, dialog);
    dialog->execModal();
    return saved ? SaveResult::Saved : SaveResult::Cancelled;
}


} // namespace portome::csv
