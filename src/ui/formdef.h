#pragma once
// Declarative window definitions: every control with its name, kind,
// caption, place and size in twips, font and button role. One builder turns
// a definition into widgets.
#include <QString>
#include <vector>

namespace portome::ui {

enum class Kind {
    Label,       // a text label (sizes are fixed unless autoSize)
    Button,      // command button
    TextBox,     // single-line text box
    MemoBox,     // multi-line text box
    CheckBox,
    Option,      // option (radio) button
    Frame,       // a captioned group; controls naming it as parent sit inside
    Panel,       // a plain box (picture box) holding other controls
    Combo,       // drop-down list
    ListBox,     // list box
    HScroll,     // horizontal scroll bar
    VScroll,     // vertical scroll bar
    Picture,     // a surface the window draws on
    Line,        // a straight line from (left, top) to (left+width, top+height)
    Shape,       // a rectangle outline
};

enum Role : unsigned { NoRole = 0, DefaultButton = 1, CancelButton = 2 };

struct FontDef {
    QString name;      // empty: the window's default font
    double size = 9;   // points
    bool bold = false;
};

struct ControlDef {
    QString name;      // objectName; control arrays as "Label22(0)"
    Kind kind = Kind::Label;
    QString caption;
    int left = 0, top = 0, width = 0, height = 0; // twips, relative to parent
    FontDef font = {};
    unsigned roles = NoRole;
    QString parent = {}; // a Frame or Panel of the same form, or empty
    bool visible = true;
    bool enabled = true;
    bool autoSize = false; // a label that sizes itself to its text
};

struct MenuDef {
    QString name;      // objectName of the QAction / QMenu
    QString caption;            // "-": a separator line
    std::vector<MenuDef> items; // empty: a plain entry on the menu bar or menu
    bool checkable = false;
    bool visible = true;
};

struct FormDef {
    QString name;      // objectName of the window
    QString caption;
    int width = 0, height = 0; // twips, client area
    bool minimizeButton = false;
    bool dialog = false;       // a dialog: dialog border, not in the task bar
    std::vector<ControlDef> controls;
    std::vector<MenuDef> menus;
    FontDef font = {QStringLiteral("ＭＳ Ｐゴシック"), 9, false};
};

} // namespace portome::ui
