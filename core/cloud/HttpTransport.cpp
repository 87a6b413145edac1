#include "core/cloud/HttpTransport.hpp"

#include <algorithm>
#include <cctype>

namespace norvalle {

bool sameHeaderName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (sameHeaderName(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace norvalle
