#pragma once

#include "platform/moved_program.h"
#include "platform/program_starter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class Links;
class QLabel;
class QPushButton;
namespace platform {
class ComboBox;
}

// The repair half of the link scanner. For every broken place the scan lists, it looks for where
// the program went (off the UI thread, with its progress shown once the scan is done) and offers
// Repoint: the place then starts the program from its new place, in the store and in My Programs
// alike. Where the program turned up in several places, the user picks one of them first.
class PlaceRepair : public QObject {
    Q_OBJECT
public:
    explicit PlaceRepair(Links& links);

    QLabel* Progress;                // how far the search is
    QLabel* Found;                   // where the selected place's program is now, or why it fails
    platform::ComboBox* Candidates;  // the places to choose from, when there are several
    QPushButton* Repoint;            // points the selected place at the chosen new place

    // A new scan begins: forgets the places and any search still running.
    void clear();
    // The scan listed a broken place: place `index` (0 to 19) of the category `categoryKey`,
    // which would not start for the reason in `outcome`.
    void add(const QString& categoryKey, int index, const QString& commandLine,
             const platform::StartOutcome& outcome);
    // The scan is done: looks for the programs that are missing.
    void search();
    void Repoint_Click();

private:
    struct Broken {
        int id;  // stays the same while other entries leave the list
        QString categoryKey;
        int index;
        QString commandLine;
        platform::StartOutcome outcome;
        platform::MovedProgram moved;
        bool searched = false;
    };
    // What Repoint acts on: captured when it is pressed.
    struct Choice {
        Broken place;
        QString newPath;
    };
    enum class Written { Done, Changed, Gone, Failed };

    void record(int id, const platform::MovedProgram& moved, int done, int total);
    void showSelected();
    void showCandidates(const Broken& place);
    void showProgress();
    std::optional<Choice> chosen() const;
    void repoint(const Choice& choice);
    static Written write(const Choice& choice, const QString& line);
    void showInMyPrograms(const Choice& choice, const QString& line);
    void forget(int id);
    int entryOf(int id) const;
    const Broken* selected() const;

    Links& links_;
    QList<Broken> broken_;  // entry i of the scanner's list is broken_[i]
    int nextId_ = 0;
    int shownId_ = -1;  // the place whose candidates the drop-down holds
    int searchDone_ = 0;
    int searchTotal_ = 0;
    std::unique_ptr<platform::MovedProgramSearch> search_;
};
