#pragma once
// The address lists: the search window filled with one list, and the chooser
// of the user lists.
#include "browse/listlogic.h"
#include "ui/builder.h"

#include <array>

class QPushButton;

namespace portome {

struct AppContext;
class SearchWindow;

// Fills a new search window with the list of the kind, captions it with its
// count, places and shows it, and hides the main menu (or closes the user-list
// chooser). Sets the list kind and the entry window's change mode.
SearchWindow *showList(AppContext &ctx, ListKind kind);

// USEBOTAN: one button per user column in use, each opening its list.
class UserListChooser : public ui::FormWindow {
    Q_OBJECT
public:
    explicit UserListChooser(AppContext &ctx);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    AppContext &ctx_;
    bool toList_ = false; // closing because a list opens: the main menu stays hidden
    bool tellNoColumn_ = false; // no user column named: say how to name one once active

    // the controls of its form, bound once by name and type
    struct Controls {
        QPushButton *Command4 = nullptr;
        std::array<QPushButton *, 3> columns{}; // Command1 to Command3: the user columns
        void bind(const FormWindow &w);
    } ui_;
};

// Shows USEBOTAN at the main menu's place and hides the main menu.
UserListChooser *openUserListChooser(AppContext &ctx);

// Back from a preview of the search window's list: the search window w
// again, closed when the book changed there (its lists are stale); the main
// menu when there is none.
void returnToSearch(AppContext &ctx, SearchWindow *w, bool bookChanged);

} // namespace portome
