#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

// The time stamp one millisecond after `stamp`, a UTC time text of the form
// YYYY-MM-DDTHH:MM:SS.mmmZ (24 characters). Gives nothing for any other text.
std::optional<std::string> stampAfter(std::string_view stamp);

} // namespace norvalle
