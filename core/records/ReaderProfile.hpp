#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

// What the reader told about themself, kept as synchronised settings texts.
struct ReaderProfile {
    std::optional<std::int64_t> birthYear;
    std::set<std::string> attributes;
    std::optional<std::string> postalCode;
    std::optional<std::string> country;

    struct SettingKey {
        static constexpr std::string_view birthYear = "profile.birthYear";
        static constexpr std::string_view attributes = "profile.attributes";
        static constexpr std::string_view postalCode = "profile.postalCode";
        static constexpr std::string_view country = "profile.country";
        // Only ever cleared.
        static constexpr std::string_view sex = "profile.sex";
    };

    static constexpr std::int64_t earliestBirthYear = 1900;

    // The five settings in key order; an absent text clears its setting.
    std::vector<std::pair<std::string, std::optional<std::string>>> settingTexts() const;

    // Never fails: unreadable texts give absent fields.
    static ReaderProfile fromSettings(const std::map<std::string, std::string>& settings);

    static bool isValidBirthYear(std::int64_t year, CalendarDate today);

    // The calendar year of today minus the birth year; the birthday is not considered.
    std::optional<std::int64_t> age(CalendarDate today) const;

    bool operator==(const ReaderProfile&) const = default;
};

} // namespace norvalle
