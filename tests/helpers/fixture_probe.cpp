// Tests that break the test fixture's rules on purpose: tst_test_support runs this program and
// reads which of them failed.
#include "platform/guard.h"
#include "platform/message_box.h"
#include "test_support.h"

#include <QTest>
#include <memory>
#include <thread>

using platform::MsgIcon;

class FixtureProbe : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    void undeclaredWarning() { qCWarning(lcVantor, "the store is gone"); }
    void declaredWarning()
    {
        test::expectWarning("the store");
        qCWarning(lcVantor, "the store is gone");
    }
    void declaredWarningThatNeverComes() { test::expectWarning("the store"); }
    void oneDeclarationForTwoWarnings()
    {
        test::expectWarning("the store");
        qCWarning(lcVantor, "the store is gone");
        qCWarning(lcVantor, "the store is gone");
    }
    void warningsAllowedInAnyNumber()
    {
        test::allowWarnings("the store");
        qCWarning(lcVantor, "the store is gone");
        qCWarning(lcVantor, "the store is gone");
    }
    void undeclaredWarningOfAnotherThread()
    {
        std::thread([] { qCWarning(lcVantor, "the store is gone"); }).join();
    }
    void warningOfAnotherCategory() { qWarning("a warning of Qt's own"); }
    void boxTheTestLooksAt()
    {
        test::MessageBoxAnswerer answerer;
        platform::MessageBox("Saved", MsgIcon::Information, "Vantor III");
        QCOMPARE(answerer.texts(), QStringList{"Saved"});
    }
    void boxTheTestNeverLooksAt()
    {
        test::MessageBoxAnswerer answerer;
        platform::MessageBox("Saved", MsgIcon::Information, "Vantor III");
    }
    void boxAfterTheTestLooked()
    {
        test::MessageBoxAnswerer answerer;
        platform::MessageBox("Saved", MsgIcon::Information, "Vantor III");
        QCOMPARE(answerer.texts(), QStringList{"Saved"});
        platform::MessageBox("Saved again", MsgIcon::Information, "Vantor III");
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(FixtureProbe)
#include "fixture_probe.moc"
