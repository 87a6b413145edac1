#include "core/cloud/CloudURL.hpp"

namespace norvalle {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool mayStandInPath(unsigned char c) {
    static constexpr std::string_view subDelimiters = "!$&'()*+,;=:@";
    return isUnreserved(c) || subDelimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

template <typename Allowed>
void appendEncoded(std::string& out, std::string_view text, Allowed allowed) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (allowed(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
}

} // namespace

std::string cloudURL(std::string_view baseURL, std::string_view path, const QueryItems& query) {
    std::string url(baseURL);
    if (url.empty() || url.back() != '/') {
        url += '/';
    }
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        appendEncoded(url, path.substr(start, slash - start), mayStandInPath);
        if (slash == std::string_view::npos) {
            break;
        }
        url += '/';
        start = slash + 1;
    }
    char separator = '?';
    for (const auto& [name, value] : query) {
        url += separator;
        appendEncoded(url, name, isUnreserved);
        url += '=';
        appendEncoded(url, value, isUnreserved);
        separator = '&';
    }
    return url;
}

} // namespace norvalle
