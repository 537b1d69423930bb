#include "ui/postalassist.h"

#include "ui/appcontext.h"
#include "entry/postalindex.h"
#include "entry/postalloader.h"
#include "ui/builder.h"
#include "ui/forms_entry.h"
#include "ui/messages.h"
#include "ui/units.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace portome::entry {

namespace {

// What the message label says.
const QString kLoading = u"郵便番号辞書を読み込んでいます…"_s;
const QString kUnreadable = u"郵便番号辞書を読み込めませんでした。"_s;
const QString kNeedCode = u"郵便番号を7桁で入力して下さい。"_s;
const QString kUnknownCode = u"この郵便番号は辞書にありません。"_s;
const QString kFilledAddress = u"住所を記入しました。"_s;
const QString kFilledOffice = u"事業所名と住所を記入しました。"_s;
const QString kFilledOfficeName = u"事業所名を記入しました。"_s;
const QString kAddressMatches = u"住所は郵便番号と合っています。"_s;
const QString kAddressKept = u"入力済みの住所はそのままです。"_s;
const QString kOfferAddress = u"〒%1 の住所は「住所検索」で記入できます。"_s;
const QString kNeedAddress = u"住所を入力して下さい。"_s;
const QString kUnknownAddress = u"この住所の郵便番号は見つかりません。"_s;
// the known address found ends the line, where a cut does least harm
const QString kFilledCode = u"郵便番号を記入しました：%1"_s;
const QString kCodeMatches = u"郵便番号は住所と合っています：%1"_s;
const QString kCodeKept = u"入力済みの郵便番号はそのままです。"_s;

// The questions: the address on a line of its own, so that the box does not
// have to wrap it in the middle of a sentence.
const QString kLongAddress =
    u"〒%1 の住所は45文字を超えるため、住所欄に入りきりません。\n「%2」\n先頭の45文字を記入しますか？"_s;
const QString kReplaceAddress =
    u"入力済みの住所を、〒%1 の住所に置き換えますか？\n「%2」\n（住所の3行すべてを書き換えます）"_s;
const QString kReplaceCode = u"入力済みの郵便番号 %1 を %2 に置き換えますか？"_s;

// The choice lists.
const QString kChooseAddressCaption = u"住所の選択"_s;
const QString kChooseAddress = u"〒%1 には複数の住所があります。記入する住所を選んで下さい。"_s;
const QString kChooseCodeCaption = u"郵便番号の選択"_s;
const QString kChooseCode = u"「%1」には複数の郵便番号があります。記入する郵便番号を選んで下さい。"_s;

bool isBlank(const QString &t)
{
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c == u' ' || c == u'\u3000'; });
}

// ZIPSEL: a short list to pick one line from.
class PostalChoiceDialog : public ui::FormWindow {
public:
    PostalChoiceDialog(QWidget *owner, const QString &caption, const QString &prompt, const QStringList &items,
                       int &chosen)
        : ui::FormWindow(ui::forms::postalChoice(), owner)
    {
        setWindowTitle(caption);
        QLabel *label = nullptr;
        QListWidget *list = nullptr;
        QPushButton *ok = nullptr, *cancel = nullptr;
        bind(label, u"Label1"_s);
        bind(list, u"List1"_s);
        bind(ok, u"Command1"_s);
        bind(cancel, u"Command2"_s);
        label->setWordWrap(true);
        label->setText(prompt);
        list->addItems(items);
        list->setCurrentRow(0);
        const auto accept = [this, list, &chosen] {
            chosen = list->currentRow();
            close();
        };
        connect(ok, &QPushButton::clicked, this, accept);
        connect(list, &QListWidget::itemDoubleClicked, this, accept);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    }
};

// The place a code stands for, among those that begin with the address found.
QString placeOfCode(const PostalIndex &ix, int code, const QString &found)
{
    const QList<PostalPlace> places = ix.placesOf(code);
    const QString key = addressKey(found);
    // the longest: a dictionary line may give the town, then its part
    const PostalPlace *best = nullptr;
    for (const PostalPlace &p : places) {
        if (addressKey(p.address).startsWith(key) && (!best || p.address.size() > best->address.size()))
            best = &p;
    }
    if (!best && !places.isEmpty())
        best = &places.first();
    if (!best)
        return found;
    return best->office.isEmpty() ? best->address : best->office + u"（"_s + best->address + u"）"_s;
}

} // namespace

PostalAssist::PostalAssist(AppContext &ctx, ui::FormWindow &window, const PostalControls &controls)
    : QObject(&window),
      ctx_(ctx),
      window_(window),
      code_(controls.code),
      lines_{controls.line1, controls.line2, controls.line3},
      name_(controls.name),
      findAddress_(controls.findAddress),
      findCode_(controls.findCode),
      label_(controls.message)
{
    PostalLoader *loader = ctx_.postal;
    offered_ = loader && loader->hasFiles() && !(loader->index() && loader->index()->isEmpty());
    findAddress_->setVisible(offered_);
    findCode_->setVisible(offered_);
    label_->setVisible(offered_);
    label_->clear();
    if (!offered_)
        return;

    for (QPushButton *b : {findAddress_, findCode_})
        b->setToolTip(ctx_.postalDataName);
    connect(findAddress_, &QPushButton::clicked, this, &PostalAssist::findAddress);
    connect(findCode_, &QPushButton::clicked, this, &PostalAssist::findCode);
    connect(code_, &QLineEdit::textEdited, this, [this] { say({}); });
    code_->installEventFilter(this);
    connect(loader, &PostalLoader::ready, this, &PostalAssist::indexReady);
    loader->load();
}

const PostalIndex *PostalAssist::index()
{
    return ctx_.postal ? ctx_.postal->index() : nullptr;
}

bool PostalAssist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == code_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // switching to another window or opening a context menu is no
        // leaving; neither is pressing one of the lookup buttons, which
        // then does what it says
        QWidget *next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != findAddress_
            && next != findCode_ && code_->isModified()) {
            // after the focus has settled, not inside its change
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (code_->isModified())
                        lookUpAddress(true);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void PostalAssist::findAddress()
{
    lookUpAddress(false);
}

void PostalAssist::lookUpAddress(bool onLeave)
{
    const auto code = parsePostalCode(code_->text());
    if (!code) {
        if (!onLeave)
            say(kNeedCode);
        return;
    }
    const PostalIndex *ix = index();
    if (!ix) {
        pending_ = onLeave ? Pending::AddressOnLeave : Pending::Address;
        pendingCode_ = code_->text();
        say(kLoading);
        return;
    }
    code_->setModified(false);
    const QString shown = formatPostalCode(*code);
    const QList<PostalPlace> places = ix->placesOf(*code);
    if (places.isEmpty()) {
        say(kUnknownCode);
        return;
    }
    for (const PostalPlace &p : places) {
        if (holds(p)) {
            fill(*code, p, onLeave);
            return;
        }
    }
    // unasked, a lookup only fills empty boxes: it never asks, so no box
    // takes the keys the user is typing into the next boxes
    if (onLeave && places.size() > 1) {
        say(kOfferAddress.arg(shown));
        return;
    }
    qsizetype pick = 0;
    if (places.size() > 1) {
        QStringList items;
        for (const PostalPlace &p : places)
            items << (p.office.isEmpty() ? p.address : p.office + u"（"_s + p.address + u"）"_s);
        pick = choose(kChooseAddressCaption, kChooseAddress.arg(shown), items);
        if (pick < 0) {
            say({});
            return;
        }
    }
    fill(*code, places.at(pick), onLeave);
}

bool PostalAssist::holds(const PostalPlace &place) const
{
    const QString typed = addressKey(joinAddressLines(lines_[0]->text(), lines_[1]->text(), lines_[2]->text()));
    if (typed.isEmpty())
        return false;
    if (typed.startsWith(addressKey(place.address)))
        return true;
    // an address over 45 characters, held as its first 45
    const AddressLines l = splitAddress(place.address);
    return l.cut && typed.startsWith(addressKey(joinAddressLines(l.line1, l.line2, l.line3)));
}

void PostalAssist::fill(int code, const PostalPlace &place, bool unasked)
{
    const QString shown = formatPostalCode(code);
    const auto ask = [this](const QString &question) {
        return ctx_.messages->alert(&window_, ui::Icon::Question, ui::Buttons::YesNo, question) == ui::Answer::Yes;
    };
    bool wroteAddress = false;
    if (!holds(place)) {
        // the lines break after the town the dictionary knows, where it can
        const PostalIndex *ix = index();
        const AddressLines l = splitAddress(place.address, ix ? ix->townOf(place.address) : QStringView());
        const QString pieces[3] = {l.line1, l.line2, l.line3};
        bool occupied = false;
        for (int i = 0; i < 3; ++i)
            occupied = occupied || (!pieces[i].isEmpty() && !isBlank(lines_[i]->text()));
        if (unasked && (l.cut || occupied)) {
            say(kOfferAddress.arg(shown));
            return;
        }
        if ((l.cut && !ask(kLongAddress.arg(shown, place.address)))
            || (occupied && !ask(kReplaceAddress.arg(shown, place.address)))) {
            say(kAddressKept);
            return;
        }
        // into empty boxes the address goes as far as it reaches, and lines
        // it does not need keep what was typed there (a building, say); a
        // replaced address is replaced whole, so no end of the old one stays
        for (int i = 0; i < 3; ++i)
            if (!pieces[i].isEmpty() || occupied)
                lines_[i]->setText(pieces[i]);
        // the user goes on with the block and house number after the town
        lines_[0]->setCursorPosition(int(lines_[0]->text().size()));
        wroteAddress = true;
    }
    bool wroteName = false;
    if (!place.office.isEmpty() && name_ && isBlank(name_->text())) {
        name_->setText(place.office);
        wroteName = true;
    }
    if (wroteAddress)
        say(wroteName ? kFilledOffice : kFilledAddress);
    else
        say(wroteName ? kFilledOfficeName : kAddressMatches);
}

void PostalAssist::findCode()
{
    const QString typed = joinAddressLines(lines_[0]->text(), lines_[1]->text(), lines_[2]->text());
    if (addressKey(typed).isEmpty()) {
        say(kNeedAddress);
        return;
    }
    const PostalIndex *ix = index();
    if (!ix) {
        pending_ = Pending::Code;
        say(kLoading);
        return;
    }
    const CodeMatch m = ix->codesOf(typed);
    if (m.codes.isEmpty()) {
        say(kUnknownAddress);
        return;
    }
    const auto current = parsePostalCode(code_->text());
    if (current && m.codes.contains(*current)) {
        say(kCodeMatches.arg(m.address));
        return;
    }
    int code = m.codes.first();
    if (m.codes.size() > 1) {
        QStringList items;
        // each code with its own place, which tells them apart where the
        // typed address stops short of what differs (南郷通南, 南郷通北)
        for (int c : m.codes)
            items << formatPostalCode(c) + u"　"_s + placeOfCode(*ix, c, m.address);
        const int pick = choose(kChooseCodeCaption, kChooseCode.arg(m.address), items);
        if (pick < 0) {
            say({});
            return;
        }
        code = m.codes.at(pick);
    }
    const QString shown = formatPostalCode(code);
    if (!isBlank(code_->text())
        && ctx_.messages->alert(&window_, ui::Icon::Question, ui::Buttons::YesNo,
                                kReplaceCode.arg(code_->text(), shown))
            != ui::Answer::Yes) {
        say(kCodeKept);
        return;
    }
    code_->setText(shown);
    say(kFilledCode.arg(m.address));
}

void PostalAssist::indexReady()
{
    const PostalIndex *ix = index();
    const Pending pending = std::exchange(pending_, Pending::None);
    if (!ix || ix->isEmpty()) {
        offered_ = false;
        findAddress_->hide();
        findCode_->hide();
        say(kUnreadable);
        return;
    }
    if (message_ == kLoading)
        say({});
    switch (pending) {
    case Pending::AddressOnLeave:
        // only while the box still holds what the user left it with
        if (code_->text() == pendingCode_)
            lookUpAddress(true);
        break;
    case Pending::Address:
        lookUpAddress(false);
        break;
    case Pending::Code:
        findCode();
        break;
    case Pending::None:
        break;
    }
}

void PostalAssist::say(const QString &text)
{
    message_ = text;
    // one line: what does not fit ends in "…", the whole text on hover
    const QString shown = label_->fontMetrics().elidedText(text, Qt::ElideRight, label_->width());
    label_->setText(shown);
    label_->setToolTip(shown == text ? QString() : text);
}

int PostalAssist::choose(const QString &caption, const QString &prompt, const QStringList &items)
{
    int chosen = -1;
    // the window names the data its places come from
    const QString named = ctx_.postalDataName.isEmpty() ? caption : caption + u"（"_s + ctx_.postalDataName + u"）"_s;
    auto *d = new PostalChoiceDialog(&window_, named, prompt, items, chosen);
    d->setAttribute(Qt::WA_DeleteOnClose);
    ui::centreWindowOn(d, &window_);
    ui::placeOnScreen(d);
    d->execModal();
    // back to the window the user types in
    window_.activateWindow();
    return chosen;
}

} // namespace portome::entry
