#pragma once

#include "core/places.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <optional>

// A place as Program Properties or the wizard showed it: the stored values and the icon, taken
// from My Programs when it held the place's category. An action compares the store with `slot`
// before it writes, so it never replaces what another window or copy stored meanwhile.
struct ShownPlace {
    ProgramSlot slot;
    QPixmap icon;
};
using ShownPlaces = std::array<ShownPlace, kPlaceCount>;

// My Programs' twenty places, when its cells hold the category `key`; nothing when they hold
// another category (it was pointed elsewhere meanwhile).
std::optional<ShownPlaces> placesOfMyPrograms(const QString& key);

// Shows `place` in place `index` (0 to 19) of My Programs when its cells hold the category `key`;
// otherwise My Programs is left as it is (it shows another category).
void showInMyPrograms(const QString& key, int index, const ShownPlace& place);

// The stored place with the icon My Programs would draw for it.
ShownPlace shownFromStore(const ProgramSlot& stored);

// Whether `index` is one of the twenty places.
inline bool isPlaceIndex(int index)
{
    return index >= 0 && index < kPlaceCount;
}
