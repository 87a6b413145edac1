/*
 * Maps the reader's country to a content folder, and picks the notice from whether that lookup
 * succeeds.
 */
#include "core/planners/CountryContent.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle::CountryContent {

std::optional<std::string> folder(const std::optional<std::string>& country,
                                  const std::vector<std::string>& known) {
    if (!country) {
        return std::nullopt;
    }
    // Only the reader's code is lower-cased, so the entries of known must already be lower case to
    // match.
    std::string code = text::lowercased(*country);
    if (std::find(known.begin(), known.end(), code) == known.end()) {
        return std::nullopt;
    }
    return code;
}

Notice notice(const std::optional<std::string>& country, const std::vector<std::string>& known) {
    if (!country) {
        return {Notice::Kind::chooseCountry, ""};
    }
    if (folder(country, known)) {
        return {Notice::Kind::none, ""};
    }
    // Keeps the code's original case, unlike folder.
    return {Notice::Kind::noData, *country};
}

} // namespace norvalle::CountryContent
