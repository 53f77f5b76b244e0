#pragma once

#include "core/places.h"

#include <QObject>
#include <QPoint>
#include <QStringList>

class Form3;
class QDropEvent;
class QMimeData;

// Files dropped onto My Programs' places: a launcher, a program, a document or a folder fills the
// place under the pointer (an occupied one after asking), several fill the free places from there
// on. Anything that is not a local file is refused with the drop cursor. The store and Form3's
// cells are written together, in one commit.
class PlaceDrops : public QObject {
    Q_OBJECT
public:
    explicit PlaceDrops(Form3& form);

    // The place (0 to 19) under a point of the places panel; the gaps belong to the nearest place.
    static int placeAt(QPoint panelPoint);
    // The dropped local files, or none when anything offered is not an existing local file.
    static QStringList localFiles(const QMimeData& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offer(QDropEvent& event);
    void drop(const QStringList& files, int at);
    QList<std::pair<int, ProgramSlot>> placesFor(const QStringList& files, int at) const;
    bool occupied(int index) const;
    void fill(const QList<std::pair<int, ProgramSlot>>& places);

    Form3& form_;
    QObject* panel_;  // the places panel
};
