// Every form table, as data: the mistakes a table can hold are found here,
// before any window is built from it.
#include "ui/forms.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>

using namespace portome::ui;

namespace {

// Only frames and panels may be named as another control's parent.
bool holdsOthers(Kind k) { return k == Kind::Frame || k == Kind::Panel; }

} // namespace

TEST(FormTables, NamesUniqueParentsFirstControlsInside)
{
    std::set<QString> windows;
    for (const FormDef *f : forms::allForms()) {
        const std::string form = f->name.toStdString();
        // Window names must be unique across all tables, and every window size must be positive.
        EXPECT_TRUE(windows.insert(f->name).second) << "two windows named " << form;
        EXPECT_GT(f->width, 0) << form;
        EXPECT_GT(f->height, 0) << form;
        std::map<QString, const ControlDef *> declared;
        for (const ControlDef &c : f->controls) {
            const std::string name = c.name.toStdString();
            EXPECT_FALSE(c.name.isEmpty()) << form;
            // declared grows in table order, so a parent must appear earlier than every control it
            // holds.
            EXPECT_TRUE(declared.emplace(c.name, &c).second) << form << ": two controls named " << name;
            // the box the control must lie in: its parent's, or the window's
            int width = f->width, height = f->height;
            if (!c.parent.isEmpty()) {
                const auto parent = declared.find(c.parent);
                // The second test catches a control naming itself, which emplace has just made
                // findable. The continue skips the bounds checks, which have no box to use.
                if (parent == declared.end() || parent->second == &c) {
                    ADD_FAILURE() << form << ": " << name << " names " << c.parent.toStdString()
                                  << ", not declared before it";
                    continue;
                }
                EXPECT_TRUE(holdsOthers(parent->second->kind))
                    << form << ": " << name << " sits in " << c.parent.toStdString() << ", which holds nothing";
                // Bounds come from the parent's size, not its place, so a child's left and top are
                // relative to its parent.
                width = parent->second->width;
                height = parent->second->height;
            }
            // a line may run either way from its start
            const int left = c.kind == Kind::Line ? std::min(c.left, c.left + c.width) : c.left;
            const int top = c.kind == Kind::Line ? std::min(c.top, c.top + c.height) : c.top;
            const int right = c.kind == Kind::Line ? std::max(c.left, c.left + c.width) : c.left + c.width;
            const int bottom = c.kind == Kind::Line ? std::max(c.top, c.top + c.height) : c.top + c.height;
            // Hidden controls still have their names and parents checked, only not their bounds.
            if (!c.visible)
                continue; // placed where the window moves it when it shows it
            EXPECT_GE(left, 0) << form << ": " << name;
            EXPECT_GE(top, 0) << form << ": " << name;
            EXPECT_LE(right, width) << form << ": " << name << " runs out of its window or frame";
            EXPECT_LE(bottom, height) << form << ": " << name << " runs out of its window or frame";
        }
        std::set<QString> menus;
        // std::function lets the lambda call itself for submenus. Names must be unique across the
        // whole menu tree, not just within one level.
        std::function<void(const std::vector<MenuDef> &)> walk = [&](const std::vector<MenuDef> &items) {
            for (const MenuDef &m : items) {
                // Separators, captioned "-", are left out of the check, so any number of them may
                // share a name.
                if (m.caption != u"-")
                    EXPECT_TRUE(menus.insert(m.name).second) << form << ": two menu items named " << m.name.toStdString();
                walk(m.items);
            }
        };
        walk(f->menus);
    }
}
