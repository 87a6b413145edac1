/*
 * Checks the sentences that tell a reader why an article concerns them, built from the article's
 * audience and the phrases of one language. Each test parses an audience from JSON and compares
 * the whole list, so order and omissions both count.
 */
#include "app/content/ArticleReasons.hpp"

#include "core/json/JSONValue.hpp"
#include "tests/app/presentation/PinnedLocales.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Article withAudience(const std::string& json) {
    Article article;
    article.audience = JSONValue::parse(json).decoded<Audience>();
    return article;
}

TEST(ArticleReasons, AgeThenKnownAttributesInOrderThenSeason) {
    // The season reason needs no more than a start day here: the audience gives no end.
    const Article article = withAudience(
        R"({"ageMin":30,"ageMax":55,"requires":["car","pilot","owner"],"seasonStart":"03-01"})");
    EXPECT_THAT(articleReasons(english().phrases(), article),
                ElementsAre("You are between 30 and 55", "You have a car", "You own your home",
                            "It's the season"))
        << "the unknown attribute gives no reason";
}

TEST(ArticleReasons, TheAgeReasonNeedsAMinimum) {
    // A minimum alone gives the open-ended wording, a maximum alone gives no reason at all, and an
    // empty audience gives an empty list rather than an error.
    EXPECT_THAT(articleReasons(english().phrases(), withAudience(R"({"ageMin":65})")),
                ElementsAre("You are 65 or older"));
    EXPECT_THAT(articleReasons(english().phrases(), withAudience(R"({"ageMax":25})")), IsEmpty());
    EXPECT_THAT(articleReasons(french().phrases(), withAudience("{}")), IsEmpty());
}

} // namespace
} // namespace norvalle::testing
