#pragma once

// How the program writes a time of day: DateTexts::timeText writes by the skeleton
// here, and time editors show the pattern ICU gives for it, so that every time the
// user reads or types is on the locale's 12- or 24-hour clock.

#include "app/presentation/DisplayLocale.hpp"

#include <string>
#include <string_view>

namespace norvalle {

inline constexpr std::string_view timeOfDaySkeleton = "jmm";

// The ICU pattern of timeOfDaySkeleton in the locale ("h:mm a" in en_US, "HH:mm" in
// fr_FR); "HH:mm" when ICU gives none.
std::string timeOfDayPattern(const DisplayLocale& locale);

} // namespace norvalle
