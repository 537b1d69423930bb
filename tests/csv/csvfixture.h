#pragma once
// A program context for the import and export dialog: the preview fixture's
// scratch data directory, main menu, scripted boxes and recording printer,
// with every route of the program (the tests' navigator), and CSV files
// written into real directories.
#include "support/controls.h"
#include "compose/dialogs.h"
#include "compose/previewfixture.h"
#include "csv/csvimport.h"
#include "csv/exchangedialog.h"
#include "ui/units.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace portome::test {

struct CsvFixture : PreviewFixture {
    CsvFixture()
    {
        ui::moveWindowTwips(menu, 3000, 4000);
        menu->show();
    }

    // A directory below the data directory, made when missing.
    QString folder(const QString &name) const
    {
        QDir(d.dir.path()).mkpath(name);
        return d.dir.file(name);
    }
    QString write(const QString &dir, const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir + u'/' + name;
        writeBytes(path, bytes);
        return path;
    }

    // An imported list that was changed in the preview, with the preview open.
    PreviewWindow *changedImport(const std::vector<WorkingEntry> &entries, const QString &title)
    {
        ctx.workingList.clear();
        ctx.workingList.entries = entries;
        ctx.workingList.origin = ListOrigin::CsvImport;
        ctx.workingList.title = title;
        PreviewWindow *w = nav.openPreview(QStringLiteral("はがき印刷（") + title + QStringLiteral("）"), title, 300, 300);
        ctx.workingList.change = ListChange::ImportedList;
        return w;
    }
};

inline QLineEdit *mappingBox(QWidget *w, int i) { return box(w, QStringLiteral("Text2(%1)").arg(i)); }

inline void setMapping(QWidget *w, const QList<int> &values)
{
    for (int i = 0; i < values.size(); ++i)
        mappingBox(w, i)->setText(QString::number(values[i]));
}
inline QList<QString> mappingTexts(QWidget *w)
{
    QList<QString> texts;
    for (int i = 0; i < 6; ++i)
        texts << mappingBox(w, i)->text();
    return texts;
}
inline QStringList listed(QWidget *w, const QString &list)
{
    QStringList names;
    auto *l = child<QListWidget>(w, list);
    for (int i = 0; i < l->count(); ++i)
        names << l->item(i)->text();
    return names;
}
// Double-clicks the row of a list that reads text.
inline void doubleClickRow(QWidget *w, const QString &list, const QString &text)
{
    auto *l = child<QListWidget>(w, list);
    const auto found = l->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no row %s in %s", qPrintable(text), qPrintable(list));
    l->scrollToItem(found.first());
    const QPoint at = l->visualItemRect(found.first()).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}

} // namespace portome::test
