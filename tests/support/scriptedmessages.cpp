#include "scriptedmessages.h"

#include <QTest>

namespace portome::test {

ui::Answer ScriptedMessages::show(QWidget *, ui::Icon icon, ui::Buttons buttons, const QString &text)
{
    boxes.append({icon, buttons, text});
    if (!actions.isEmpty())
        actions.takeFirst()();
    if (script.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__, __LINE__);
        return buttons == ui::Buttons::YesNo || buttons == ui::Buttons::YesNoSafe ? ui::Answer::No : ui::Answer::Cancel;
    }
    return script.takeFirst();
}

} // namespace portome::test
