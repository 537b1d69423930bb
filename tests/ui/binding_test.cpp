// A window binds its controls by name and type once; a name it lacks or
// holds twice, or a control of another type, stops the program at once.
#include "ui/builder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace portome::ui;
using namespace Qt::StringLiterals;

namespace {

// Builds a 3000 by 2000 window with the given controls and one FILE menu holding QUIT. This gives
// every test window a menu item to bind.
FormDef form(const QString &name, std::vector<ControlDef> controls)
{
    FormDef f;
    f.name = name;
    f.width = 3000;
    f.height = 2000;
    f.controls = std::move(controls);
    f.menus = {{u"FILE"_s, u"ファイル"_s, {{u"QUIT"_s, u"終了"_s}}}};
    return f;
}

const FormDef &mainForm()
{
    // Command1 is declared twice on purpose so the duplicate-name case finds two; Label1 appears
    // once.
    static const FormDef f = form(u"Main"_s, {{u"Label1"_s, Kind::Label, u"名前"_s, 100, 100, 900, 300},
                                              {u"Command1"_s, Kind::Button, u"OK"_s, 100, 600, 900, 400},
                                              {u"Command1"_s, Kind::Button, u"二つ目"_s, 100, 1100, 900, 400}});
    return f;
}

// a window opened over the main one, with controls of the same names
const FormDef &over()
{
    // Shares the name Label1 with the main window so the first test can show that binding looks
    // only at the window's own controls.
    static const FormDef f = form(u"Over"_s, {{u"Label1"_s, Kind::Label, u"上"_s, 100, 100, 900, 300}});
    return f;
}

QApplication &app()
{
    // argc and argv must outlive the QApplication, which keeps references to them, hence static.
    static int argc = 1;
    static char name[] = "binding_test";
    static char *argv[] = {name, nullptr};
    // Built on the first call and kept until exit; widgets cannot be made without it.
    static QApplication a(argc, argv);
    return a;
}

} // namespace

TEST(Binding, ControlsAndMenuItemsOfTheWindowItself)
{
    app();
    FormWindow window(mainForm());
    // If bind also searched this child window, Label1 would count twice and the bind below would
    // stop the program.
    FormWindow overIt(over(), &window); // its Label1 is not the window's
    QLabel *label = nullptr;
    QAction *quit = nullptr;
    window.bind(label, u"Label1"_s);
    window.bind(quit, u"QUIT"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"名前"_s);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), u"終了"_s);
}

TEST(BindingDeathTest, MistakesStopTheProgram)
{
    // Threadsafe death tests re-execute the test binary for the child instead of forking the
    // running process. That is why each case's lambda calls app() itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char *what;
        std::function<void()> bind;
        const char *said;
    };
    const Case cases[] = {
        {"a name the window lacks",
         [] {
             app();
             FormWindow w(mainForm());
             QLabel *l = nullptr;
             w.bind(l, u"Label9"_s);
         },
         "window Main has 0 controls named Label9"},
        {"a name it holds twice",
         [] {
             app();
             FormWindow w(mainForm());
             QPushButton *b = nullptr;
             w.bind(b, u"Command1"_s);
         },
         "window Main has 2 controls named Command1"},
        {"a control of another type",
         [] {
             app();
             FormWindow w(mainForm());
             QPushButton *b = nullptr;
             w.bind(b, u"Label1"_s);
         },
         "control Label1 is no QPushButton"},
        {"a menu item it lacks",
         [] {
             app();
             FormWindow w(mainForm());
             QAction *a = nullptr;
             w.bind(a, u"OPEN"_s);
         },
         "window Main has 0 menu items named OPEN"},
    };
    // Each said is a regular expression matched against the dying child's standard error. The
    // case's what is printed when a case fails.
    for (const Case &c : cases)
        EXPECT_DEATH(c.bind(), c.said) << c.what;
}
