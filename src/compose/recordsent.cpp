/*
 * Asks, after cards are printed, whether to record a range of the working list as sent this
 * season, and writes the answer to the card record. A list from the record window gets a
 * yes/no/cancel choice between a New Year's card and a 寒中見舞い; any other list gets a plain yes/no
 * for a New Year's card. The chosen entries' names and readings go to markSent, and a failed write
 * is shown in a box.
 */
#include "compose/recordsent.h"

#include "record/keeper.h"
#include "record/season.h"
#include "ui/appcontext.h"
#include "ui/messages.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace portome {

void offerToRecordSent(AppContext &ctx, QWidget *parent, int first, int last)
{
    const WorkingList &list = ctx.workingList;
    // A range outside the list or reversed is ignored, and so is a list with no card record or a
    // CSV import.
    if (!ctx.records || list.origin == ListOrigin::CsvImport || first < 0 || last >= list.count() || last < first)
        return;
    const int season = record::seasonOf(QDate::currentDate());
    // Both ends count: first 2 and last 4 give 3 cards.
    const int cards = last - first + 1;
    // what was printed: cards, or the envelopes and labels that carry them
    const QString printed = ctx.medium().kind == media::Kind::Postcard ? u"%1 枚のはがき"_s.arg(cards)
                                                                      : u"%1 件の宛名"_s.arg(cards);
    auto card = record::RecordKeeper::Card::NewYear;
    if (list.origin == ListOrigin::CardRecord) {
        // cards to those on a list of the record: in January, as often a
        // 寒中見舞い as a late New Year's card
        const ui::Answer answer = ctx.messages->alert(
            parent, ui::Icon::Question, ui::Buttons::YesNoCancel,
            u"%1を、%2年の記録に残しますか？\n"
            "［はい］年賀状を「出した」として記録します。\n"
            "［いいえ］寒中見舞いを「出した」として記録します。\n"
            "［キャンセル］記録しません。"_s.arg(printed).arg(season));
        // Cancel, or any answer other than はい and いいえ, records nothing.
        if (answer != ui::Answer::Yes && answer != ui::Answer::No)
            return;
        if (answer == ui::Answer::No)
            card = record::RecordKeeper::Card::Kanchu;
    } else if (ctx.messages->alert(parent, ui::Icon::Question, ui::Buttons::YesNo,
                                   u"%1を、%2年の年賀状を「出した」として記録しますか？"_s.arg(printed).arg(season))
               != ui::Answer::Yes) {
        return;
    }
    // Each entry is keyed by its name and its reading.
    std::vector<record::EntryKey> keys;
    keys.reserve(size_t(cards));
    for (int p = first; p <= last; ++p) {
        const WorkingEntry &e = list.entries[size_t(p)];
        keys.push_back({e.name, e.reading});
    }
    // markSent returns a cause only when the record could not be written.
    if (const auto failed = ctx.records->markSent(keys, season, card))
        ctx.messages->alert(parent, ui::Icon::Error, ui::Buttons::Ok,
                            u"年賀状の記録に書き込めませんでした。\n原因：%1"_s.arg(*failed));
}

} // namespace portome
