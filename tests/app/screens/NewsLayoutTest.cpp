/*
 * Checks how the news screen divides its width into columns and which articles a search leaves.
 * Neither call needs a widget: columns() turns a width into a count, and shownArticles() filters a
 * list with the help of the category styles, keeping the order of the articles.
 */
#include "app/screens/NewsLayout.hpp"

#include "app/presentation/CategoryStyles.hpp"
#include "tests/app/presentation/PinnedLocales.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;

TEST(NewsLayout, TheGridTakesAColumnPer316Points) {
    // n columns need 316 * n - 16 points, so two start at 616 and three at 932. The count never
    // drops below 1, even for a negative width, and stops at 1000.
    const struct {
        double width;
        int columns;
    } cases[] = {{0, 1}, {-50, 1}, {615, 1}, {616, 2}, {931, 2}, {932, 3}, {1e12, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(NewsLayout::columns(c.width), c.columns) << c.width;
}

TEST(NewsLayout, TheSearchLooksAtTitlesSummariesCategoryNamesAndKeywords) {
    const CategoryStyles styles(
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        testing::english().phrases());
    const auto article = [](std::string id, std::string category,
                            std::vector<std::string> keywords) {
        Article made;
        made.id = std::move(id);
        made.title = "Spring check";
        made.summary = "Before the summer";
        made.category = std::move(category);
        made.keywords = std::move(keywords);
        return made;
    };
    const std::vector<Article> articles{article("a", "health", {"vaccine"}),
                                        article("b", "car", {})};
    const auto ids = [&](std::string_view search) {
        std::vector<std::string> found;
        for (const Article& shown : NewsLayout::shownArticles(articles, search, styles))
            found.push_back(shown.id);
        return found;
    };
    EXPECT_THAT(ids(""), ElementsAre("a", "b"));
    // Blanks and commas alone hold no search word, so nothing is filtered out.
    EXPECT_THAT(ids(" , "), ElementsAre("a", "b"));
    EXPECT_THAT(ids("vacc"), ElementsAre("a")) << "a keyword";
    EXPECT_THAT(ids(styles.style("car").name), ElementsAre("b")) << "the category's name";
    // Words match in any order, across fields and whatever their case: "summer" is in the summary,
    // "Spring" in the title.
    EXPECT_THAT(ids("summer spring"), ElementsAre("a", "b"));
    EXPECT_THAT(ids("zebra"), ElementsAre());
}

} // namespace
} // namespace norvalle
