#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The organiser as a file a person can read and carry to another computer: every category (its
// number, name and icon path), its occupied places (number, title, command line, description) and
// the options a user sets in Settings, as JSON with sorted keys:
//
//   {"categories": [{"icon": "...", "name": "Games", "number": 1,
//                    "places": [{"description": "...", "number": 1, "path": "...",
//                                "title": "..."}]}],
//    "format": "vantor3-organiser",
//    "options": {"ShowFunctionPanel": "1", "ShowSplashScreen": "1", "Sound": "0",
//                "StartMyPrograms": "0", "ToolbarOnTop": "1"},
//    "version": 1}
//
// The password is a secret and stays on its computer: neither its hash nor the two protection
// flags that rely on it are written or read, so an import keeps the protection the computer has.
// Whether this is the first run is the computer's own business too.

// The largest organiser file read: ten categories of twenty places with generous descriptions fit
// many times over.
inline constexpr qint64 kOrganiserFileCap = 4 * 1024 * 1024;

// The organiser of the current store as the file's text. Options whose stored text is damaged are
// written as their defaults, which is what Settings would mend them to. Throws
// platform::StoreError when the store cannot be read.
QByteArray exportOrganiser();

// One entry of the organiser that an import writes over or leaves alone: category `category`
// itself (place 0) or one of its places, with the category's name as the file gives it.
struct OrganiserEntry {
    int category = 0;
    int place = 0;
    QString categoryName;
    bool operator==(const OrganiserEntry&) const = default;
};

// What an import did, or why it did nothing.
struct OrganiserImport {
    enum class Outcome {
        Imported,
        // The file is unusable: too new, damaged, too many categories or places, a name that would
        // share another category's places. `reason` says why.
        Refused,
        // The file would write over categories or places that hold something else, and the
        // caller did not agree to it: `entries` lists them.
        WouldReplace,
    };
    Outcome outcome = Outcome::Refused;
    QString reason;
    std::vector<OrganiserEntry> entries;  // WouldReplace: what would be replaced

    int categoriesWritten = 0;
    int placesWritten = 0;
    int optionsWritten = 0;                 // options that held another value
    std::vector<OrganiserEntry> replaced;   // written over something else
    std::vector<OrganiserEntry> unchanged;  // already held what the file gives, so skipped

    // What was done, in a few lines a user reads.
    QString report() const;
};

// How an import treats categories and places of the store that hold something other than the
// file: leaves the import undone (Nothing), replaces them (Anything), or replaces them only when
// they are exactly the ones the user agreed to (a question shown before the import), so that what
// another running copy changed meanwhile is not replaced unasked.
struct ReplaceRule {
    bool replace = false;
    std::optional<std::vector<OrganiserEntry>> agreed;

    static ReplaceRule nothing() { return {}; }
    static ReplaceRule anything() { return {true, std::nullopt}; }
    static ReplaceRule exactly(std::vector<OrganiserEntry> entries)
    {
        return {true, std::move(entries)};
    }
};

// Reads an organiser file's text into the current store, in one durable commit: all of it, or
// nothing when it is refused or would replace what the rule does not allow. Categories and places
// the file does not name are left as they are; the carried options are set as the file gives them.
// Throws platform::StoreError when the store cannot be read or written, changing nothing.
OrganiserImport importOrganiser(const QByteArray& text, const ReplaceRule& rule);

// A list of entries as a user reads it: `category 3 ("Office")` and `places 1 and 4 of "Games"`.
QString describeEntries(const std::vector<OrganiserEntry>& entries);

// The text of an organiser file, or why it cannot be read, in plain words: missing, a folder or
// another kind of non-regular file (never opened, so a named pipe cannot block), unreadable, or
// larger than kOrganiserFileCap.
struct OrganiserFileText {
    std::optional<QByteArray> text;
    QString problem;
};
OrganiserFileText readOrganiserFile(const QString& path);

// Writes `text` to the file at `path` whole or not at all (a failed write leaves any earlier file
// as it was). Returns why it failed in plain words, or an empty text. A path that names a folder or
// another non-regular file is refused.
QString writeOrganiserFile(const QString& path, const QByteArray& text);
