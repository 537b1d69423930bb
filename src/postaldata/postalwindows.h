#pragma once
// The windows of the postal data: bringing in Japan Post's files (read and
// indexed on a worker thread, the previous data kept on any failure), and
// YUBINCHK, the entries whose postal code the data in use does not bear
// out, each with the code to write, applied as the user checks them.
#include "postaldata/bookcheck.h"
#include "ui/builder.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace portome {
struct AppContext;
}

namespace portome::postaldata {

// 郵便番号データの読み込み: the files chosen, read, indexed and put to use.
void importPostalData(AppContext &ctx, QWidget &from);

class PostalCheckWindow : public ui::FormWindow {
    Q_OBJECT
public:
    explicit PostalCheckWindow(AppContext &ctx);
    const std::vector<CheckRow> &rows() const { return rows_; }
    // Checks the book again (after the data or the book changed).
    void refresh();
    // チェックした郵便番号を直す: each checked suggestion saved through the
    // book's edit, the list checked again.
    void apply();

private:
    AppContext &ctx_;
    std::vector<CheckRow> rows_;
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QLabel *Label1 = nullptr;
        QListWidget *List1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// 住所録の郵便番号の確認: the window, once the data in use is read.
void openPostalCheck(AppContext &ctx, QWidget &from);

} // namespace portome::postaldata
