#pragma once

#include "app/presentation/DisplayLocale.hpp"

#include <cstdint>
#include <string>

namespace norvalle {

// The locale's stand-alone name of a weekday numbered 1 = Monday to 7 = Sunday, its
// first character upper-cased ("Lundi", "Monday"). ICU numbers its weekday symbols
// from Sunday = 1, so the number is moved over. The number itself for one outside 1-7.
std::string standaloneWeekdayName(const DisplayLocale& locale, std::int64_t weekday);
// The locale's narrow weekday symbol, numbered the same way ("L", "M"; "M", "T").
std::string narrowWeekdaySymbol(const DisplayLocale& locale, std::int64_t weekday);

} // namespace norvalle
