// Prints three postcards as one job through the system's default printer,
// the way the preview's continuous printing does, and names the addressees
// on standard output, one a line. Exit code 0 when the job went through.
#include "compose/preview.h"
#include "app/appcontext.h"
#include "print/printing.h"
#include "print/cupsprinter.h"
#include "print/fontlibrary.h"
#include "ui/fonts.h"
#include "ui/messages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace portome;
using namespace Qt::StringLiterals;

namespace {

// Every box goes to standard error and is answered with OK.
class ConsoleMessages : public ui::MessageService {
public:
    ui::Answer show(QWidget *, ui::Icon, ui::Buttons, const QString &text) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        ++boxes;
        return ui::Answer::Ok;
    }
    void beep() override {}
    int boxes = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();

    QTemporaryDir data;
    ConsoleMessages messages;
    CupsPrinterProvider printers;
    FontTextMeasure measure;
    AppContext ctx;
    ctx.dir = DataDir(data.path());
    ctx.settings = Settings::defaults(ctx.dir);
    ctx.messages = &messages;
    ctx.printers = &printers;
    ctx.measure = &measure;

    const QStringList names = {u"青木一郎"_s, u"井上花子"_s, u"上田商店"_s};
    const QStringList readings = {u"あおきいちろう"_s, u"いのうえはなこ"_s, u"うえだしょうてん"_s};
    for (int i = 0; i < names.size(); ++i) {
        AddressRecord &r = ctx.book.at(++ctx.book.entryCount);
        r.set(Fld::Name, names[i]);
        r.set(Fld::Reading, readings[i]);
        r.set(Fld::PostalCode, u"100-000%1"_s.arg(i + 1));
        r.set(Fld::AddressLine1, u"東京都千代田区千代田%1"_s.arg(i + 1));
    }
    if (const auto failed = buildWorkingList(ctx.dir, ctx.book, ListKind::All, WorkFile::Whole, ctx.workingList)) {
        std::fprintf(stderr, "working list: %s\n", qPrintable(*failed));
        return 1;
    }
    ctx.workingList.origin = ListOrigin::PrintMenu;
    PreviewWindow *preview = openPreview(ctx, u"はがき印刷（全リスト）"_s, u"登録している全リスト"_s, 300, 300);
    int code = 1;
    if (!preview->loadFailed()) {
        const PrintResult result = printRange(ctx, *preview, 1, names.size());
        code = result == PrintResult::Printed && messages.boxes == 0 ? 0 : 1;
    }
    ctx.ending = true;
    delete preview;
    for (const QString &n : names)
        std::printf("%s\n", qPrintable(n));
    return code;
}
