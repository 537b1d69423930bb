#pragma once
// After cards of an address book list are printed or saved as PDF: the
// question whether to record them as 出した for this season, asked once,
// はい by default; a list from the record window's filters may record them
// as 寒中見舞い instead. An imported list, or a program without a card
// record, is not asked about.
class QWidget;

namespace portome {

struct AppContext;

// first and last: the cards printed, 0-based places in the working list.
void offerToRecordSent(AppContext &ctx, QWidget *parent, int first, int last);

} // namespace portome
