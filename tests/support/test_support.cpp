/*
 * Sets up and tears down the program's state for each test, and drives its dialogs and event loop.
 * Fixture installs a message handler once. That handler matches every warning or critical of the
 * "vantor" category against the declarations made with expectWarning and the like. When the
 * fixture is destroyed, the test fails for each undeclared warning and each declared one that
 * never came. In between, the settings store and XDG_CONFIG_HOME point into a temporary folder,
 * and ending the process only sets a flag. MessageBoxAnswerer and choosePopupItem poll every 5 ms
 * for the modal box or popup that blocks the test. waitUntil, turns and settle run the event loop.
 */
#include "test_support.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/deferred_task.h"
#include "platform/form.h"
#include "platform/process_exit.h"
#include "platform/settings_store.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/link_scanner/links.h"
#include "windows/main_menu/about.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/transport.h"
#include "windows/quick_launch/mini.h"
#include "windows/settings/password1.h"
#include "windows/settings/set_password.h"
#include "windows/settings/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMutex>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <utility>

namespace test {

namespace {

// QtTest's handler, saved at the first install. Every message the watch does not swallow is passed
// on to it. Because it stays non-null, later fixtures do not install watchMessages a second time.
QtMessageHandler testLibraryHandler = nullptr;

// A warning of the program's log that a test declared, by a pattern of its beginning.
struct Declaration {
    QRegularExpression pattern;
    bool repeats = false;  // any number of such warnings may come, also none
    // How many messages matched. A declaration that does not repeat takes only the first one.
    int seen = 0;
};

// The warnings of the program's log while a fixture lives: those the test declared, and those it
// did not. Warnings may come from worker threads.
struct WarningWatch {
    // Guards every other member, since messages may be logged from any thread.
    QMutex lock;
    // False outside a fixture's life. Then declaredWarning records nothing and the message goes on
    // to QtTest.
    bool watching = false;
    QList<Declaration> declared;
    QStringList undeclared;
};

WarningWatch& warnings()
{
    // A function-local static, built the first time any thread reaches it.
    static WarningWatch watch;
    return watch;
}

bool isProgramWarning(QtMsgType type, const QMessageLogContext& context)
{
    // Only warnings and criticals of the "vantor" category count. Messages of other categories,
    // and plain qWarning, go straight to QtTest.
    return (type == QtWarningMsg || type == QtCriticalMsg) && context.category
           && qstrcmp(context.category, "vantor") == 0;
}

// Counts the message against the first declaration that still takes it; records it as
// undeclared when none does. True when the test declared it.
bool declaredWarning(const QString& message)
{
    WarningWatch& watch = warnings();
    QMutexLocker locked(&watch.lock);
    if (!watch.watching) return false;
    for (Declaration& declaration : watch.declared) {
        // Declarations are tried in the order they were made. After expectWarning("a") and then
        // allowWarnings("a"), the first "a..." message goes to the first declaration and every
        // later one to the second.
        if ((declaration.repeats || declaration.seen == 0)
            && declaration.pattern.match(message).hasMatch()) {
            ++declaration.seen;
            return true;
        }
    }
    // Recorded under the lock and reported only when stopWatchingWarnings runs.
    watch.undeclared << message;
    return false;
}

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform says so whenever a window is raised or sized; that is no finding.
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    // A declared program warning is swallowed here and never reaches QtTest's log. An undeclared
    // one was recorded above and is also passed on.
    if (isProgramWarning(type, context) && declaredWarning(message)) return;
    if (testLibraryHandler) testLibraryHandler(type, context, message);
}

void startWatchingWarnings()
{
    // qInstallMessageHandler returns the handler it replaces, which here is QtTest's, since only
    // the first fixture installs.
    if (!testLibraryHandler) testLibraryHandler = qInstallMessageHandler(watchMessages);
    WarningWatch& watch = warnings();
    QMutexLocker locked(&watch.lock);
    watch.watching = true;
    // Starting empty drops anything a fixture that ended early may have left.
    watch.declared.clear();
    watch.undeclared.clear();
}

// Fails the running test for every warning it did not declare and every declared one that
// never came.
void stopWatchingWarnings()
{
    WarningWatch& watch = warnings();
    QStringList faults;
    {
        QMutexLocker locked(&watch.lock);
        watch.watching = false;
        // std::exchange takes each list and leaves it empty in one step under the lock.
        for (const Declaration& declaration : std::exchange(watch.declared, {})) {
            if (declaration.repeats || declaration.seen > 0) continue;
            faults << QStringLiteral("a declared warning of the program never came: ")
                          + declaration.pattern.pattern();
        }
        for (const QString& message : std::exchange(watch.undeclared, {})) {
            faults << QStringLiteral("undeclared warning of the program: ") + message;
        }
    }
    // The failures are raised only after the lock is released. Each fault is passed to
    // QTest::qFail on its own.
    for (const QString& fault : faults) QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
}

void declare(const QString& pattern, bool repeats)
{
    WarningWatch& watch = warnings();
    QMutexLocker locked(&watch.lock);
    // The '^' anchors the pattern to the beginning of the message: "the store" matches "the store
    // is gone" but not "where the store is". seen starts at 0.
    watch.declared << Declaration{QRegularExpression(QLatin1Char('^') + pattern), repeats};
}

// A skipped step is logged with the handler it ran in, or without one outside every handler.
QString skippedStep(const QString& reason)
{
    // Only the reason is escaped. The prefix stays a pattern that accepts either "<something> went
    // on after a failed step: " or "a step failed: " before it.
    return QStringLiteral("(.+ went on after a failed step|a step failed): ")
           + QRegularExpression::escape(reason);
}

}  // namespace

void expectWarning(const QString& beginning)
{
    // Escaping makes the text literal, so "a.b" matches only a real dot.
    declare(QRegularExpression::escape(beginning), false);
}

void allowWarnings(const QString& beginning)
{
    declare(QRegularExpression::escape(beginning), true);
}

void expectSkippedStep(const QString& reason)
{
    declare(skippedStep(reason), false);
}

void allowSkippedSteps(const QString& reason)
{
    declare(skippedStep(reason), true);
}

void expectFailedStart(const QString& commandLine)
{
    // For commandLine "/nowhere/tool" this expects one warning beginning "cannot start
    // /nowhere/tool: " and one skipped step with the reason "the program could not be started".
    expectWarning(QStringLiteral("cannot start ") + commandLine + QStringLiteral(": "));
    expectSkippedStep(QStringLiteral("the program could not be started"));
}

Fixture::Fixture()
{
    // Watching starts before the steps below, so whatever they log is judged too.
    startWatchingWarnings();
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    qputenv("VANTOR_RECORDER_LOG", recorderLog(dir_).toUtf8());
    // Windows left by an earlier test are destroyed before the new store is put to use.
    platform::Forms::destroyAll();
    platform::SettingsStore::useFile(storePath());
    Module1::reset();
    // The lambda holds its own copy of the shared_ptr, so the flag stays valid for as long as the
    // callback is kept.
    auto ended = ended_;
    platform::setProcessEnding([ended] { *ended = true; });
}

Fixture::~Fixture()
{
    platform::Forms::destroyAll();
    // Delivers the pending deleteLater requests, so the destroyed windows' objects are gone before
    // the store is closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SettingsStore::closeCurrent();
    platform::setProcessEnding({});
    // Runs last, so warnings logged during the teardown above are still judged.
    stopWatchingWarnings();
}

QString Fixture::storePath() const
{
    // The store lies under the XDG_CONFIG_HOME that the constructor set.
    return dir_.path() + QStringLiteral("/vantor3/settings.sqlite3");
}

// The timer is a member of State, so the lambda that holds a raw State pointer is disconnected
// when State goes.
struct MessageBoxAnswerer::State {
    QStringList answers;
    std::function<bool()> ready;
    QTimer timer;
};

MessageBoxAnswerer::MessageBoxAnswerer(QStringList answers)
    : state_(std::make_shared<State>()), shown_(std::make_shared<std::vector<ShownBox>>())
{
    state_->answers = std::move(answers);
    state_->timer.setInterval(5);
    QObject::connect(&state_->timer, &QTimer::timeout, [state = state_.get(), shown = shown_] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Polled every 5 ms. When there is no modal box, or it is not visible yet, the next tick
        // tries again.
        if (!box || !box->isVisible()) return;
        if (state->ready && !state->ready()) return;
        // Recorded before it is answered, so shown() lists every box the timer pressed.
        shown->push_back({box->text(), box->windowTitle(), int(box->icon())});
        // The answers are used in order, one per box. Once they run out the answer is empty and
        // matches no caption.
        const QString answer = state->answers.isEmpty() ? QString() : state->answers.takeFirst();
        QAbstractButton* button = nullptr;
        for (QAbstractButton* offered : box->buttons()) {
            // Mnemonic ampersands are removed, so "&Yes" matches "Yes". When two buttons match,
            // the last one wins.
            if (!answer.isEmpty() && offered->text().remove('&') == answer) button = offered;
        }
        if (!button) button = box->button(QMessageBox::Ok);
        if (!button) button = box->button(QMessageBox::No);
        if (!button) button = box->escapeButton();
        if (button) button->click();
    });
    state_->timer.start();
}

void MessageBoxAnswerer::answerWhen(std::function<bool()> ready)
{
    // Replaces any earlier condition. It is checked on each tick before the box is recorded.
    state_->ready = std::move(ready);
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    // Stopped first, so no box is added while the unseen ones are reported.
    state_->timer.stop();
    // With three boxes shown and looked_ at 2 after texts(), only the third box is reported.
    for (std::size_t i = looked_; i < shown_->size(); ++i) {
        QTest::qFail(qPrintable(QStringLiteral("a message box the test did not look at: ")
                                + (*shown_)[i].text),
                     __FILE__, __LINE__);
    }
}

const std::vector<ShownBox>& MessageBoxAnswerer::shown() const
{
    // Marks every box shown so far as looked at, even when the caller reads none of them.
    looked_ = shown_->size();
    return *shown_;
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList texts;
    for (const ShownBox& box : shown()) texts << box.text;
    return texts;
}

void choosePopupItem(const QString& caption)
{
    // Created without a parent and deleted by deleteLater once a popup appears. It must be started
    // before the code that opens the menu enters the menu's loop.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, caption] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        timer->stop();
        timer->deleteLater();
        for (QAction* action : menu->actions()) {
            // An empty caption matches no action, so the menu is closed without a choice.
            if (!caption.isEmpty() && action->text() == caption) {
                menu->setActiveAction(action);
                // Return on the active action triggers it as a key press would.
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    timer->start();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // The condition is checked first, so one that already holds returns at once without
        // running the loop.
        if (clock.elapsed() > timeoutMs) return false;
        // Each pass processes events for up to 5 ms and then waits 1 ms, so a 3000 ms timeout
        // gives many passes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(1);
    }
    return true;
}

void turns(int count)
{
    // Each turn runs the loop for about 2 ms, so turns(12) runs it for about 24 ms.
    for (int i = 0; i < count; ++i) QTest::qWait(2);
}

namespace {

// A task armed for a second or longer repeats for as long as its window lives (a clock, a poll).
constexpr int kPeriodicMs = 1000;

bool deferredWorkPending()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const auto* task : window->findChildren<platform::DeferredTask*>()) {
            // A task armed with a 200 ms interval counts as pending work; one armed with 1000 ms
            // counts as periodic and is ignored.
            if (task->armed() && task->interval() < kPeriodicMs) return true;
        }
    }
    return false;
}

}  // namespace

bool settle()
{
    const bool done = waitUntil([] {
        // Posted events are sent on each check, so a task they arm is seen by the same check.
        QCoreApplication::sendPostedEvents();
        return !deferredWorkPending();
    });
    QCoreApplication::processEvents();
    // Checked again after the final processEvents, which may have armed new tasks.
    return done && !deferredWorkPending();
}

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    // Creates the parent folders first. A failed open or a short write stops the whole test
    // program through qFatal.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

}  // namespace

void useRecorderAsDefaultApplication(const QString& dataHome, const QString& dataDirs)
{
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    qputenv("XDG_DATA_DIRS", dataDirs.toUtf8());
    QDir().mkpath(dataDirs);
    // The system's MIME database is linked into `dataDirs`, so file types still resolve while
    // applications come only from the given folders.
    QFile::link(QStringLiteral("/usr/share/mime"), dataDirs + QStringLiteral("/mime"));
    const QString applications = dataHome + QStringLiteral("/applications/");
    writeText(applications + QStringLiteral("vantor-opener.desktop"),
              "[Desktop Entry]\nType=Application\nName=Opener\nExec=\"" + recorderPath().toUtf8()
                  + "\" --opened %f\nMimeType=text/plain;inode/directory;\n");
    writeText(applications + QStringLiteral("mimeapps.list"),
              "[Default Applications]\ntext/plain=vantor-opener.desktop\n"
              "inode/directory=vantor-opener.desktop\n");
}

QString recorderPath()
{
    // RECORDER_PATH is a macro, given when the test is built.
    return QStringLiteral(RECORDER_PATH);
}

QString recorderLog(const QTemporaryDir& dir)
{
    return dir.path() + QStringLiteral("/recorder.log");
}

QStringList recordedRuns(const QTemporaryDir& dir)
{
    QFile file(recorderLog(dir));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Gives one entry per run of the recorder. Empty lines are dropped, and a missing log gives an
    // empty list.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void saveCategory(int number, const QString& name, const QString& icon)
{
    SaveSetting(kAppName, kCategoriesSection, categoryNameKey(number), name);
    // With an empty icon the icon key is not written at all, so it stays absent rather than empty.
    if (!icon.isEmpty()) SaveSetting(kAppName, kCategoriesSection, categoryIconKey(number), icon);
}

void savePlace(const QString& stem, int number, const ProgramSlot& slot)
{
    writePlace(stem, number, slot);
}

platform::Form& loadWindow(const QString& name)
{
    using platform::Forms;
    // Any name not listed here, a misspelt one included, gives Links.
    if (name == QLatin1String("Form3")) return Forms::get<Form3>();
    if (name == QLatin1String("Form1")) return Forms::get<Form1>();
    if (name == QLatin1String("Form2")) return Forms::get<Form2>();
    if (name == QLatin1String("Catagory")) return Forms::get<Catagory>();
    if (name == QLatin1String("About")) return Forms::get<About>();
    if (name == QLatin1String("Settings")) return Forms::get<Settings>();
    if (name == QLatin1String("SetPassword")) return Forms::get<SetPassword>();
    if (name == QLatin1String("Password1")) return Forms::get<Password1>();
    if (name == QLatin1String("AOPT")) return Forms::get<AOPT>();
    if (name == QLatin1String("Transport")) return Forms::get<Transport>();
    if (name == QLatin1String("Mini")) return Forms::get<Mini>();
    return Forms::get<Links>();
}

void savePlace(const QString& stem, int number, const QString& path, const QString& title,
               const QString& description)
{
    // With a description the place is written whole, as in the ProgramSlot overload. Without one,
    // only the path and title keys are written and the description key stays absent.
    if (!description.isEmpty()) {
        writePlace(stem, number, {path, title, description});
        return;
    }
    const PlaceKeys keys = placeKeys(stem, number);
    SaveSetting(kAppName, kToolbarSection, keys.path, path);
    SaveSetting(kAppName, kToolbarSection, keys.title, title);
}

void saveFiveCategories()
{
    const QStringList names{"Office", "Net", "Board Games", "Music", "Tools"};
    // n runs from 1 to 5 and takes names[n - 1], so category 3 is "Board Games" with
    // "/icons/3.png".
    for (int n = 1; n <= 5; ++n) saveCategory(n, names[n - 1], QString("/icons/%1.png").arg(n));
    savePlace("BoardGames", 1, "/usr/games/chess", "Chess", "Kings and queens");
    savePlace("BoardGames", 2, "/usr/games/go", "Go");
    savePlace("Music", 1, "/usr/bin/player", "Player", "Plays music");
}

bool libraryLoaded(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    // The leading '/' ties the name to the start of a file name: "libasound" matches
    // ".../libasound.so.2" but not ".../xlibasound.so".
    const QByteArray pattern = '/' + name.toUtf8();
    return maps.readAll().contains(pattern);
}

}  // namespace test
