#pragma once
// Printing postcards from the preview: the card shown, or a range of the
// working list as one job with one page per card.
#include "print/cardjob.h"
#include "print/template.h"
#include "ui/builder.h"
#include "ui/printprogress.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QLineEdit;
class QScrollBar;

namespace portome {

struct AppContext;
class PreviewWindow;

// The range dialog RENHGK of continuous printing, modeless over the preview.
class RangeDialog : public ui::FormWindow {
    Q_OBJECT
public:
    RangeDialog(AppContext &ctx, PreviewWindow &preview);

private:
    void spin(QLineEdit *box, int step);
    void execute();

    AppContext &ctx_;
    QPointer<PreviewWindow> preview_;
    int count_ = 0;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QLabel *Label1 = nullptr;
        QLineEdit *Text1 = nullptr;
        QLineEdit *Text2 = nullptr;
        QScrollBar *VScroll1 = nullptr;
        QScrollBar *VScroll2 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

enum class PrintResult {
    Printed,    // every card went to the printer
    Cancelled,  // the user cancelled between cards; the cards before were printed
    Refused,    // nothing to print (the empty list)
    Failed,     // the printer or the composition failed; the box was shown
};

// はがき印刷実行: the card as the preview shows it, one page, one job.
PrintResult printShownCard(AppContext &ctx, PreviewWindow &preview);
// Continuous printing of positions start to end (1-based), one job, one
// page per card, each card moved to and composed in the preview first.
PrintResult printRange(AppContext &ctx, PreviewWindow &preview, int start, int end);
// Shows the range dialog (or brings the open one forward).
RangeDialog *openRangeDialog(AppContext &ctx, PreviewWindow &preview);

// Shows the progress window centred on the preview and lets it paint; an
// activity other than printing is named before it shows.
QPointer<ui::PrintProgress> showPrintProgress(PreviewWindow &preview, const ui::CancelToken &cancel,
                                              const QString &activity = {});

// How the preview's cards print: its chosen font, the offsets and the
// long-vowel mark of the settings.
CardPrint cardPrint(const AppContext &ctx, const PreviewWindow &preview);
// The preview's list as continuous printing prints it: every card to a
// person with the current honorific, beside the sender the preview shows.
CardRun listCardRun(const AppContext &ctx, const PreviewWindow &preview);

// What the cards print on, chosen in the print menu or the preview: the
// medium (its id) and a label sheet's first label, kept in PORTOME0.MED; a
// first label past the sheet's last comes back to it. A failed save is said
// over parent.
void chooseMedium(AppContext &ctx, QWidget *parent, const QString &medium, int firstLabel);
// Asks whether to go on with cards whose text does not fit their cells
// (count of them, the first at 0-based position first); true for はい.
bool confirmOverflowingCards(AppContext &ctx, QWidget *parent, const OverflowingCards &cards,
                             const QString &action);

// The message of a printer failure.
inline const QString kPrintStopped = QStringLiteral("はがき印刷を中止します。");

} // namespace portome
