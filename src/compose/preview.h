#pragma once
// The postcard preview Form2: one addressee of the working list at a time,
// drawn on a New Year's postcard, with everything that changes the card.
#include "core/card.h"
#include "ui/builder.h"
#include "ui/navigator.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace portome::cardpicture {
class CardFace;
}

namespace portome {

struct AppContext;
struct SenderRecord;
struct WorkingEntry;

namespace media {
class MediumFace;
}

class PreviewWindow : public ui::FormWindow {
    Q_OBJECT
public:
    // Runs the start-up on the working list as the opener built it. Without a
    // usable printer the start-up stops with its message and the window
    // closes itself as soon as it is shown.
    explicit PreviewWindow(AppContext &ctx);
    ~PreviewWindow() override;

    AppContext &context() const { return ctx_; }

    // The list's name (Label25), set by the opener.
    void setListLabel(const QString &label);
    QString listLabel() const;

    bool loadFailed() const { return loadFailed_; }
    // Closed, or closing: the working list is no longer its own.
    bool isClosed() const { return closed_; }
    // True when the counter reads "0" entries.
    bool listIsEmpty() const;
    // The fonts of the font list and the name at the chosen position.
    QStringList fonts() const;
    QString chosenFontName() const;
    // The position chosen in the font list, which the composition and the
    // printing read.
    int fontIndex() const { return fontIndex_; }
    // The sender mode the settings' 差出人 holds.
    SenderMode senderMode() const;

    // Moves to entry p: individual addressing with the current honorific,
    // the 宛先 choice disabled for an entry with a joint name, then the
    // recipient composed. A composition failure is shown in its error box
    // unless reportFailure is false; the result says how it went.
    ComposeResult showEntry(int p, bool reportFailure = true);
    // The card of addressee p composed as showEntry composes it, the
    // preview's controls left as they are: for the cards a printing run
    // goes past without showing them. No box on failure.
    ComposeResult composeEntry(int p);
    // Rebuilds the recipient half and shows it, then applies the empty-list
    // rule.
    ComposeResult composeRecipient(bool reportFailure = true);
    // Rebuilds the sender half and shows it.
    ComposeResult composeSender();
    // Reads the sender file and shows the sender; a missing or unreadable
    // file switches the sender off.
    void loadSendersForPreview();
    // The sender is no longer shown: no sender mode, the buttons and position
    // choices set accordingly, the current sender emptied in memory.
    void switchSenderOff();
    // A sender is shown: the sender-off button enabled, the sender button
    // offers to change the sender data.
    void markSenderShown();
    // Selects the option button of the sender's postal-code position for
    // the mode (the boxes or the 〒 line) and enables both.
    void showSenderModeChoice(SenderMode mode);

    // The guard of the buttons: with an empty list beeps, shows the
    // information box and returns true.
    bool refuseEmptyList();

    // The 宛先 choice (menu entry and both option buttons), which a card with
    // a joint name cannot use.
    void setAddresseeChoiceEnabled(bool enabled);
    // Empties the second name column of the card and the picture, without
    // composing anew.
    void clearSecondNameColumn();

    // The open range dialog and progress window, closed with the preview.
    void setRangeDialog(QWidget *w) { rangeDialog_ = w; }
    QWidget *rangeDialog() const { return rangeDialog_; }
    void setProgressWindow(QWidget *w) { progress_ = w; }

    // The current entry of the working list (an empty one for an empty list).
    const WorkingEntry &currentEntry() const;

    // Draws the card picture anew from the composed card, the font, the
    // offsets and the visibility of the name columns, where they changed.
    void refreshCard();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void buildCardPicture();
    void styleTitles();
    void buildMenu();
    void connectControls();
    void startUp();
    bool startUpSteps();
    void chooseFont(int index);
    void next();
    void previous();
    void individualAddressing();
    void companyAddressing();
    void setAddresseeChoice(bool individual);
    void applyEmptyListRule();
    void showRecipientTexts();
    void showSenderTexts();
    void applyFonts(const ComposeResult &r);
    void setControlText(const QString &name, const QString &text);
    void openDialog(PreviewDialog dialog, double dy, double dx);
    bool askToSaveChangedList();
    void finishClosing();
    SenderRecord &currentSender();
    bool hasJointName(const WorkingEntry &entry, bool includeListJointName) const;


    AppContext &ctx_;
    QComboBox *combo_ = nullptr;
    int fontIndex_ = 0;
    cardpicture::CardFace *cardFace_ = nullptr;
    media::MediumFace *mediumFace_ = nullptr; // over the card, for an envelope or a label sheet
    // 用紙: the medium chosen, saved in its settings file
    void chooseMedium(int index);
    void chooseFirstLabel(int label);
    void showMediumChoice();
    bool loadFailed_ = false;
    bool closed_ = false;
    QPointer<QWidget> rangeDialog_;
    QPointer<QWidget> progress_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QAction *ATEDAT = nullptr;
        QAction *ATENASAKI = nullptr;
        QAction *ATEREN = nullptr;
        QComboBox *Combo1 = nullptr;
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QPushButton *Command4 = nullptr;
        QPushButton *Command5 = nullptr;
        QPushButton *Command6 = nullptr;
        QPushButton *Command7 = nullptr;
        QPushButton *Command8 = nullptr;
        QPushButton *Command9 = nullptr;
        QPushButton *Command10 = nullptr;
        QPushButton *Command11 = nullptr;
        QPushButton *Command12 = nullptr;
        QAction *DIRECT = nullptr;
        QWidget *Image1 = nullptr;
        QWidget *Image2 = nullptr;
        QWidget *Image3 = nullptr;
        QAction *KEISENTAKU = nullptr;
        QAction *KOJINKAISHA_0 = nullptr;
        QAction *KOJINKAISHA_1 = nullptr;
        QWidget *Label2 = nullptr;
        QLabel *Label20 = nullptr;
        QLabel *Label22 = nullptr;
        QLabel *Label25 = nullptr;
        QWidget *Label30 = nullptr;
        QLabel *Label31 = nullptr;
        QRadioButton *Option1 = nullptr;
        QRadioButton *Option2 = nullptr;
        QRadioButton *Option3 = nullptr;
        QRadioButton *Option4 = nullptr;
        QAction *PDFSAVE = nullptr;
        QAction *PRNTCHOU = nullptr;
        QAction *LABELSTART = nullptr;
        std::vector<QAction *> media;  // YOUSHI(0) …
        std::vector<QAction *> labels; // LABELNO(0) …
        QAction *RENHGKPRNT = nullptr;
        QWidget *Shape1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// Opens the preview on the working list as built: caption, list label and
// the place (twips) the opener chose, kept on the screen. The opener hides
// itself.
PreviewWindow *openPreview(AppContext &ctx, const QString &caption, const QString &listLabel,
                           double top, double left);

} // namespace portome
