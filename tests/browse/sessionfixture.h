#pragma once
// A running program for window tests of the lists, the search window and the
// entry window: a main menu on a scratch data directory, the program's routes
// (through the tests' navigator), scripted message boxes.
#include "browse/lists.h"
#include "browse/searchwindow.h"
#include "ui/appcontext.h"
#include "app/mainmenu.h"
#include "entry/entrywindow.h"
#include "support/files.h"
#include "support/scriptedmessages.h"
#include "support/programcontext.h"
#include "ui/units.h"
#include "support/windows.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace portome::test {

struct Marks {
    bool newYear = false, gift = false, user1 = false, user2 = false, user3 = false;
};

struct Session : ProgramContext {
    Session()
    {
        ui::moveWindowTwips(menu, 3000, 4000);
        menu->show();
    }

    // Appends an entry as the entry window writes one: fifteen fields with
    // text, the reserved field left without value.
    int add(const QString &name, const QString &reading, Marks m = {}, const QString &line2 = {},
            const QString &memo = {})
    {
        AddressBook &b = ctx.book;
        AddressRecord &r = b.append();
        const int slot = b.entryCount;
        r.set(Fld::PostalCode, QStringLiteral("100-%1").arg(slot, 4, 10, QChar(u'0')));
        r.set(Fld::AddressLine1, QStringLiteral("東京都千代田区") + name);
        r.set(Fld::AddressLine2, line2);
        r.set(Fld::AddressLine3, QString());
        r.set(Fld::Name, name);
        r.set(Fld::Reading, reading);
        r.set(Fld::Tel, QStringLiteral("03-0000-%1").arg(slot, 4, 10, QChar(u'0')));
        r.set(Fld::Fax, QString());
        r.set(Fld::Memo, memo);
        const QString x = kMark;
        r.set(Fld::NewYearMark, m.newYear ? x : QString());
        r.set(Fld::GiftMark, m.gift ? x : QString());
        r.set(Fld::UserMark1, m.user1 ? x : QString());
        r.set(Fld::UserMark2, m.user2 ? x : QString());
        r.set(Fld::UserMark3, m.user3 ? x : QString());
        r.set(Fld::JointName, QString());
        return slot;
    }
    // Writes the book as the start-up would find it.
    void save()
    {
        if (saveAddressBook(ctx.dir, ctx.book))
            qFatal("cannot save the test book");
    }
    QByteArray datFile() const { return readBytes(d.file(kBookFile)); }
    QByteArray oldFile() const { return readBytes(d.file(kBookBackupFile)); }
    // The file the current book in memory would give.
    QByteArray expectedFile()
    {
        return *encodeCp932(formatAddressBook(ctx.book));
    }

    SearchWindow *search() const { return qobject_cast<SearchWindow *>(nav.searchWindow()); }
    bool menuShown() const { return menu && menu->isVisible(); }
};

template <class T> T *visible(const QString &name) { return qobject_cast<T *>(visibleWindow(name)); }

inline void mouse(QWidget *w, QEvent::Type type)
{
    const QPointF p(2, 2);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// A click as the window system delivers it: press, release.
inline void click(QWidget *w)
{
    mouse(w, QEvent::MouseButtonPress);
    mouse(w, QEvent::MouseButtonRelease);
}
// A double-click: press, release, double-click, release.
inline void doubleClick(QWidget *w)
{
    click(w);
    mouse(w, QEvent::MouseButtonDblClick);
    mouse(w, QEvent::MouseButtonRelease);
}


inline QStringList rowsOf(const SearchWindow *s) { return s->rows(); }


} // namespace portome::test
