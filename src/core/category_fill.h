#pragma once

#include "core/places.h"
#include "platform/desktop_entries.h"

#include <QString>
#include <QStringList>
#include <vector>

// A category that the installed applications make on a first start.
struct FilledCategory {
    QString name;           // "Office", "Internet", ... "Accessories"
    QStringList iconNames;  // theme icons that fit it, the better first
    QString iconPath;       // the icon file it is stored with; empty for the default icon
    std::vector<ProgramSlot> places;
};

// The categories the installed applications make, in a fixed order: Office, Internet, Graphics,
// Games, Development, Multimedia, Education, Science, System, Accessories, each taken by the first
// of an application's Categories that names it (Network is Internet; AudioVideo, Audio and Video
// are Multimedia; Utility is Accessories). Left out: applications without an Icon and settings
// panels (Settings or DesktopSettings among their Categories). Each category holds at most
// kPlaceCount places, the first by name in the user's language, each made as a dropped launcher
// makes it; a category without applications is not made.
std::vector<FilledCategory> categoriesFromApplications(
    const platform::InstalledApplications& applications);

// Whether the store holds a category. Throws platform::StoreError when it cannot be read.
bool storeHoldsCategories();

// Stores the categories as categories 1, 2, ... with their places, and no other place under their
// names, in one durable commit, but only when the store holds no category: returns false, writing
// nothing, when it holds one. Throws platform::StoreError when the store cannot be read or
// written, changing nothing.
bool writeFilledCategories(const std::vector<FilledCategory>& categories);
