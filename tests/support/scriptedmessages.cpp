/*
 * Records each box, runs the next queued action while that box counts as open, then returns the
 * next scripted answer. It also prints recorded boxes for failed comparisons.
 */
#include "scriptedmessages.h"

#include <QTest>

namespace portome::test {

ui::Answer ScriptedMessages::show(QWidget *, ui::Icon icon, ui::Buttons buttons, const QString &text)
{
    boxes.append({icon, buttons, text});
    // The action runs before the answer is taken, so it can queue answers or act on windows for
    // this same box.
    if (!actions.isEmpty())
        actions.takeFirst()();
    if (script.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__, __LINE__);
        // An unscripted box fails the test but still returns a refusing answer so the code under
        // test can unwind: No for yes/no boxes, Cancel for the rest.
        return buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoSafe ? ui::Answer::No : ui::Answer::Cancel;
    }
    return script.takeFirst();
}

char *toString(const ShownBox &box)
{
    // Names are picked by the enum's integer value, so each array's order must follow ui::Icon and
    // ui::Buttons.
    static const char *const icons[] = {"None", "Error", "Warning", "Question", "Information"};
    static const char *const buttons[] = {"Ok", "OkCancel", "YesNo", "YesNoSafe", "YesNoCancel", "RetryCancel"};
    const QString shown = QStringLiteral("%1 %2 \"%3\"")
                              .arg(QLatin1String(icons[int(box.icon)]), QLatin1String(buttons[int(box.buttons)]),
                                   box.text);
    return qstrdup(shown.toUtf8().constData());
}

char *toString(const ShownBoxes &boxes)
{
    QByteArray all = "[";
    for (const ShownBox &box : boxes) {
        char *one = toString(box);
        // A separator goes in only once something follows the opening bracket.
        all += (all.size() > 1 ? "; " : "") + QByteArray(one);
        delete[] one;
    }
    return qstrdup((all + "]").constData());
}

} // namespace portome::test
