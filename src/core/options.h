#pragma once

#include <QString>
#include <array>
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

// How an option's stored text is judged: any text, "True"/"False", or a whole number.
enum class OptionRule { AnyText, Truth, WholeNumber };

// One option of the "Settings" section, declared once with its key, the default that its readers
// supply and the rule that judges its text. Conversion lives here so that every reader treats a
// corrupt value alike. Every call may throw platform::StoreError.
// The typed readers return nullopt for stored text that does not convert; the window decides
// what such a corrupt value means to it.
struct Option {
    const char* key;
    const char* defaultText;
    OptionRule rule;

    QString defaultValue() const { return QLatin1String(defaultText); }
    // The stored text, or the default when the option is missing.
    QString text() const;
    // The stored text as a reader that supplies another default sees it.
    QString text(const QString& def) const;
    std::optional<double> number() const;
    std::optional<std::int16_t> wholeNumber(WholeNumberError* error = nullptr) const;
    std::optional<bool> truth() const;
    // Why a typed reader found the stored text corrupt, judged by the option's rule, for the log.
    QString fault(WholeNumberError error = WholeNumberError::NotANumber) const;
    void save(const QString& value) const;
    // Writes the default back.
    void reset() const { save(defaultValue()); }
};

namespace Options {
inline constexpr Option FirstTime{"FirstTime", "True", OptionRule::Truth};
inline constexpr Option Password{"Password", "^^", OptionRule::AnyText};
inline constexpr Option MyProgramsPassword{"MyProgramsPassword", "0", OptionRule::WholeNumber};
inline constexpr Option SettingsPassword{"SettingsPassword", "0", OptionRule::WholeNumber};
inline constexpr Option Sound{"Sound", "0", OptionRule::WholeNumber};
inline constexpr Option ToolbarOnTop{"ToolbarOnTop", "1", OptionRule::WholeNumber};
inline constexpr Option ShowSplashScreen{"ShowSplashScreen", "1", OptionRule::WholeNumber};
inline constexpr Option ShowFunctionPanel{"ShowFunctionPanel", "1", OptionRule::WholeNumber};
inline constexpr Option StartMyPrograms{"StartMyPrograms", "0", OptionRule::WholeNumber};

// The seven options of the Settings window, in the order its OK and its repair write them.
inline constexpr std::array<const Option*, 7> kSettingsWindow{
    &MyProgramsPassword, &SettingsPassword,  &ToolbarOnTop,
    &ShowSplashScreen,   &ShowFunctionPanel, &Sound,
    &StartMyPrograms,
};
}  // namespace Options
