/*
 * Picks one language for a built-in text or list and runs the chosen strings through that
 * language's spacing rule. With a table of "en" and "fr", wanted "en-GB" and preferred "de", the
 * answer is the "fr" entry, since codes must match exactly.
 */
#include "core/records/DataText.hpp"

namespace norvalle::DataText {
namespace {

std::string withRule(const Rules& rules, const std::string& language, const std::string& text) {
    auto rule = rules.find(language);
    return rule == rules.end() ? text : rule->second.apply(text);
}

} // namespace

std::optional<std::string> localizedText(const std::map<std::string, std::string>& table,
                                         std::string_view wanted,
                                         const std::vector<std::string>& preferred,
                                         const Rules& rules) {
    auto language = pickLanguage(table, wanted, preferred);
    if (!language) {
        return std::nullopt;
    }
    // The lookup cannot throw, because pickLanguage returns only codes the table holds.
    return withRule(rules, *language, table.at(*language));
}

std::vector<std::string> localizedList(const std::map<std::string, std::vector<std::string>>& table,
                                       std::string_view wanted,
                                       const std::vector<std::string>& preferred,
                                       const Rules& rules) {
    // The language is chosen once for the whole list, so entries of different languages do not
    // mix; a language present with an empty list still wins.
    auto language = pickLanguage(table, wanted, preferred);
    if (!language) {
        return {};
    }
    std::vector<std::string> result;
    for (const std::string& text : table.at(*language)) {
        result.push_back(withRule(rules, *language, text));
    }
    return result;
}

} // namespace norvalle::DataText
