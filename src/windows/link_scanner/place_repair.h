#pragma once

#include "platform/moved_program.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class Links;
class QLabel;
class QPushButton;

// The repair half of the link scanner. For every broken place the scan lists, it looks for where
// the program went (off the UI thread, with its progress shown once the scan is done) and offers
// Repoint for a place whose program turned up in exactly one place: the place then starts it from
// there, in the store and in My Programs alike.
class PlaceRepair : public QObject {
    Q_OBJECT
public:
    explicit PlaceRepair(Links& links);

    QLabel* Progress;      // how far the search is
    QLabel* Found;         // where the selected place's program is now
    QPushButton* Repoint;  // points the selected place at its program's one new place

    // A new scan begins: forgets the places and any search still running.
    void clear();
    // The scan listed a broken place: place `index` (0 to 19) of the category `categoryKey`.
    void add(const QString& categoryKey, int index, const QString& commandLine);
    // The scan is done: looks for every listed place's program.
    void search();
    void Repoint_Click();

private:
    struct Broken {
        QString categoryKey;
        int index;
        QString commandLine;
        platform::MovedProgram moved;
        bool searched = false;
    };
    void record(int entry, const platform::MovedProgram& moved, int done, int total);
    void showSelected();
    void repoint(int entry);
    void forget(int entry);

    Links& links_;
    QList<Broken> broken_;  // entry i of the scanner's list is broken_[i]
    std::unique_ptr<platform::MovedProgramSearch> search_;
};
