#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The application name and sections of the store.
inline const QString kAppName = QStringLiteral("Vantor III");
inline const QString kSettingsSection = QStringLiteral("Settings");
inline const QString kCategoriesSection = QStringLiteral("Catagories");
inline const QString kToolbarSection = QStringLiteral("Toolbar");

// Text read as a number the way the options are stored ("0", "-1", " 12 "): nullopt otherwise.
std::optional<double> toNumber(const QString& text);
// A number that fits a 16-bit whole number, rounded to the nearest (halves to even).
enum class WholeNumberError { NotANumber, OutOfRange };
std::optional<std::int16_t> toWholeNumber(const QString& text, WholeNumberError* error = nullptr);
// "True"/"False" in any letter case, or a number (0 is false).
std::optional<bool> toTruth(const QString& text);
// Whether a protection flag ("MyProgramsPassword", "SettingsPassword") guards its section: when
// it reads as the number 1, and also when it is no number at all, so that a damaged flag keeps
// its section closed.
bool protectsSection(const QString& flag);

// One option of the "Settings" section. Readers pass their own default, since readers of the
// same key differ; conversion lives here so that every reader treats a corrupt value alike.
// Every call may throw platform::StoreError.
// The typed readers return nullopt for stored text that does not convert; the window decides
// what such a corrupt value means to it.
struct Option {
    const char* key;

    QString text(const QString& def) const;
    std::optional<double> number(const QString& def) const;
    std::optional<std::int16_t> wholeNumber(const QString& def,
                                            WholeNumberError* error = nullptr) const;
    std::optional<bool> truth(const QString& def) const;
    // A "0"/"1" flag: nullopt for text that is not a number, otherwise whether it is not 0.
    std::optional<bool> flag(const QString& def) const;
    void save(const QString& value) const;
};

namespace Options {
inline constexpr Option FirstTime{"FirstTime"};
inline constexpr Option Password{"Password"};
inline constexpr Option MyProgramsPassword{"MyProgramsPassword"};
inline constexpr Option SettingsPassword{"SettingsPassword"};
inline constexpr Option Sound{"Sound"};
inline constexpr Option ToolbarOnTop{"ToolbarOnTop"};
inline constexpr Option ShowSplashScreen{"ShowSplashScreen"};
inline constexpr Option ShowFunctionPanel{"ShowFunctionPanel"};
inline constexpr Option StartMyPrograms{"StartMyPrograms"};
}  // namespace Options
