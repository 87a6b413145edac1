#include "app/storage/LenientJSONText.hpp"

namespace norvalle {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isJSONSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// True when the comma at `comma` is followed, after white space, by a closing bracket.
bool closesAfter(std::string_view text, std::size_t comma) {
    std::size_t next = comma + 1;
    while (next < text.size() && isJSONSpace(text[next]))
        ++next;
    return next < text.size() && (text[next] == '}' || text[next] == ']');
}

} // namespace

std::string lenientJSONText(std::string_view text) {
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    std::string kept;
    kept.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' && closesAfter(text, i)) {
            continue;
        }
        kept += c;
    }
    return kept;
}

} // namespace norvalle
