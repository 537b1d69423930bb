#pragma once
// DIRNAME: every name of the preview's list in preview order, with the
// kana-row buttons and the reading search to find one; 表示 makes the
// preview show it.
#include "ui/builder.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QListWidget;

namespace portome {

struct AppContext;
class PreviewWindow;

// The title line: a title of more than 18 characters is cut to its first 18
// followed by "…".
QString directSelectionTitle(const QString &title);

class DirectSelection : public ui::FormWindow {
    Q_OBJECT
public:
    DirectSelection(AppContext &ctx, PreviewWindow &preview);

    // The kana-row button of row 0 (あ) to 9 (わ): the first entry whose
    // reading starts in that row is selected; the focus goes to the names.
    void jumpToKanaRow(int kanaRow);
    // The reading search: the first entry whose reading begins with the text
    // (row 0 for an empty text); nothing found leaves the selection.
    void searchReading(const QString &text);
    // 表示: the preview shows the selected entry; the dialog closes.
    void showSelected();

private:
    void selectRow(int row);

    AppContext &ctx_;
    PreviewWindow &preview_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *Label3 = nullptr;
        QLabel *Label5 = nullptr;
        QListWidget *List1 = nullptr;
        QWidget *Picture1 = nullptr;
        QLineEdit *Text1 = nullptr;
        std::array<QPushButton *, 10> kanaRows{}; // あ to わ: Command3 to Command12
        void bind(const FormWindow &w);
    } ui_;
};

void openDirectSelection(AppContext &ctx, PreviewWindow &preview, double top, double left);

} // namespace portome
