#pragma once
// PRNTPV: the address list one page at a time, reduced to the window or
// enlarged with scroll bars, and its printing, all pages or a page range,
// with the progress window.
#include "listprint/listpage.h"
#include "listprint/listrows.h"
#include "ui/builder.h"
#include "ui/printprogress.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QRadioButton;
class QLineEdit;
class QScrollBar;

namespace portome {

struct AppContext;

class ListPreviewWindow : public ui::FormWindow {
    Q_OBJECT
public:
    ListPreviewWindow(AppContext &ctx, ListRows rows);

    const ListRows &listRows() const { return rows_; }
    int pageCount() const { return listPageCount(rows_.count()); }
    int currentPage() const { return page_; }
    bool enlarged() const { return enlarged_; }

    // 次のページ, 前のページ: beep at either end; the enlarged view shows the
    // new page from its top.
    void nextPage();
    void previousPage();
    // 拡 大 / 縮 小
    void toggleEnlarged();
    // The current page in the current view, in the picture's units.
    void drawCurrentPage(Printer &out) const;
    // 印刷実行
    void printChosen();

    void setProgressWindow(ui::PrintProgress *progress);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int page);
    void choosePages(bool pages);
    void spin(QLineEdit *box, int step);
    void paintPicture();

    AppContext &ctx_;
    ListRows rows_;
    int page_ = 1;
    bool enlarged_ = false;
    QWidget *picture_ = nullptr;
    QScrollBar *hScroll_ = nullptr;
    QScrollBar *vScroll_ = nullptr;
    QPointer<ui::PrintProgress> progress_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QPushButton *Command5 = nullptr;
        QPushButton *Command6 = nullptr;
        QScrollBar *HScroll1 = nullptr;
        QLabel *Label4 = nullptr;
        QLabel *Label5 = nullptr;
        QLabel *Label6 = nullptr;
        QLabel *Label7 = nullptr;
        QRadioButton *Option1 = nullptr;
        QRadioButton *Option2 = nullptr;
        QWidget *Picture1 = nullptr;
        QWidget *Picture2 = nullptr;
        QLineEdit *Text1 = nullptr;
        QLineEdit *Text2 = nullptr;
        QScrollBar *VScroll1 = nullptr;
        QScrollBar *VScroll2 = nullptr;
        QScrollBar *VScroll3 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// The caption of PRNTPV for a list's title.
QString listPreviewCaption(const QString &title);

// 一覧印刷 of the search window: builds the rows of the list it shows and
// opens PRNTPV centred on the search window, hiding it. When the working
// file fails, an error box names the file and the cause and nothing opens
// (null).
ListPreviewWindow *openListPrint(AppContext &ctx, QWidget *search);

// Prints the rows of the range with the progress window; closes the preview
// when every row went out; after a cancel or a failure it stays open (a
// failure shows the printer's description of it in an error box).
ListPrintOutcome printList(AppContext &ctx, ListPreviewWindow &preview, ListPrintRange range);

} // namespace portome
