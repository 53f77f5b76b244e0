/*
 * Copies places between My Programs' Form3 window and ShownPlace values, only while the window's
 * loaded key matches the given category under sameCategoryKey. Reading copies every cell's path,
 * title, description and icon. Writing sets one cell and refreshes which places show.
 * shownFromStore pairs a stored slot with its 32-pixel picture.
 */
#include "windows/program_properties/shown_places.h"

#include "core/category_keys.h"
#include "platform/drawing.h"
#include "platform/place_picture.h"
#include "windows/my_programs/form3.h"

#include <QLabel>

using platform::Forms;

namespace {

bool myProgramsHolds(const Form3& programs, const QString& key)
{
    return sameCategoryKey(programs.LoadedKey(), key);
}

}  // namespace

std::optional<ShownPlaces> placesOfMyPrograms(const QString& key)
{
    const Form3& programs = Forms::get<Form3>();
    if (!myProgramsHolds(programs, key)) return std::nullopt;
    ShownPlaces places;
    for (int i = 0; i < kPlaceCount; ++i) {
        places[i] = {{programs.Path[i], programs.Title[i]->text(), programs.Description[i]},
                     programs.Icon2[i]->pixmap()};
    }
    return places;
}

void showInMyPrograms(const QString& key, int index, const ShownPlace& place)
{
    Form3& programs = Forms::get<Form3>();
    // An out-of-range index or another loaded category returns before the window is touched.
    if (!isPlaceIndex(index) || !myProgramsHolds(programs, key)) return;
    programs.SetPlace(index, place.slot, place.icon);
    programs.HideEmptyPlaces();
    programs.ShowOccupiedPlaces();
}

ShownPlace shownFromStore(const ProgramSlot& stored)
{
    return {stored, platform::placePicture(stored.path, 32)};
}
