/*
 * Applies a language's no-break space rule to a text and reads that rule from JSON.
 */
#include "core/records/NonBreakingSpaces.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle {

std::string NonBreakingSpaces::apply(std::string_view text) const {
    // Decoding to scalars lets a mark of several UTF-8 bytes, such as "»", match as one character.
    std::u32string scalars = text::toScalars(text);
    std::u32string beforeSet = text::toScalars(before);
    std::u32string afterSet = text::toScalars(after);
    // Tests read `scalars` and changes go to `result`, so one replacement cannot influence the
    // next.
    std::u32string result = scalars;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        if (scalars[i] != U' ') {
            continue;
        }
        bool beforeMark =
            i + 1 < scalars.size() && beforeSet.find(scalars[i + 1]) != std::u32string::npos;
        bool afterMark = i > 0 && afterSet.find(scalars[i - 1]) != std::u32string::npos;
        if (beforeMark || afterMark) {
            result[i] = U'\u00A0';
        }
    }
    return text::fromScalars(result);
}

NonBreakingSpaces fromJSON(const JSONValue& json, std::type_identity<NonBreakingSpaces>) {
    return jsonRecordOf<NonBreakingSpaces>(json);
}

} // namespace norvalle
