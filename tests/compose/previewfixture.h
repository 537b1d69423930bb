#pragma once
// A program context for driving the postcard preview, the print menu and
// postcard printing: a scratch data directory, scripted message boxes, the
// recording printer, a main menu, and an address book built entry by entry.
#include "support/programcontext.h"
#include "compose/preview.h"
#include "ui/appcontext.h"
#include "app/mainmenu.h"
#include "compose/printing.h"
#include "support/files.h"
#include "support/recordingprinter.h"
#include "support/scriptedmessages.h"
#include "ui/fonts.h"
#include "support/windows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace portome::test {

struct BookEntry {
    QString name;
    QString reading;
    QString postalCode = QStringLiteral("123-4567");
    QString address1 = QStringLiteral("東京都千代田区");
    QString jointName = {};
    bool newYear = true;
};

struct PreviewFixture : ProgramContext {
    int add(const BookEntry &e)
    {
        AddressRecord &r = ctx.book.append();
        const int slot = ctx.book.entryCount;
        r.set(Fld::Name, e.name);
        r.set(Fld::Reading, e.reading);
        r.set(Fld::PostalCode, e.postalCode);
        r.set(Fld::AddressLine1, e.address1);
        r.set(Fld::JointName, e.jointName);
        r.set(Fld::NewYearMark, e.newYear ? kMark : QString());
        return slot;
    }

    // Builds the whole-book list and opens the preview on it.
    PreviewWindow *open(ListOrigin origin = ListOrigin::PrintMenu, int startPosition = 0)
    {
        buildWorkingList(ctx.dir, ctx.book, ListKind::All, WorkFile::Whole, ctx.workingList);
        ctx.workingList.origin = origin;
        ctx.workingList.startPosition = startPosition;
        ctx.workingList.title = QStringLiteral("全リスト");
        return nav.openPreview(QStringLiteral("はがき印刷（全リスト）"), QStringLiteral("登録している全リスト"),
                           300, 300);
    }

    // Writes the sender file with one sender.
    void writeSender(const QString &postal, const QString &address, const QString &name)
    {
        writeBytes(d.file(kSenderFile),
                   sjis(QStringLiteral("\"%1\",\"%2\",\"\",\"\",\"%3\",\"\"\r\n").arg(postal, address, name)));
    }
};

inline QString textOf(const QWidget *window, const QString &name)
{
    const QWidget *w = window->findChild<QWidget *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w->property("text").toString();
}


} // namespace portome::test
