#pragma once

#include "app/presentation/DisplayLocale.hpp"

#include <string>
#include <string_view>

namespace norvalle {

// The name of a region code ("DE", in any case, or a three-digit area code) in the
// display locale's language: "Allemagne" in French, "Germany" in English. The code
// itself, as given, when the locale has no name for it.
std::string countryName(std::string_view code, const DisplayLocale& locale);

} // namespace norvalle
