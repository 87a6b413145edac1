/*
 * Fills numbered places in a format and then removes the full stop that doubles one ending a
 * filled-in text.
 */
#include "core/text/FormatFill.hpp"

namespace norvalle::text {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the replacement, so it ends even though `to` may be part of
    // `from`. With the text "a.", "a..." becomes "a..", not "a.".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string filledFormat(std::string_view format, const std::vector<std::string>& texts) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t index = 0; index < format.size(); ++index) {
        // The null character stands in after the last character, so a trailing "%" is kept.
        const char next = index + 1 < format.size() ? format[index + 1] : '\0';
        // Only one digit counts: "%12" is place 1 followed by "2". With two texts, "%3" stays as
        // written.
        if (format[index] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < texts.size()) {
            out += texts[static_cast<std::size_t>(next - '1')];
            ++index;
        } else {
            out += format[index];
        }
    }
    return out;
}

std::string withoutDoubledFullStops(std::string result, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (!text.empty() && text.back() == '.') {
            replaceAll(result, text + ".", text);
        }
    }
    return result;
}

std::string filledSentence(std::string_view format, const std::vector<std::string>& texts) {
    return withoutDoubledFullStops(filledFormat(format, texts), texts);
}

} // namespace norvalle::text
