#pragma once
// A program context for driving the postcard preview, the print menu and
// postcard printing: a scratch data directory, scripted message boxes, the
// recording printer, a main menu, and an address book built entry by entry.
#include "support/testnavigator.h"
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

// A printer provider that hands out recording printers and calls back on
// every page break and text, so that a test can act while a job runs.
class HookedPrinterProvider : public RecordingPrinterProvider {
public:
    std::function<void(int pagesSoFar)> onNewPage;
    std::function<void(const QString &text)> onText;

    std::unique_ptr<Printer> open(Paper paper, const QString &documentName) override
    {
        return std::make_unique<Hooked>(RecordingPrinterProvider::open(paper, documentName), *this);
    }

private:
    class Hooked : public Printer {
    public:
        Hooked(std::unique_ptr<Printer> inner, HookedPrinterProvider &owner)
            : inner_(std::move(inner)), owner_(owner)
        {
        }
        void setFont(const PrintFont &f) override { inner_->setFont(f); }
        double textWidth(const QString &t) override { return inner_->textWidth(t); }
        double textHeight(const QString &t) override { return inner_->textHeight(t); }
        void drawText(double x, double y, const QString &t) override
        {
            if (owner_.onText)
                owner_.onText(t);
            inner_->drawText(x, y, t);
        }
        void drawCentred(double x, double y, const QString &t, Writing w) override
        {
            if (owner_.onText)
                owner_.onText(t);
            inner_->drawCentred(x, y, t, w);
        }
        void drawLine(double x1, double y1, double x2, double y2) override { inner_->drawLine(x1, y1, x2, y2); }
        void newPage() override
        {
            inner_->newPage();
            if (owner_.onNewPage)
                owner_.onNewPage(++pages_);
        }
        void endDocument() override { inner_->endDocument(); }
        bool failed() const override { return inner_->failed(); }
        QString errorText() const override { return inner_->errorText(); }

    private:
        std::unique_ptr<Printer> inner_;
        HookedPrinterProvider &owner_;
        int pages_ = 0;
    };
};

struct PreviewFixture {
    ScratchDir d;
    ScriptedMessages messages;
    HookedPrinterProvider printers;
    FixedTextMeasure measure;
    AppContext ctx;
    TestNavigator nav{ctx};
    QPointer<MainMenu> menu;

    PreviewFixture()
    {
        ctx.nav = &nav;
        ctx.dir = d.dir;
        ctx.settings = Settings::defaults(d.dir);
        ctx.messages = &messages;
        ctx.printers = &printers;
        ctx.measure = &measure;
        ctx.exitProgram = [](int) {};
        menu = new MainMenu(ctx);
        ctx.mainMenu = menu;
    }
    ~PreviewFixture()
    {
        ctx.ending = true;
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
    }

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
