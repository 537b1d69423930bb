#pragma once
// DATHNSH: corrects the current addressee's postal code, address lines and
// name from the preview. For a list from the address book the entry and its
// address book record change and the book is saved; for an imported list
// only the working list changes and the list is marked as changed.
#include "ui/builder.h"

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
    QString box(const QString &name) const;

    AppContext &ctx_;
    PreviewWindow &preview_;
    bool bookMode_;
};

// Shows DATHNSH modally over the preview and returns when it is closed.
void openAddresseeEditor(AppContext &ctx, PreviewWindow &preview);

} // namespace portome
