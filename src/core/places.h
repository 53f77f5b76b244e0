#pragma once

#include <QString>
#include <cstdint>

// How many categories and places there are, and the hover index that means "none".
inline constexpr int kCategoryCount = 10;
inline constexpr int kPlaceCount = 20;
inline constexpr std::uint8_t kNoHover = 100;

// One of the twenty places of a category, as the store holds it.
struct ProgramSlot {
    QString path;
    QString title;
    QString description;

    // A place is occupied when its title is not empty.
    bool occupied() const { return !title.isEmpty(); }
    bool operator==(const ProgramSlot&) const = default;
};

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
