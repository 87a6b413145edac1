#pragma once

#include <string>
#include <string_view>

namespace norvalle {

// The locale in which days, times and counts are written: the interface language with
// the region of the user's time settings, so that an English interface on a British
// desktop writes "4 March" and a 24-hour clock. The calendar is always the Gregorian
// one, whatever the region prefers: stored days are Gregorian days.
struct DisplayLocale {
    std::string language; // "fr", "en"
    std::string region;   // "FR", "US"; empty when none is known

    // The ICU name, with the Gregorian calendar asked for: "en_US@calendar=gregorian".
    std::string icuName() const;

    // The interface language with the region of LC_ALL, else LC_TIME, else LANG.
    static DisplayLocale withRegionFromEnvironment(std::string language);

    bool operator==(const DisplayLocale&) const = default;
};

// The region of a POSIX locale name ("en_GB.UTF-8@euro" gives "GB"); empty for "C",
// "POSIX" or a name without one.
std::string regionOfPosixLocale(std::string_view name);

} // namespace norvalle
