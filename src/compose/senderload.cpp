/*
 * Loads the senders into the shared context and builds the one box that tells what could not be
 * read. An unreadable file gets a box with its cause; damaged lines get their line numbers, listed
 * and then each with its cause. The box text is kept in the context, so the same damage is shown
 * only once in a run.
 */
#include "compose/senderload.h"

#include "ui/appcontext.h"
#include "ui/messages.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace portome {

QString senderDamageText(const QString &path, const SendersLoadResult &r)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString rewrite = u"このファイルは、差出人データの編集で［OK］を押したときにだけ書き直されます。"_s;
    // An unreadable file gets its own text, and any damaged lines are then not listed.
    if (r.status == SendersLoad::Unreadable) {
        return u"差出人ファイル %1 を読み込めません。\n原因：%2\n\n"
               "このファイルの差出人は使わずに進めます。\n"_s.arg(file, r.cause)
            + rewrite;
    }
    // Empty text means nothing to tell, and no box is shown.
    if (r.damaged.empty())
        return {};
    QStringList lines, details;
    for (const SenderLineDamage &d : r.damaged) {
        lines << QString::number(d.line);
        details << u"%1 行目：%2"_s.arg(d.line).arg(d.cause);
    }
    return u"差出人ファイル %1 の %2 行目が壊れているため、その行の差出人を空にしました。\n%3\n\n"
           "ほかの差出人はそのまま使えます。\n"_s.arg(file, lines.join(u"、"_s), details.join(u'\n'))
        + rewrite + u"そのとき、空にした差出人は空のまま保存されます。"_s;
}

SendersLoadResult loadSendersTellingDamage(AppContext &ctx, QWidget *parent)
{
    const SendersLoadResult r = loadSenders(ctx.dir, ctx.senders);
    const QString text = senderDamageText(ctx.dir.file(QString::fromLatin1(kSenderFile)), r);
    // the preview and the editor it loads read the file one after the other:
    // the same damage is told once
    if (!text.isEmpty() && text != ctx.senderDamageTold) {
        ctx.senderDamageTold = text;
        ctx.messages->alert(parent, ui::Icon::Warning, ui::Buttons::Ok, text);
    }
    return r;
}

} // namespace portome
