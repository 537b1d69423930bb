#pragma once
// The help window INPRTHLP of the import and export dialog: two pages on
// the import, one on the layout of a saved file.
#include "ui/builder.h"

class QPushButton;

class QFrame;

namespace portome::csv {

class ImportHelpWindow : public ui::FormWindow {
    Q_OBJECT
public:
    // Import: page 1 and the page button; save: page 3 alone.
    ImportHelpWindow(bool saveMode, QWidget *parent);

    // The page button: page 2 from page 1, page 1 from page 2.
    void turnPage();
    // The page shown, 1 to 3.
    int page() const;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QFrame *Picture1 = nullptr;
        QFrame *Picture2 = nullptr;
        QFrame *Picture3 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

} // namespace portome::csv
