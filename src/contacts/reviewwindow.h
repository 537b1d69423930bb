#pragma once
// RENRAKU, 連絡先の読み込み: every contact of a file with what it would do
// to the book (追加, 同じ, 更新, 要確認) and a check box each; the one
// selected shown beside the book's entry it would change, with a choice of
// its addresses and a box for a reading it lacks. OK merges the checked ones
// in one save; キャンセル changes nothing.
#include "contacts/contact.h"
#include "contacts/review.h"
#include "ui/builder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace portome {
struct AppContext;
}

namespace portome::contacts {

class ContactReviewWindow : public ui::FormWindow {
    Q_OBJECT
public:
    ContactReviewWindow(AppContext &ctx, const QString &file, const ReadContacts &read);

    const std::vector<ReviewItem> &items() const { return items_; }
    // OK: the merge of the checked contacts, asked about where the book runs
    // out of room; the window closes once it is done.
    void merge();

private:
    QString rowText(const ReviewItem &item) const;
    void refreshRow(int row);
    void updateCounts();
    void showSelected();
    void addressChosen(int index);
    void readingTyped();

    AppContext &ctx_;
    QString file_;
    ContactFormat format_;
    std::vector<ReviewItem> items_;
    bool filling_ = false;

    struct Controls {
        QCheckBox *Check1 = nullptr;
        QComboBox *Combo1 = nullptr;
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *Label4 = nullptr;
        QLabel *Label6 = nullptr;
        QLabel *Label9 = nullptr;
        QListWidget *List1 = nullptr;
        QLineEdit *Text1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// 連絡先の読み込み…: the file chosen, read, and its review opened (modal);
// a file of no known kind gets a box.
void importContacts(AppContext &ctx, QWidget &parent);
// 連絡先の書き出し…: a list of the book written as a vCard file.
void exportContacts(AppContext &ctx, QWidget &parent);

} // namespace portome::contacts
