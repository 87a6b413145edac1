/*
 * Splits a query into items and decodes each name and value, giving up on the whole query at the
 * first malformed part. Splitting comes before decoding, so an escaped "&" or "=" becomes part of
 * the text instead of dividing it: "a=b%26c" is one item, a, with the value "b&c".
 */
#include "core/cloud/URLQuery.hpp"

#include "core/json/Utf8Sequence.hpp"

#include <utility>

namespace norvalle {
namespace {

// RFC 3986: unreserved characters, sub-delimiters, ":", "@", "/" and "?".
bool mayStandInQuery(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // "#", spaces and bytes outside ASCII are not listed, so they are accepted only as escapes.
    return std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isUtf8(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = utf8SequenceLength(p, end);
        // A length of zero marks a malformed sequence; going on with it would leave `p` in place
        // and never end the loop.
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c != '%') {
            if (!mayStandInQuery(c)) {
                return std::nullopt;
            }
            out.push_back(c);
            continue;
        }
        // Both digits must lie inside the text: for "%4", 0 + 2 reaches the size of 2 and is
        // refused.
        if (index + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[index + 1]);
        const int low = hexValue(text[index + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // For "%2F" this is 2 * 16 + 15 = 47, the code of "/".
        out.push_back(static_cast<char>(high * 16 + low));
        index += 2;
    }
    // Checked on the finished text, because one character may span several escapes, as in
    // "%C3%A9".
    if (!isUtf8(out)) {
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<std::vector<URLQueryItem>> parseURLQuery(std::string_view query) {
    std::vector<URLQueryItem> items;
    if (query.empty()) {
        return items;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t ampersand = query.find('&', start);
        // After the last "&" the count is larger than what is left, and substr stops at the end. A
        // trailing "&" puts `start` at the size, which substr allows, and adds an item with an
        // empty name.
        const std::string_view item = query.substr(start, ampersand - start);
        const std::size_t equals = item.find('=');
        URLQueryItem parsed;
        const auto name = percentDecoded(item.substr(0, equals));
        if (!name) {
            return std::nullopt;
        }
        parsed.name = *name;
        // Keeps "a=" apart from "a": the first has an empty value, the second none.
        if (equals != std::string_view::npos) {
            parsed.value = percentDecoded(item.substr(equals + 1));
            if (!parsed.value) {
                return std::nullopt;
            }
        }
        items.push_back(std::move(parsed));
        if (ampersand == std::string_view::npos) {
            return items;
        }
        start = ampersand + 1;
    }
}

} // namespace norvalle
