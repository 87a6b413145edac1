#pragma once

#include "app/presentation/DisplayLocale.hpp"

#include <string>
#include <vector>

namespace norvalle {

// Every two-letter region code ICU knows that a stored country may hold (never "ZZ"),
// upper-cased, leaving out those in `excluded`, sorted by their names in the locale
// (countryName) with the locale's collation.
std::vector<std::string> regionCodesByName(const std::vector<std::string>& excluded,
                                           const DisplayLocale& locale);

} // namespace norvalle
