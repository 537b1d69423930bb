// The packing of the renderer's PDF: every object kept wherever the writes
// break, streams whose data look like the end of a stream, and the cards
// Cairo writes read back the same, much smaller.
#include "print/cairoprinter.h"
#include "print/pdfpack.h"
#include "poppler.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace portome;
using namespace portome::test;
using namespace Qt::StringLiterals;

namespace {

// A small PDF as Cairo writes one: streams whose length follows them in an
// object of its own. One stream's data hold what looks like the end of a
// stream, and end in a carriage return.
QByteArray handmadePdf()
{
    QByteArray pdf = "%PDF-1.5\n%\xB5\xED\xAE\xFB\n";
    QList<qsizetype> offsets(9, 0);
    auto object = [&](int n, const QByteArray &body) {
        offsets[n] = pdf.size();
        pdf += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    };
    auto stream = [&](int n, const QByteArray &data) {
        offsets[n] = pdf.size();
        pdf += QByteArray::number(n) + " 0 obj\n<< /Length " + QByteArray::number(n + 1) + " 0 R\n>>\nstream\n" + data
            + "\nendstream\nendobj\n";
        object(n + 1, "   " + QByteArray::number(data.size()));
    };
    object(1, "<< /Type /Pages /Kids [ 2 0 R ] /Count 1 >>");
    object(2, "<< /Type /Page % 1\n   /Parent 1 0 R\n   /MediaBox [ 0 0 200 200 ]\n   /Contents 3 0 R\n"
              "   /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>\n>>");
    stream(3, "BT /F1 12 Tf 20 100 Td (Hello) Tj ET");
    stream(5, QByteArray("junk\nendstream\nendobj\n6 0 obj\n 3\nendobj\nmore\r"));
    object(7, "<< /Type /Catalog /Pages 1 0 R >>");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 8\n0000000000 65535 f \n";
    for (int n = 1; n < 8; ++n)
        pdf += QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 8\n   /Root 7 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray pack(const QByteArray &in, qsizetype chunk)
{
    QByteArray out;
    PdfPacker packer([&](const char *data, std::size_t size) {
        out.append(data, qsizetype(size));
        return true;
    });
    for (qsizetype i = 0; i < in.size(); i += chunk)
        EXPECT_TRUE(packer.write(in.constData() + i, size_t(std::min(chunk, in.size() - i))))
            << packer.error().toStdString();
    EXPECT_TRUE(packer.finish()) << packer.error().toStdString();
    return out;
}

class Packing : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString file(const QString &name) const { return tmp.filePath(name); }
};

} // namespace

TEST_F(Packing, KeepsEveryObjectWhereverTheWritesBreak)
{
    const QByteArray in = handmadePdf();
    const QByteArray whole = pack(in, in.size());
    for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(64)})
        EXPECT_EQ(pack(in, chunk), whole) << chunk;
    // the tricky stream passes whole, its own length now in its dictionary
    EXPECT_TRUE(whole.contains(QByteArray("<< /Length 45\n>>\nstream\njunk\nendstream\nendobj\n6 0 obj\n 3\nendobj\nmore\r\nendstream")));
    const QString pdf = file(u"packed.pdf"_s);
    test::writeBytes(pdf, whole);
    EXPECT_EQ(QString::fromUtf8(tool(u"pdftotext"_s, {pdf, u"-"_s})).trimmed(), u"Hello"_s);
    EXPECT_EQ(pageSizesOf(pdf).size(), 1);

    // what is not a PDF says so
    PdfPacker packer([](const char *, std::size_t) { return true; });
    EXPECT_FALSE(packer.write("GIF89a\n", 7) && packer.finish());
    EXPECT_FALSE(packer.error().isEmpty());
}

TEST_F(Packing, CardsAreSmallAndReadAsBefore)
{
    // 200 cards as Cairo writes them, packed: every page there and reading
    // back, well under a kilobyte a card
    QByteArray packed;
    class Capture : public PdfOutput {
    public:
        explicit Capture(QByteArray &to) : to_(to) {}
        bool write(const char *data, std::size_t size) override
        {
            to_.append(data, qsizetype(size));
            return true;
        }
        std::optional<QString> finish() override { return std::nullopt; }
        QString error() const override { return {}; }

    private:
        QByteArray &to_;
    };
    auto job = CairoPrinter::pdf(Paper::Postcard, u"試験"_s, std::make_unique<Capture>(packed));
    job->setFont({u"ＭＳ 明朝"_s, 18, true, false});
    const QString text = u"東京都千代田区千代田一丁目"_s;
    for (int page = 0; page < 200; ++page) {
        if (page)
            job->newPage();
        for (int k = 0; k < 13; ++k)
            job->drawCentred(4600, 1160 + 370 * k, text.mid((k + page) % text.size(), 1), Writing::Vertical);
    }
    job->endDocument();
    ASSERT_FALSE(job->failed()) << job->errorText().toStdString();
    const QString pdf = file(u"cards.pdf"_s);
    test::writeBytes(pdf, packed);
    EXPECT_EQ(pageSizesOf(pdf).size(), 99) << "pdfinfo lists pages 1 to 99";
    // a page of 13 characters takes well under a kilobyte
    EXPECT_LT(packed.size(), 200 * 600);
    const QString last = QString::fromUtf8(tool(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, u"200"_s, u"-l"_s, u"200"_s, pdf, u"-"_s}));
    QString expected;
    for (int k = 0; k < 13; ++k)
        expected += text.mid((k + 199) % text.size(), 1);
    EXPECT_EQ(QString(last).remove(QRegularExpression(u"\\s"_s)), expected);
}
