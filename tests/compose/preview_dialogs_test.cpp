#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "preview_dialogs_test.moc"
