#include <QtTest>
class TestSmoke : public QObject { Q_OBJECT private slots: void builds() { QVERIFY(true); } };
QTEST_MAIN(TestSmoke)
#include "test_smoke.moc"
