/*
 * Translates between a reader profile and the setting texts that store it, and derives an age from
 * the birth year. Reading tolerates bad values: a year that is no integer or an invalid country
 * becomes absent instead of failing.
 */
#include "core/records/ReaderProfile.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/records/DeviceRegion.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <charconv>

namespace norvalle {
namespace {

// An optional sign and one or more ASCII digits, within the 64-bit range.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand. The second test
    // stops "+-5" from being read as -5.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring `stop` to reach the end rejects trailing characters, as in "1990a".
    if (error != std::errc() || stop != end || text.empty() || text == "-") {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> lookup(const std::map<std::string, std::string>& settings,
                                  std::string_view key) {
    auto found = settings.find(std::string(key));
    if (found == settings.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::set<std::string> splitAttributes(std::string_view text) {
    std::set<std::string> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further comma, find gives npos and min turns it into the text's end; `start`
        // then becomes size + 1 and ends the loop. Empty pieces are dropped, so ",a,,b" gives "a"
        // and "b".
        std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            result.emplace(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return result;
}

std::optional<std::string> joinedAttributes(const std::set<std::string>& attributes) {
    if (attributes.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> sorted(attributes.begin(), attributes.end());
    // The set is ordered by std::string's own comparison; sorting again puts the stored text in
    // the standard text order.
    std::stable_sort(sorted.begin(), sorted.end(), text::canonicallyPrecedes);
    std::string joined;
    for (const std::string& attribute : sorted) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += attribute;
    }
    return joined;
}

} // namespace

std::vector<std::pair<std::string, std::optional<std::string>>>
ReaderProfile::settingTexts() const {
    std::optional<std::string> year;
    if (birthYear) {
        year = std::to_string(*birthYear);
    }
    // Each key is listed even without a value, so a caller can tell which settings are absent; sex
    // has none in every case.
    return {
        {std::string(SettingKey::birthYear), year},
        {std::string(SettingKey::attributes), joinedAttributes(attributes)},
        {std::string(SettingKey::postalCode), postalCode},
        {std::string(SettingKey::country), country},
        {std::string(SettingKey::sex), std::nullopt},
    };
}

ReaderProfile ReaderProfile::fromSettings(const std::map<std::string, std::string>& settings) {
    ReaderProfile profile;
    if (auto year = lookup(settings, SettingKey::birthYear)) {
        // Any 64-bit integer is kept here; the plausible range is a separate question for
        // isValidBirthYear.
        profile.birthYear = decimalInteger(*year);
    }
    profile.attributes = splitAttributes(lookup(settings, SettingKey::attributes).value_or(""));
    profile.postalCode = lookup(settings, SettingKey::postalCode);
    profile.country = DeviceRegion::normalize(lookup(settings, SettingKey::country));
    return profile;
}

bool ReaderProfile::isValidBirthYear(std::int64_t year, CalendarDate today) {
    // Both bounds are inclusive, so the current year is valid.
    return earliestBirthYear <= year && year <= today.year();
}

std::optional<std::int64_t> ReaderProfile::age(CalendarDate today) const {
    if (!birthYear) {
        return std::nullopt;
    }
    // Only calendar years count: a birth year of 1990 gives 34 on any day of 2024.
    return checked::subtract(today.year(), *birthYear); // saturates for absurd years
}

} // namespace norvalle
