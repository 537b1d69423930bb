#pragma once
// The user check columns: USECHECK names, renames or resets one column;
// USEHELP explains how.
#include "ui/builder.h"

#include <array>

class QLineEdit;
class QPushButton;
class QLabel;

namespace portome {

struct AppContext;
class EntryWindow;

// The name user column 1 to 3 had before its latest rename or reset in this
// run; empty until then.
QString previousColumnName(const AppContext &ctx, int column);

class UserCheckWindow : public ui::FormWindow {
    Q_OBJECT
public:
    // For user column 1 to 3 of the entry window; `withReset` shows the
    // 初期化 button and its warning.
    UserCheckWindow(AppContext &ctx, EntryWindow &entry, int column, bool withReset);

    // OK: the column takes the name typed.
    void rename();
    // 初期化: the column goes out of use and loses every mark.
    void reset();

private:
    AppContext &ctx_;
    QLabel *nameLabel_;
    QLabel *markBox_;
    int column_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *Label3 = nullptr;
        QLineEdit *Text1 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// Shows USECHECK modally over the entry window and returns when it closes.
void openUserCheck(AppContext &ctx, EntryWindow &entry, int column, bool withReset);

class UserCheckHelpWindow : public ui::FormWindow {
    Q_OBJECT
public:
    explicit UserCheckHelpWindow(QWidget *parent = nullptr);

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        std::array<QLabel *, 8> texts{}; // Label1 to Label8
        void bind(const FormWindow &w);
    } ui_;
};

} // namespace portome
