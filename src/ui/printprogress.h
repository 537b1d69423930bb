#pragma once
// The progress window HGKINST of a print or a PDF save, and the cancel the
// user asks for through it: a token handed to the job, which looks at it
// before each card or row.
#include "ui/builder.h"

#include <memory>

class QLabel;
class QPushButton;

namespace portome::ui {

// Copies share one flag: the window sets it, the job reads it. Each job
// makes its own, so no cancel is ever left over from an earlier one.
class CancelToken {
public:
    bool requested() const { return *flag_; }
    void request() { *flag_ = true; }

private:
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

// Its cancel button and closing it ask the job to stop.
class PrintProgress : public FormWindow {
    Q_OBJECT
public:
    PrintProgress(QWidget *owner, CancelToken cancel);
    // "『name』さんのデータを"
    void setAddressee(const QString &name);
    // What is printed, said whole ("住所録一覧（…）を").
    void setSubject(const QString &text);
    // What is being done, "はがき印刷中・・・・・" at first.
    void setActivity(const QString &text);
    // Closes the window without asking to cancel.
    void finish();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    CancelToken cancel_;
    bool finishing_ = false;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *Label2 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

} // namespace portome::ui
