#pragma once

#include "app/presentation/DisplayLocale.hpp"

#include <string>
#include <vector>

namespace norvalle {

// The texts joined as the locale writes a list ("Ana, Roy and Léa", "Ana, Roy et
// Léa"); the empty text for none. The texts go in as they stand.
std::string localizedList(const DisplayLocale& locale, const std::vector<std::string>& texts);

} // namespace norvalle
