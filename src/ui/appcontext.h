#pragma once
// What every window is handed: the document, the services, the navigator,
// and the state the windows of the postcards and the lists share.
#include "core/card.h"
#include "core/document.h"
#include "core/workinglist.h"
#include "media/medium.h"
#include "media/mediasettings.h"
#include "ui/navigator.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace portome {
class PrinterProvider;
class TextMeasure;
namespace ui {
class MessageService;
}
namespace entry {
class PostalLoader;
}
namespace record {
class RecordKeeper;
}

struct AppContext : Document {
    // postcards: the addressees open in the preview, the senders, the card
    // as composed and the way the current addressee is written
    WorkingList workingList;
    ComposedCard card;
    AddresseeStyle style;
    // what the cards print on, and a label sheet's first label (PORTOME0.MED)
    media::MediaSettings media;
    const media::Medium &medium() const
    {
        const media::Medium *m = media::mediumById(media.medium);
        return m ? *m : media::media().front();
    }

    // browsing: the list the search window shows and its selected entry
    ListKind listKind = ListKind::All;
    int selectedSlot = 0;

    ui::MessageService *messages = nullptr;
    PrinterProvider *printers = nullptr;
    TextMeasure *measure = nullptr;
    // the postal code dictionaries of the entry window and the addressee
    // editor; null: no lookups
    entry::PostalLoader *postal = nullptr;
    // the data the lookup uses, by name (「郵便番号データ：2026年11月」, 「SKK辞書（2022年）」)
    QString postalDataName;
    // the record of New Year's cards beside the book; null: none kept
    record::RecordKeeper *records = nullptr;

    QPointer<QWidget> mainMenu; // MN
    // every way from one window to another
    Navigator *nav = nullptr;

    // Ends the program; set by the start-up (tests replace it).
    std::function<void(int code)> exitProgram;
    bool ending = false;
    bool askingToEnd = false; // the question about an unsaved book is open

    // Saves the address book; on failure beeps, names the file and the cause
    // in an error box and returns false. Memory stays as it is.
    bool saveBook(QWidget *parent);
    // A failed save of an edit the document made (addEntry…), told as above.
    bool told(QWidget *parent, const std::optional<QString> &failedSave);
    // Asks at the end, while a change is in memory only: save again, end
    // without saving, or stay. True when the program may end.
    bool settleUnsavedBook(QWidget *parent);
    // Writes the settings at the end of the program; on failure offers to try
    // again. Returns false when the user gave up.
    bool saveSettingsAtExit(QWidget *parent);
    // The unsaved book settled, saveSettings, then every window closes and
    // the program ends. Does nothing when the user chose to stay.
    void endProgram(QWidget *parent);
};

} // namespace portome
