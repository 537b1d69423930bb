#pragma once
// Form3: fills, changes and selects the six senders of the sender file. The
// preview loads it hidden when it reads the sender file; once loaded it stays
// until OK or ｷｬﾝｾﾙ, so that showing it again does not read the file anew.
#include "ui/builder.h"

#include <array>

class QPushButton;

class QRadioButton;

class QLineEdit;

namespace portome {

struct AppContext;
class PreviewWindow;

// The caption of sender i's choice: "(未使用)" or "差出人" and i + 1.
QString senderChoiceCaption(int sender, bool vacant);

class SenderEditor : public ui::FormWindow {
    Q_OBJECT
public:
    // Runs the opening: the sender file created when missing and read, the
    // choices captioned, sender SASHINO shown and chosen.
    SenderEditor(AppContext &ctx, PreviewWindow &preview);

    // The sender whose values the boxes show.
    int shownSender() const { return shown_; }
    // A click on sender i's choice: the boxes go into the shown sender, the
    // choices are captioned, sender i is shown.
    void chooseSender(int i);
    // Captions every choice by whether its sender is vacant and selects
    // SASHINO's (as the preview does after reading the sender file).
    void captionChoices();
    // OK: the sender file written, the sender shown on the card.
    void confirm();
    // False once OK or ｷｬﾝｾﾙ closed it (it is then on its way out).
    bool isLive() const { return live_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void showSender(int i);
    void storeBoxes(int i);
    bool boxesBlank() const;
    void setChoice(int i, const QString &caption);

    AppContext &ctx_;
    PreviewWindow &preview_;
    int shown_ = 0;
    bool live_ = true;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        std::array<QRadioButton *, 6> choices{}; // Option1(0..5): the six senders
        std::array<QLineEdit *, 6> boxes{};      // the sender's fields, in their order
        void bind(const FormWindow &w);
    } ui_;
};

// The editor loaded for the preview, or nullptr.
SenderEditor *loadedSenderEditor(PreviewWindow &preview);
// Loads the editor hidden (if it is not loaded yet) and captions its choices.
SenderEditor *prepareSenderEditor(AppContext &ctx, PreviewWindow &preview);
// Shows the editor modally at (top, left) twips, loading it first if needed.
void openSenderEditor(AppContext &ctx, PreviewWindow &preview, double top, double left);

} // namespace portome
