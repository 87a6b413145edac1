/*
 * Tells whether the local book belongs to a different account, comparing normalised addresses
 * instead of raw text.
 */
#include "core/cloud/BookOwner.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle::BookOwner {
namespace {

std::string accountKey(std::string_view address) {
    return text::lowercased(text::trimmedWhitespaceAndNewlines(address));
}

} // namespace

bool sameAccount(std::string_view a, std::string_view b) {
    // Canonical equality also matches an accented letter written as one code point with the same
    // letter written as two.
    return text::canonicallyEqual(accountKey(a), accountKey(b));
}

bool isOtherAccount(const std::optional<std::string>& owner, std::string_view account,
                    const GlobalState& state) {
    return owner && !sameAccount(*owner, account) && !state.isEmpty();
}

} // namespace norvalle::BookOwner
