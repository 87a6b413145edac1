/*
 * Reads sign-in codes from typed text or an opened link, and formats them for display or for a
 * link. A link's code goes through the same normalisation as typed text, so both end in the same
 * form. Text is taken apart by whole characters, because separators and white space may be several
 * bytes long.
 */
#include "core/cloud/SigninCode.hpp"

#include "core/cloud/URLQuery.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle::SigninCode {
namespace {

bool isSeparator(std::string_view character) {
    return std::find(separators.begin(), separators.end(), character) != separators.end();
}

// A character whose first scalar is white space counts as white space, so a space
// carrying a combining mark is dropped whole.
bool isWhitespace(std::string_view character) {
    const std::u32string scalars = text::toScalars(character);
    return !scalars.empty() && text::isWhitespaceOrNewline(scalars.front());
}

// Counting bytes is enough here: the alphabet is ASCII, so a character of several bytes fails the
// second test.
bool isCode(std::string_view candidate) {
    return candidate.size() == length &&
           std::all_of(candidate.begin(), candidate.end(),
                       [](char c) { return alphabet.find(c) != std::string_view::npos; });
}

} // namespace

Reading normalize(std::string_view typed) {
    std::string kept;
    for (const std::string& character : text::characters(typed)) {
        if (!isWhitespace(character) && !isSeparator(character)) {
            kept += character;
        }
    }
    // Upper-casing comes before the check, since the alphabet has capitals only: "abcd-efgh"
    // becomes "ABCDEFGH" and is valid, while "abcd-efg1" fails on the 1.
    std::string code = text::uppercased(kept);
    return isCode(code) ? Reading::valid(std::move(code)) : Reading::invalid();
}

std::string display(std::string_view code) {
    const std::vector<std::string> characters = text::characters(code);
    std::string shown;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (index == 4) {
            shown += '-';
        }
        shown += characters[index];
    }
    // The loop adds the hyphen only ahead of a fifth character, so shorter text gets it here:
    // "ABC" is shown as "ABC-".
    if (characters.size() <= 4) {
        shown += '-';
    }
    return shown;
}

std::string link(std::string_view code) {
    std::string text(linkPrefix);
    text += "code=";
    text += code;
    return text;
}

Reading reading(std::string_view url) {
    const std::vector<std::string> characters =
        text::characters(text::trimmedWhitespaceAndNewlines(url));
    // The prefix is ASCII, so its size in bytes is also its number of characters. The minimum
    // keeps a shorter url within bounds.
    const std::size_t prefixCount = std::min(characters.size(), linkPrefix.size());
    std::string head;
    for (std::size_t index = 0; index < prefixCount; ++index) {
        head += characters[index];
    }
    if (text::lowercased(head) != linkPrefix) {
        return Reading::notALink();
    }
    std::string query;
    for (std::size_t index = prefixCount; index < characters.size(); ++index) {
        query += characters[index];
    }
    const auto items = parseURLQuery(query);
    // The prefix has already matched, so a malformed or empty query is an invalid code rather than
    // notALink.
    if (!items || items->empty()) {
        return Reading::invalid();
    }
    // The first "code" item decides: if it has no value, later ones are not tried.
    const auto code = std::find_if(items->begin(), items->end(),
                                   [](const URLQueryItem& item) { return item.name == "code"; });
    if (code == items->end() || !code->value) {
        return Reading::invalid();
    }
    return normalize(*code->value);
}

} // namespace norvalle::SigninCode
