#include "test_support.h"

#include <QTest>

class TstShell : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
