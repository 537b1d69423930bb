/*
 * Runs the sender editor: six choices and six boxes over the senders held in the shared context.
 * The constructor creates the sender file if missing, loads it, captions the choices and shows the
 * sender the settings name. Picking a choice first stores the boxes into the sender shown before,
 * so edits move between senders in memory. OK stores the boxes (unless all are blank), normalises
 * the postal-code mode, saves the file and redraws the sender on the preview. closeEvent marks the
 * editor as no longer live, so loadedSenderEditor skips it and a new one is made next time.
 */
#include "compose/sendereditor.h"

#include "compose/dialogrules.h"
#include "compose/preview.h"
#include "compose/senderload.h"
#include "core/senders.h"
#include "ui/appcontext.h"
#include "ui/rulebinding.h"
#include "ui/forms_dialogs.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace portome {

namespace {

// The boxes in the order of the sender's fields.
const char16_t *const kBoxes[kSenderFields] = {u"Text1", u"Text2", u"Text3", u"Text5", u"Text4", u"Text6"};

// Counts only ASCII and ideographic (U+3000) spaces as blank; an empty string is blank.
bool blank(const QString &text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != QChar(0x3000))
            return false;
    }
    return true;
}

// Any number out of range falls back to the first sender: -1 or 7 give 0.
int validSender(int no) { return no >= 0 && no < kSenderCount ? no : 0; }

} // namespace

QString senderChoiceCaption(int sender, bool vacant)
{
    // Numbering starts at 1: sender 0 reads "差出人1".
    return vacant ? u"(未使用)"_s : u"差出人"_s + QString::number(sender + 1);
}

void SenderEditor::Controls::bind(const FormWindow &w)
{
    w.bind(Command1, u"Command1"_s);
    w.bind(Command2, u"Command2"_s);
    // The choices are named Option1(0) to Option1(5).
    for (size_t i = 0; i < choices.size(); ++i)
        w.bind(choices[i], u"Option1(%1)"_s.arg(i));
    // Checks at compile time that every box has a name.
    static_assert(std::size(kBoxes) == std::tuple_size_v<decltype(boxes)>);
    for (size_t f = 0; f < boxes.size(); ++f)
        w.bind(boxes[f], QString::fromUtf16(kBoxes[f]));
}

SenderEditor::SenderEditor(AppContext &ctx, PreviewWindow &preview)
    : ui::FormWindow(ui::forms::senderEditor(), &preview), ctx_(ctx), preview_(preview)
{
    ui_.bind(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    for (const char16_t *name : {u"Label1", u"Label2", u"Label3", u"Label4"})
        tableControl<QLabel>(QString::fromUtf16(name))->adjustSize();
    entry::bindWindowRules(this, u"Form3", ctx_);

    // the senders as the file holds them, made first when missing
    createSenderFileIfMissing(ctx_.dir);
    loadSendersTellingDamage(ctx_, this);
    // the six choices, each captioned by whether it holds a sender
    for (int i = 0; i < kSenderCount; ++i)
        setChoice(i, senderChoiceCaption(i, ctx_.senders[size_t(i)].vacant()));
    // the sender the settings name, shown and chosen
    const int current = validSender(ctx_.settings.senderNo);
    showSender(current);
    // shown_ must be set before chooseSender: that call stores the boxes into shown_ first, and
    // left at 0 it would copy the current sender's values into sender 1.
    shown_ = current;
    ui_.choices.at(size_t(current))->setChecked(true);
    chooseSender(current);

    for (int i = 0; i < kSenderCount; ++i)
        connect(ui_.choices.at(size_t(i)), &QRadioButton::clicked, this,
                [this, i] { chooseSender(i); });
    connect(ui_.Command1, &QPushButton::clicked, this, &SenderEditor::confirm);
    connect(ui_.Command2, &QPushButton::clicked, this, &QWidget::close);
}

void SenderEditor::setChoice(int i, const QString &caption)
{
    ui_.choices.at(size_t(i))->setText(caption);
}

void SenderEditor::showSender(int i)
{
    SenderRecord &s = ctx_.senders[size_t(i)];
    // lines 2 and 3 end in the 15th cell of their columns
    for (const SenderFld f : {SenderFld::AddressLine2, SenderFld::AddressLine3}) {
        const QString line = s.text(f);
        if (!line.isEmpty() && line.contains(u' '))
            s.set(f, alignToFifteenthCell(line, true));
    }
    for (int f = 0; f < kSenderFields; ++f)
        ui::setBoxText(ui_.boxes[size_t(f)], s.text(SenderFld(f)));
}

void SenderEditor::storeBoxes(int i)
{
    SenderRecord &s = ctx_.senders[size_t(i)];
    // The boxes follow the field order of kBoxes, so box f goes to field f.
    for (int f = 0; f < kSenderFields; ++f)
        s.set(SenderFld(f), ui_.boxes[size_t(f)]->text());
}

bool SenderEditor::boxesBlank() const
{
    for (const QLineEdit *box : ui_.boxes) {
        if (!blank(box->text()))
            return false;
    }
    return true;
}

void SenderEditor::chooseSender(int i)
{
    // Done before the switch, so edits in the boxes stay with the sender that was shown.
    storeBoxes(shown_);
    for (int k = 0; k < kSenderCount; ++k) {
        // Only vacant senders are recaptioned here; the chosen one then reads "差出人" even while
        // still empty.
        if (ctx_.senders[size_t(k)].vacant())
            setChoice(k, senderChoiceCaption(k, true));
    }
    setChoice(i, senderChoiceCaption(i, false));
    shown_ = i;
    showSender(i);
}

void SenderEditor::captionChoices()
{
    for (int i = 0; i < kSenderCount; ++i)
        setChoice(i, senderChoiceCaption(i, ctx_.senders[size_t(i)].vacant()));
    // Selects the sender the settings name, which need not be the one in the boxes.
    ui_.choices.at(size_t(validSender(ctx_.settings.senderNo)))->setChecked(true);
}

void SenderEditor::confirm()
{
    // blank boxes change neither the sender nor the choice
    if (!boxesBlank()) {
        ctx_.settings.senderNo = std::int16_t(shown_);
        storeBoxes(shown_);
    }
    // the postal code's place, 〒 line unless the New Year's boxes
    const SenderMode mode = ctx_.settings.senderMode == 1 ? SenderMode::NewYearBoxes : SenderMode::PostalLine;
    ctx_.settings.senderMode = settingOf(mode);
    preview_.showSenderModeChoice(mode);
    // the senders saved; a failed save is said
    if (const auto cause = saveSenders(ctx_.dir, ctx_.senders)) {
        ctx_.messages->alert(
            this, ui::Icon::Error, ui::Buttons::Ok,
            u"差出人ファイル %1 を保存できませんでした。\n原因：%2"_s.arg(
                QDir::toNativeSeparators(ctx_.dir.file(QString::fromLatin1(kSenderFile))), *cause));
    }
    // the card shows the sender as it now is
    preview_.composeSender();
    preview_.markSenderShown();
    close();
}

void SenderEditor::closeEvent(QCloseEvent *e)
{
    // Cleared before the base closeEvent, because with WA_DeleteOnClose the editor stays a child
    // of the preview until it is deleted.
    live_ = false;
    ui::FormWindow::closeEvent(e);
}

SenderEditor *loadedSenderEditor(PreviewWindow &preview)
{
    for (SenderEditor *e : preview.findChildren<SenderEditor *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (e->isLive())
            return e;
    }
    return nullptr;
}

SenderEditor *prepareSenderEditor(AppContext &ctx, PreviewWindow &preview)
{
    SenderEditor *editor = loadedSenderEditor(preview);
    if (!editor) {
        editor = new SenderEditor(ctx, preview);
        // The constructor has already loaded the file, so the hidden editor keeps the senders
        // ready.
        editor->hide();
    }
    editor->captionChoices();
    return editor;
}

void openSenderEditor(AppContext &ctx, PreviewWindow &preview, double top, double left)
{
    SenderEditor *editor = loadedSenderEditor(preview);
    if (!editor) {
        editor = new SenderEditor(ctx, preview);
        editor->hide();
    }
    ui::moveWindowTwips(editor, top, left);
    ui::placeOnScreen(editor);
    // Shown only here, modally, after the window is moved and kept on screen.
    editor->execModal();
}

} // namespace portome
