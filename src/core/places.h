#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How many categories and places there are.
inline constexpr int kCategoryCount = 10;
inline constexpr int kPlaceCount = 20;

// One of the twenty places of a category, as the store holds it.
struct ProgramSlot {
    QString path;
    QString title;
    QString description;

    // A place is occupied when its title is not empty.
    bool occupied() const { return !title.isEmpty(); }
    bool operator==(const ProgramSlot&) const = default;
};

// The most a dropped launcher brings into a place, in characters: a name is a few words and a
// comment a sentence or two, so its Name and Comment are cut there (a 900 KB Name would make
// every window that shows the place slow for nothing). Paths are never cut: a cut path names
// another file.
inline constexpr qsizetype kImportedTitleCharacters = 255;
inline constexpr qsizetype kImportedDescriptionCharacters = 1024;

// The first `limit` characters of `text`, never half of a surrogate pair.
QString importedText(const QString& text, qsizetype limit);

namespace platform {
struct DesktopEntry;
}

// What a file brought in from outside (dropped on a place, chosen with Browse...) makes of a
// place: a launcher's Name and Comment as the desktop shows them, cut to kImportedTitleCharacters
// and kImportedDescriptionCharacters, else the file's name without its extension (a folder's whole
// name); the path is the file's absolute path, so a launcher stays a launcher. Opens only a
// regular file.
ProgramSlot importedPlace(const QString& file);
// The same for a launcher whose entry is read already.
ProgramSlot launcherPlace(const QString& file, const platform::DesktopEntry& entry);
// Whether the file is a .desktop launcher by its name.
bool isLauncherFile(const QString& file);

// The "Toolbar" keys of place `number` (1 to 20) of the category whose CategoryKey is `stem`:
// stem + "Path" / "Title" / "Description" + number. This is the only place that spells them.
struct PlaceKeys {
    QString path;
    QString title;
    QString description;
};
PlaceKeys placeKeys(const QString& stem, int number);

// Reads place `number` (1 to 20) of the category `stem`; a key never written reads as "".
// Throws platform::StoreError when the store cannot be read.
ProgramSlot readPlace(const QString& stem, int number);

// Writes the three keys of the place in one durable commit: all of them or (with
// platform::StoreError thrown) none. Joins a transaction the caller holds.
void writePlace(const QString& stem, int number, const ProgramSlot& slot);

// Removes the three keys of the place in one durable commit; a key that is already missing is no
// failure. Throws platform::StoreError when the store cannot be written, changing nothing.
void erasePlace(const QString& stem, int number);

// A place an action expects to find in the store as it was shown: place `number` (1 to 20) of the
// category `stem` holding `shown`.
struct ExpectedPlace {
    QString stem;
    int number;
    ProgramSlot shown;
};

// Runs `write` in one durable commit when every expected place still holds what was shown, and
// returns nothing. When one holds something else (another window or another running copy changed
// it), writes nothing and returns what each expected place holds now, in order. The comparison is
// made under the write lock, so nothing can change between it and the write. Throws
// platform::StoreError when the store cannot be read or written, changing nothing.
std::optional<std::vector<ProgramSlot>> writeIfUnchanged(const std::vector<ExpectedPlace>& expected,
                                                         const std::function<void()>& write);

// Tells the user that writeIfUnchanged found a place changed in the store after it was shown
// (by another window or another running copy), so nothing was written.
void reportPlaceChanged();
