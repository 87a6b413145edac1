/*
 * Turns the conditions of an audience into reasons to show, without looking at the reader, so it
 * suits articles that have already been matched.
 */
#include "core/planners/NewsReason.hpp"

#include <string_view>

namespace norvalle {
namespace {

std::optional<NewsReason::Kind> attributeReason(std::string_view attribute) {
    if (attribute == "owner") {
        return NewsReason::Kind::owner;
    }
    if (attribute == "car") {
        return NewsReason::Kind::car;
    }
    if (attribute == "children") {
        return NewsReason::Kind::children;
    }
    return std::nullopt;
}

} // namespace

std::vector<NewsReason> NewsReason::reasons(const Audience& audience) {
    std::vector<NewsReason> found;
    // A maximum alone gives no reason: 18 and 30 make a range, 18 alone a minimum, 30 alone
    // nothing.
    if (audience.ageMin) {
        found.push_back(audience.ageMax ? ageRange(*audience.ageMin, *audience.ageMax)
                                        : ageMinimum(*audience.ageMin));
    }
    for (const std::string& attribute : audience.requiredAttributes) {
        // Attributes without a reason of their own are skipped.
        if (const std::optional<Kind> kind = attributeReason(attribute)) {
            found.push_back(plain(*kind));
        }
    }
    if (audience.seasonStart) {
        found.push_back(plain(Kind::season));
    }
    return found;
}

} // namespace norvalle
