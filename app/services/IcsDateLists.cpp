/*
 * Rewrites a calendar text so that an EXDATE or RDATE line with several values becomes one line
 * per value. A scan of the line starts comes first, and only a text that passes it is split into
 * content lines; those with nothing to split are copied as written. When no line was split there
 * is no new text, and the caller goes on with its own.
 */
#include "app/services/IcsDateLists.hpp"

#include "app/services/IcsContentLines.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace norvalle {

namespace {

bool listsDates(const std::string& name) {
    return name == "EXDATE" || name == "RDATE";
}

// Whether a line of `text` starts with the name of a property that lists dates: a look
// that spares the files without one (most) the split into content lines.
bool mayListDates(const std::string& text) {
    auto startsWithName = [&](std::size_t at, std::string_view name) {
        // Strictly longer than the name, because the character after it is read below.
        if (text.size() - at <= name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != name[i])
                return false;
        return text[at + name.size()] == ':' || text[at + name.size()] == ';';
    };
    for (std::size_t at = 0; at < text.size();) {
        if (startsWithName(at, "EXDATE") || startsWithName(at, "RDATE"))
            return true;
        at = text.find('\n', at);
        at = at == std::string::npos ? text.size() : at + 1;
    }
    return false;
}

// A last line without a line break gets CRLF, since the lines made from it need one between them.
std::string dateLineBreakOf(const std::string& raw) {
    if (raw.size() >= 2 && raw.compare(raw.size() - 2, 2, "\r\n") == 0)
        return "\r\n";
    return !raw.empty() && raw.back() == '\n' ? "\n" : "\r\n";
}

} // namespace

std::optional<std::string> icsDatesOneALine(const std::string& text) {
    if (!mayListDates(text))
        return std::nullopt;
    std::string split;
    split.reserve(text.size());
    bool changed = false;
    for (auto& line : icsContentLines(text)) {
        if (!listsDates(line.name) || line.value.find(',') == std::string::npos) {
            split += line.raw;
            continue;
        }
        auto lineBreak = dateLineBreakOf(line.raw);
        // `A,,B` gives lines for A and B and none for the empty value. After the last value `at`
        // is one past the size, which ends the loop.
        for (std::size_t at = 0; at <= line.value.size();) {
            auto end = std::min(line.value.find(',', at), line.value.size());
            if (end > at)
                split.append(line.head).append(":").append(line.value, at, end - at) += lineBreak;
            at = end + 1;
        }
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return split;
}

} // namespace norvalle
