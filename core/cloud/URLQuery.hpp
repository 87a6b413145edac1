#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

// One item of a URL query; `value` is absent when the item has no "=".
struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;

    bool operator==(const URLQueryItem&) const = default;
};

// The items of a percent-encoded query (the text after "?"): separated by "&", name
// and value by the first "=", escapes decoded, "+" left as it is. An empty query has
// no items. Gives nothing when the text is not a well-formed query: a character that
// may not stand in a query, a "%" without two hexadecimal digits, or an escape that
// does not decode to UTF-8.
std::optional<std::vector<URLQueryItem>> parseURLQuery(std::string_view query);

} // namespace norvalle
