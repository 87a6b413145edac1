#include "core/planners/ProposalText.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle::ProposalText {
namespace {

bool isLineBreak(char32_t scalar) {
    return (scalar >= U'\n' && scalar <= U'\r') || scalar == U'\u0085' || scalar == U'\u2028' ||
           scalar == U'\u2029';
}

bool isBlank(char32_t scalar) {
    return text::isWhitespaceOrNewline(scalar) && !isLineBreak(scalar);
}

} // namespace

std::string trimmedWhitespace(std::string_view value) {
    const std::u32string scalars = text::toScalars(value);
    std::size_t first = 0;
    std::size_t end = scalars.size();
    while (first < end && isBlank(scalars[first])) {
        ++first;
    }
    while (end > first && isBlank(scalars[end - 1])) {
        --end;
    }
    return text::fromScalars(std::u32string_view(scalars).substr(first, end - first));
}

std::string folded(std::string_view value) {
    return text::composed(text::withoutNonSpacingMarks(text::lowercased(trimmedWhitespace(value))));
}

std::string withCapitalFirst(std::string_view value) {
    const std::u32string scalars = text::toScalars(text::composed(value));
    std::size_t firstEnd = scalars.empty() ? 0 : 1;
    while (firstEnd < scalars.size() && text::isNonSpacingMark(scalars[firstEnd])) {
        ++firstEnd;
    }
    const std::u32string_view view(scalars);
    return text::composed(text::uppercased(text::fromScalars(view.substr(0, firstEnd)))) +
           text::fromScalars(view.substr(firstEnd));
}

} // namespace norvalle::ProposalText
