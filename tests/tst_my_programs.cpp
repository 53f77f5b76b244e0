#include "test_support.h"

#include <QTest>

class TstMyPrograms : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TstMyPrograms)
#include "tst_my_programs.moc"
