/*
 * Converts the stored text of options into numbers, whole numbers and truth values, and reads and
 * writes the options of the Settings section through GetSetting and SaveSetting. Every typed
 * reader of Option goes through the same free functions, so a stored value is judged alike
 * wherever it is read.
 */
#include "core/options.h"

#include "platform/settings_store.h"

#include <QLocale>
#include <cmath>
#include <limits>

std::optional<double> toNumber(const QString& text)
{
    bool ok = false;
    // The C locale fixes the decimal point, so "1.5" reads alike under any user language and "1,5"
    // is refused; "inf" and "nan" are refused too.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int16_t> toWholeNumber(const QString& text, WholeNumberError* error)
{
    const std::optional<double> number = toNumber(text);
    if (!number) {
        if (error) *error = WholeNumberError::NotANumber;
        return std::nullopt;
    }
    // nearbyint follows the current rounding mode, by default to nearest with halves to even:
    // "2.5" gives 2, "3.5" gives 4, and "40000" is OutOfRange.
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max()) {
        if (error) *error = WholeNumberError::OutOfRange;
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<bool> toTruth(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Numbers are tried after the words: "-1" is true, "0" is false and "yes" gives nullopt.
    if (const std::optional<double> number = toNumber(word)) return *number != 0;
    return std::nullopt;
}

bool protectsSection(const QString& flag)
{
    const std::optional<double> value = toNumber(flag);
    // "1" and "1.0" protect, "0" and "2" do not, and "abc" protects.
    return !value || *value == 1;
}

QString Option::text() const
{
    return text(defaultValue());
}

QString Option::text(const QString& def) const
{
    return GetSetting(kAppName, kSettingsSection, QLatin1String(key), def);
}

std::optional<double> Option::number() const
{
    return toNumber(text());
}

std::optional<std::int16_t> Option::wholeNumber(WholeNumberError* error) const
{
    return toWholeNumber(text(), error);
}

std::optional<bool> Option::truth() const
{
    return toTruth(text());
}

QString Option::fault(WholeNumberError error) const
{
    const QString name = QLatin1Char('"') + QLatin1String(key) + QLatin1Char('"');
    // A Truth option reports "is no truth value" whatever error is passed.
    if (rule == OptionRule::Truth) return name + QStringLiteral(" is no truth value");
    if (error == WholeNumberError::OutOfRange) return name + QStringLiteral(" is out of range");
    return name + QStringLiteral(" is not a number");
}

void Option::save(const QString& value) const
{
    SaveSetting(kAppName, kSettingsSection, QLatin1String(key), value);
}
