/*
 * Test helpers that run poppler's command-line tools on a PDF and parse what they print. tool runs
 * one program and returns its standard output. wordsOf turns the bounding-box output of pdftotext
 * into words, each with its page and box. pageSizesOf reads the page sizes that pdfinfo lists.
 */
#pragma once
// Reading a PDF back with poppler's tools, for the tests of the renderer.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace portome::test {

using namespace Qt::StringLiterals;

// Runs a poppler tool; a missing tool or a failing run fails the test.
inline QByteArray tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Counts as a successful run only with a normal exit and an exit code of 0. The output is
    // returned either way, so a failed run shows up as empty results as well.
    const bool ran = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    EXPECT_TRUE(ran) << program.toStdString() << " failed (poppler-utils installed?): "
                     << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// page counts from 1. The coordinates are those pdftotext writes in its bbox output.
struct Word {
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline QList<Word> wordsOf(const QString &pdf)
{
    QList<Word> words;
    QXmlStreamReader xml(tool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each page element moves the counter on, so the words that follow it carry that page's
        // number.
        if (xml.name() == u"page"_s) {
            ++page;
        } else if (xml.name() == u"word"_s) {
            const auto a = xml.attributes();
            Word w{page, {}, a.value(u"xMin"_s).toDouble(), a.value(u"yMin"_s).toDouble(),
                   a.value(u"xMax"_s).toDouble(), a.value(u"yMax"_s).toDouble()};
            // readElementText reads up to the word's end element, so the loop continues with the
            // next element.
            w.text = xml.readElementText();
            words << w;
        }
    }
    return words;
}

inline QList<QSizeF> pageSizesOf(const QString &pdf)
{
    QList<QSizeF> sizes;
    static const QRegularExpression re(u"^Page\\s+\\d+\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts"_s,
                                       QRegularExpression::MultilineOption);
    // pdfinfo lists sizes only for the pages between -f and -l. A longer document therefore yields
    // at most 99 sizes. MultilineOption lets ^ match at the start of each listed line.
    auto it = re.globalMatch(QString::fromUtf8(tool(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"99"_s, pdf})));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

} // namespace portome::test
