#pragma once

#include "core/places.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace platform {
class Form;
}

namespace test {

// A fresh program state for one test: a store in a temporary XDG_CONFIG_HOME, module variables at
// their start values, no windows, and a process ending that only records that it happened.
// While it lives, a warning of the program's log ("vantor") that the test did not declare with
// expectWarning() fails the test when the fixture goes.
class Fixture {
public:
    Fixture();
    ~Fixture();

    QString storePath() const;
    const QTemporaryDir& home() const { return dir_; }
    bool processEnded() const { return *ended_; }

private:
    QTemporaryDir dir_;
    std::shared_ptr<bool> ended_ = std::make_shared<bool>(false);
};

// Declares a warning of the program's log that the test brings about, by the beginning of its
// text ("cannot start /nowhere/tool: "), once the fixture is made: it is expected once, and the
// test fails if it never comes. A warning of the program declared with QTest::ignoreMessage alone
// still counts as undeclared.
void expectWarning(const QString& beginning);
// Declares that any number of such warnings, also none, may come: for a store that fails every
// read of a start, where how many reads there are is no finding.
void allowWarnings(const QString& beginning);

// Declares a step of a handler that failed and was skipped, by the beginning of its reason;
// whichever handler it ran in.
void expectSkippedStep(const QString& reason);
// Declares that any number of such skipped steps, also none, may come.
void allowSkippedSteps(const QString& reason);

// Declares what the program logs when a place's command line does not start: why, and the
// statement it broke.
void expectFailedStart(const QString& commandLine);

// What a message box showed.
struct ShownBox {
    QString text;
    QString title;
    int icon;  // QMessageBox::Icon
};

// Answers the modal message boxes that appear while it is alive, in order, pressing the buttons
// of the given captions ("Yes", "No", "OK", "Retry", "Quit"); records what each box showed. Boxes
// beyond the answers get OK, or else No, or else their escape button.
// The test asserts the boxes it expects through shown() or texts(): a box answered after the
// test last looked fails the test when the answerer goes.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QStringList answers = {});
    ~MessageBoxAnswerer();
    // Answers a box only once `ready` holds, so that what runs while it is open can run first.
    void answerWhen(std::function<bool()> ready);
    const std::vector<ShownBox>& shown() const;
    QStringList texts() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::shared_ptr<std::vector<ShownBox>> shown_;
    mutable std::size_t looked_ = 0;  // boxes the test has seen through shown() or texts()
};

// Chooses the item with the given caption in the next popup menu (an empty caption dismisses it).
void choosePopupItem(const QString& caption);

// Stores a category's name, and its icon path when one is given, under its number (1 to 10).
void saveCategory(int number, const QString& name, const QString& icon = {});
// Stores place `number` (1 to 20) of the category `stem` whole.
void savePlace(const QString& stem, int number, const ProgramSlot& slot);
// Stores a place's path and title, and its description only when there is one, as a place saved
// without a description is stored.
void savePlace(const QString& stem, int number, const QString& path, const QString& title,
               const QString& description = {});
// Five categories, "Office", "Net", "Board Games", "Music", "Tools", with icons "/icons/<n>.png";
// "Board Games" has two programs, the second without a description, and "Music" one.
void saveFiveCategories();

// Lets the event loop run until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Lets the event loop run a number of turns: for what has no condition to wait on (a window
// manager placing a window), never to show that nothing happened.
void turns(int count);
// Lets the event loop run until the windows' deferred work is done: no task that runs on the next
// turns is armed (periodic ones, a clock or a poll every second or more, do not count) and no
// posted event waits. False when work is still pending after a while.
bool settle();

// Makes the freedesktop MIME associations of this test program its own, before anything asks GIO
// (which reads them once): applications come only from `dataHome` and `dataDirs`, the system's MIME
// types stay known, and the recorder, as "vantor-opener.desktop", is the default application of
// plain text and folders. Nothing else has an application.
void useRecorderAsDefaultApplication(const QString& dataHome, const QString& dataDirs);

// The recorder program and the log it writes.
QString recorderPath();
QString recorderLog(const QTemporaryDir& dir);
QStringList recordedRuns(const QTemporaryDir& dir);

// The window of that class name ("Form3", "AOPT", ...), loaded; the scanner for any other name.
platform::Form& loadWindow(const QString& className);

// Whether a shared library whose file name starts with `name` ("libasound") is loaded into
// this process.
bool libraryLoaded(const QString& name);

}  // namespace test
