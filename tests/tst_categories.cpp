#include "test_support.h"

#include <QTest>

class TstCategories : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TstCategories)
#include "tst_categories.moc"
