// Writes a LaTeX document that typesets the same 1500 postcards as
// bench_print: every template cell of every card placed at its position in
// bold Mincho, one card per page. bench/latex_peer.sh times it with uplatex
// and dvipdfmx, the peer to compare the program's own printing against.
#include "compose/layout.h"
#include "print/template.h"
#include "realbook.h"
#include "samplebook.h"

#include <cstring>

#include <QTextStream>
#include <cstdio>

using namespace portome;

// "real": the book of real places (realbook.h); else the made-up one.
int main(int argc, char **argv)
{
    const bool real = argc > 1 && std::strcmp(argv[1], "real") == 0;
    AddressBook book = real ? bench::realBook(1500).book : bench::sampleBook(1500);
    SenderRecord sender;
    sender.set(SenderFld::PostalCode, QStringLiteral("１５４－００１５"));
    sender.set(SenderFld::AddressLine1, QStringLiteral("東京都世田谷区桜新町１－２－３"));
    sender.set(SenderFld::Name, QStringLiteral("山田太郎"));
    sender.set(SenderFld::JointName, QStringLiteral("　　花子"));
    const QStringList fonts = {QStringLiteral("ＭＳ 明朝")};
    ComposedCard card;
    AddresseeStyle style;
    composeSender(sender, SenderMode::NewYearBoxes, QStringLiteral("｜"), fonts, 0, card);

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    out << "\\documentclass[uplatex,dvipdfmx]{jsarticle}\n"
           "\\usepackage[paperwidth=100mm,paperheight=148mm,margin=0mm]{geometry}\n"
           "\\pagestyle{empty}\\setlength{\\unitlength}{0.05bp}\\setlength{\\parindent}{0pt}\n"
           "\\begin{document}\n";
    for (int slot = 1; slot <= book.entryCount; ++slot) {
        const AddressRecord &r = book.at(slot);
        WorkingEntry e{r.postalCode(), r.addressLine1(), r.addressLine2(), r.addressLine3(),
                       r.name(), std::int16_t(slot), r.reading(), {}};
        composeRecipient(e, r.jointName(), style, QStringLiteral("｜"), fonts, 0, card);
        const Template t = fillTemplate(card, SenderMode::NewYearBoxes);
        out << "\\begin{picture}(0,0)(0,0)\n";
        for (const TemplateCell &c : t.cells) {
            if (c.text.isEmpty())
                continue;
            // y grows downward from the top of the page in the template
            const double x = c.left - 80 - 350; // the default offsets, as bench_print
            const double y = c.top + 120 + 223;
            out << "\\put(" << x << "," << -y << "){\\makebox(0,0)[tl]{\\fontsize{" << c.size << "bp}{"
                << c.size << "bp}\\selectfont\\bfseries " << c.text << "}}\n";
        }
        out << "\\end{picture}\\newpage\n";
    }
    out << "\\end{document}\n";
    return 0;
}
