#include "test_support.h"

#include <QTest>

class TstModule1 : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TstModule1)
#include "tst_module1.moc"
