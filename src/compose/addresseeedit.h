#pragma once
// DATHNSH: corrects the current addressee's postal code, address lines and
// name from the preview. For a list from the address book the entry and its
// address book record change and the book is saved; for an imported list
// only the working list changes and the list is marked as changed.
#include "ui/builder.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace portome {

struct AppContext;
class PreviewWindow;

class AddresseeEditor : public ui::FormWindow {
    Q_OBJECT
public:
    // Runs the opening: the small layout for an address book list, the boxes
    // filled (address lines 2 and 3 of a book entry right-aligned in the
    // working list at once), the window centred on the preview.
    AddresseeEditor(AppContext &ctx, PreviewWindow &preview);

    bool bookMode() const { return bookMode_; }
    // OK: applies the boxes and closes, or refuses and stays open.
    void confirm();

private:
    void confirmImported();
    void confirmBook();
    void fillBoxes();
    void useSmallLayout();
    void placeOverPreview();

    AppContext &ctx_;
    PreviewWindow &preview_;
    bool bookMode_;

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command1 = nullptr;
        QPushButton *Command2 = nullptr;
        QPushButton *Command3 = nullptr;
        QPushButton *Command4 = nullptr;
        QLabel *Label4 = nullptr;
        QLabel *Label7 = nullptr;
        QWidget *Line1 = nullptr;
        QWidget *Line2 = nullptr;
        QLineEdit *Text1 = nullptr;
        QLineEdit *Text2 = nullptr;
        QLineEdit *Text3 = nullptr;
        QLineEdit *Text4 = nullptr;
        QLineEdit *Text5 = nullptr;
        void bind(const FormWindow &w);
    } ui_;
};

// Shows DATHNSH modally over the preview and returns when it is closed.
void openAddresseeEditor(AppContext &ctx, PreviewWindow &preview);

} // namespace portome
