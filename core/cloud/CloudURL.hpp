#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// The base URL with the path appended as path segments ("/" separates them; every
// other character that may not stand in a path is percent-encoded), then the query
// items in order. An empty list adds no "?".
std::string cloudURL(std::string_view baseURL, std::string_view path, const QueryItems& query);

} // namespace norvalle
