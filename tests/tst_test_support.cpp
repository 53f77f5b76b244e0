/*
 * Runs a probe test program once and reads its Qt Test output to check that each fixture rule made
 * the matching probe test pass or fail.
 */
#include <QProcess>
#include <QTest>

// The fixture's rules hold: a probe program breaks each on purpose, and its test fails.
class TstTestSupport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // FIXTURE_PROBE_PATH comes from the build; the probe gets up to 60000 ms, and its whole
        // standard output is kept for every row.
        QProcess probe;
        probe.start(QStringLiteral(FIXTURE_PROBE_PATH), {});
        QVERIFY(probe.waitForFinished(60000));
        output_ = QString::fromUtf8(probe.readAllStandardOutput());
    }

    void fixtureFailsWhatTheTestDidNotExpect_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<bool>("passes");
        QTest::newRow("an undeclared warning of the program") << "undeclaredWarning" << false;
        QTest::newRow("a declared warning") << "declaredWarning" << true;
        QTest::newRow("a declared warning that never comes")
            << "declaredWarningThatNeverComes" << false;
        QTest::newRow("one declaration for two warnings")
            << "oneDeclarationForTwoWarnings" << false;
        QTest::newRow("warnings allowed in any number") << "warningsAllowedInAnyNumber" << true;
        QTest::newRow("an undeclared warning of another thread")
            << "undeclaredWarningOfAnotherThread" << false;
        QTest::newRow("a warning of Qt's own") << "warningOfAnotherCategory" << true;
        QTest::newRow("a box the test looks at") << "boxTheTestLooksAt" << true;
        QTest::newRow("a box the test never looks at") << "boxTheTestNeverLooksAt" << false;
        QTest::newRow("a box after the test looked") << "boxAfterTheTestLooked" << false;
    }
    void fixtureFailsWhatTheTestDidNotExpect()
    {
        QFETCH(QString, test);
        QFETCH(bool, passes);
        const QString function = QStringLiteral("FixtureProbe::") + test + QStringLiteral("()");
        // Each probe function must show exactly one PASS or FAIL! line; otherwise the full output
        // is printed to show why.
        const bool passed = output_.contains(QStringLiteral("PASS   : ") + function);
        const bool failed = output_.contains(QStringLiteral("FAIL!  : ") + function);
        QVERIFY2(passed != failed, qPrintable(output_));
        // Then the outcome must match the row, so that breaking a rule fails its probe test.
        QCOMPARE(passed, passes);
    }

private:
    QString output_;
};

QTEST_MAIN(TstTestSupport)
#include "tst_test_support.moc"
