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

// What a message box showed.
struct ShownBox {
    QString text;
    QString title;
    int icon;  // QMessageBox::Icon
};

// Answers the modal message boxes that appear while it is alive, in order, pressing the given
// buttons ("Yes", "No", "OK"); records what each box showed. Boxes beyond the answers get OK/No.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QStringList answers = {});
    ~MessageBoxAnswerer();
    // Answers a box only once `ready` holds, so that what runs while it is open can run first.
    void answerWhen(std::function<bool()> ready);
    const std::vector<ShownBox>& shown() const { return *shown_; }
    QStringList texts() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::shared_ptr<std::vector<ShownBox>> shown_;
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
// Lets the event loop run a number of turns.
void turns(int count);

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
