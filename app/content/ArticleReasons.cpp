// The localised reasons why an article is shown.
#include "app/content/ArticleReasons.hpp"

#include "core/planners/NewsReason.hpp"

namespace norvalle {
namespace {

std::string reasonText(const Phrases& phrases, const NewsReason& reason) {
    using Kind = NewsReason::Kind;
    switch (reason.kind) {
    case Kind::ageRange:
        // Both bounds go in as decimal text, the lower first: ages 30 to 40 pass "30" and "40".
        return phrases.sentence("news.whyAgeRange",
                                {std::to_string(reason.min), std::to_string(reason.max)});
    case Kind::ageMin:
        return phrases.sentence("news.whyAgeMin", {std::to_string(reason.min)});
    case Kind::owner:
        return phrases.text("news.whyOwner");
    case Kind::car:
        return phrases.text("news.whyCar");
    case Kind::children:
        return phrases.text("news.whyChildren");
    case Kind::season:
        return phrases.text("news.whySeason");
    }
    // Reached only by a value that is none of the kinds above. The switch has no default, so a
    // compiler that checks enum switches can point out a new kind that still lacks its text.
    return {};
}

} // namespace

std::vector<std::string> articleReasons(const Phrases& phrases, const Article& article) {
    std::vector<std::string> texts;
    for (const NewsReason& reason : NewsReason::reasons(article.audience))
        texts.push_back(reasonText(phrases, reason));
    // The order is the one NewsReason::reasons gives.
    return texts;
}

} // namespace norvalle
