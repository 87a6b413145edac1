#pragma once

#include <optional>
#include <string>

namespace norvalle::DeviceRegion {

// The two-letter region code A-Z (never "ZZ") that `text` names once trimmed of
// white space (not line breaks) and upper-cased; nothing for any other text.
std::optional<std::string> normalize(const std::optional<std::string>& text);

} // namespace norvalle::DeviceRegion
