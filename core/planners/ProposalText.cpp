/*
 * Normalises text for comparison and capitalises it for display, composing the characters so that
 * equivalent spellings come out alike.
 */
#include "core/planners/ProposalText.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle::ProposalText {

std::string folded(std::string_view value) {
    return text::composed(
        text::withoutNonSpacingMarks(text::lowercased(text::trimmedWhitespace(value))));
}

std::string withCapitalFirst(std::string_view value) {
    const std::u32string scalars = text::toScalars(text::composed(value));
    std::size_t firstEnd = scalars.empty() ? 0 : 1;
    // Some marks have no composed form with their letter and remain separate; they have to stay
    // with it when the text is split.
    while (firstEnd < scalars.size() && text::isNonSpacingMark(scalars[firstEnd])) {
        ++firstEnd;
    }
    const std::u32string_view view(scalars);
    return text::composed(text::uppercased(text::fromScalars(view.substr(0, firstEnd)))) +
           text::fromScalars(view.substr(firstEnd));
}

} // namespace norvalle::ProposalText
