/*
 * Turns files brought in from outside into place entries and keeps each place's three keys in the
 * "Toolbar" section of the store. importedPlace reads a launcher through launcherPlace or falls
 * back to displayName. readPlace, writePlace and erasePlace get their keys only from placeKeys.
 * writeIfUnchanged compares readPlace results with what a window showed, then runs the caller's
 * write inside the same store transaction.
 */
#include "core/places.h"

#include "core/options.h"
#include "platform/command_line.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"

#include <QFileInfo>

namespace {

// A directory whose fileName is empty, such as the root, shows its absolute path. completeBaseName
// drops only the last suffix, so "archive.tar.gz" shows as "archive.tar".
QString displayName(const QFileInfo& info)
{
    if (info.isDir()) return info.fileName().isEmpty() ? info.absoluteFilePath() : info.fileName();
    const QString bare = info.completeBaseName();
    return bare.isEmpty() ? info.fileName() : bare;  // ".profile" keeps its name
}

}  // namespace

QString importedText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit) return text;
    qsizetype cut = limit;
    // With limit 255 and a high surrogate at position 254, cut becomes 254, so the pair is dropped
    // whole instead of keeping an unpaired half.
    if (cut > 0 && text[cut - 1].isHighSurrogate()) --cut;
    return text.left(cut);
}

bool isLauncherFile(const QString& file)
{
    return file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

ProgramSlot launcherPlace(const QString& file, const platform::DesktopEntry& entry)
{
    const QFileInfo info(file);
    ProgramSlot slot{info.absoluteFilePath(), importedText(entry.name, kImportedTitleCharacters),
                     importedText(entry.comment, kImportedDescriptionCharacters)};
    // A launcher with an empty Name takes the file's display name, so the place still gets a
    // title.
    if (slot.title.isEmpty()) slot.title = displayName(info);
    return slot;
}

ProgramSlot importedPlace(const QString& file)
{
    const QFileInfo info(file);
    // A launcher that cannot be read, or a folder named like one, is taken as a plain file: its
    // path and display name, with no description.
    if (info.isFile() && isLauncherFile(file)) {
        if (const auto entry = platform::DesktopEntry::read(info.absoluteFilePath())) {
            return launcherPlace(file, *entry);
        }
    }
    return {info.absoluteFilePath(), displayName(info), {}};
}

PlaceKeys placeKeys(const QString& stem, int number)
{
    const QString n = QString::number(number);
    // Stem "Games" and number 4 give "GamesPath4", "GamesTitle4" and "GamesDescription4".
    return {stem + QLatin1String("Path") + n, stem + QLatin1String("Title") + n,
            stem + QLatin1String("Description") + n};
}

ProgramSlot readPlace(const QString& stem, int number)
{
    const PlaceKeys keys = placeKeys(stem, number);
    return {GetSetting(kAppName, kToolbarSection, keys.path, {}),
            GetSetting(kAppName, kToolbarSection, keys.title, {}),
            GetSetting(kAppName, kToolbarSection, keys.description, {})};
}

void writePlace(const QString& stem, int number, const ProgramSlot& slot)
{
    const PlaceKeys keys = placeKeys(stem, number);
    // The commit comes only after all three saves, so a save that throws never reaches it.
    platform::SettingsStore::Transaction write(platform::SettingsStore::current());
    SaveSetting(kAppName, kToolbarSection, keys.path, slot.path);
    SaveSetting(kAppName, kToolbarSection, keys.description, slot.description);
    SaveSetting(kAppName, kToolbarSection, keys.title, slot.title);
    write.commit();
}

void erasePlace(const QString& stem, int number)
{
    const PlaceKeys keys = placeKeys(stem, number);
    platform::SettingsStore::Transaction erase(platform::SettingsStore::current());
    // Each key is removed on its own, so a place with only some of its keys stored is still
    // cleared.
    for (const QString& key : {keys.path, keys.description, keys.title}) {
        DeleteSettingIfPresent(kAppName, kToolbarSection, key);
    }
    erase.commit();
}

std::optional<std::vector<ProgramSlot>> writeIfUnchanged(const std::vector<ExpectedPlace>& expected,
                                                         const std::function<void()>& write)
{
    platform::SettingsStore::Transaction change(platform::SettingsStore::current());
    std::vector<ProgramSlot> stored;
    bool unchanged = true;
    // Every expected place is read even after a mismatch, so the returned list has one current
    // entry per expected place, in the same order.
    for (const ExpectedPlace& place : expected) {
        stored.push_back(readPlace(place.stem, place.number));
        unchanged = unchanged && stored.back() == place.shown;
    }
    if (!unchanged) return stored;  // the group ends without a commit: nothing written
    write();
    change.commit();
    return std::nullopt;
}

void reportPlaceChanged()
{
    platform::MessageBox(
        QStringLiteral("This program place was changed in another window or by another copy of "
                       "Vantor III after it was shown here, so nothing was changed. Look at it "
                       "again before you repeat."),
        platform::MsgIcon::Exclamation, QStringLiteral("Vantor III"));
}
