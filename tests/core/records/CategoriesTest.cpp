/*
 * Checks how stored category records are laid over a list of built-in ones, and how an edited list
 * is reduced again to what needs storing. Building lines goes from records to what is shown, and
 * merging goes back from an edit to records and removals. The remaining checks cover filtering by
 * a selection, toggling that selection, and falling back when an id is unknown. The built-in pair
 * is passed to these calls as an argument.
 */
#include "core/records/Categories.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const std::vector<OriginalCategory> originals{{"health", "paletteRed"}, {"home", "paletteBlue"}};

TEST(CategoryTest, ReadsAndWrites) {
    // The missing name and sortOrder decode to an empty optional and 0, and encoding then writes
    // the 0 but omits the name. A missing color throws instead.
    auto category = JSONValue::parse(R"({"id":"x","color":"paletteSlate"})").decoded<Category>();
    EXPECT_EQ(category, (Category{"x", {}, "paletteSlate", 0}));
    EXPECT_EQ(JSONValue::encoding(category).canonicalText(),
              R"({"color":"paletteSlate","id":"x","sortOrder":0})");
    EXPECT_THROW(JSONValue::parse(R"({"id":"x"})").decoded<Category>(), JSONDecodingError);
    auto line =
        JSONValue::parse(R"({"id":"x","color":"c","isOriginal":true})").decoded<CategoryLine>();
    EXPECT_EQ(line, (CategoryLine{"x", {}, "c", true}));
}

TEST(CategoriesTest, LinesJoinBuiltInAndOwnCategories) {
    EXPECT_EQ(Categories::lines(originals, {}),
              (std::vector<CategoryLine>{{"health", {}, "paletteRed", true},
                                         {"home", {}, "paletteBlue", true}}));
    // Built-ins come first in their own order, with home recoloured by its first record, so the
    // later c9 is ignored and sortOrder -5 does not move it. The others sort by sortOrder, and the
    // tie at 1 puts a before z despite their input order.
    std::vector<Category> records{{"b", "B", "c1", 2},
                                  {"home", {}, "paletteGreen", -5},
                                  {"z", "Z", "c2", 1},
                                  {"a", {}, "c3", 1},
                                  {"home", "Second", "c9", 0}};
    EXPECT_EQ(Categories::lines(originals, records),
              (std::vector<CategoryLine>{{"health", {}, "paletteRed", true},
                                         {"home", {}, "paletteGreen", true},
                                         {"a", {}, "c3", false},
                                         {"z", "Z", "c2", false},
                                         {"b", "B", "c1", false}}));
}

TEST(CategoriesTest, MergedDropsDefaultsAndNeverRemovesBuiltIns) {
    // The health record matches its default in name and colour, so sortOrder 4 does not save it
    // and its id joins the sorted removals. The requested removal of home is ignored.
    std::vector<Category> edited{
        {"health", {}, "paletteRed", 4}, {"home", "House", "paletteBlue", 0}, {"own", {}, "c", 1}};
    auto result = Categories::merged(edited, {"x2", "x1", "home"}, originals);
    EXPECT_EQ(result.records,
              (std::vector<Category>{{"home", "House", "paletteBlue", 0}, {"own", {}, "c", 1}}));
    EXPECT_EQ(result.removals, (std::vector<std::string>{"health", "x1", "x2"}));

    auto recoloured = Categories::merged({{"health", {}, "paletteGold", 0}}, {}, originals);
    EXPECT_EQ(recoloured.records.size(), 1u);
    EXPECT_TRUE(recoloured.removals.empty());
}

TEST(CategoriesTest, MatchingToggledAndResolved) {
    EXPECT_EQ(Categories::matching({"a", "b", "a", "c"}, {"a", "c"}),
              (std::vector<std::string>{"a", "a", "c"}));
    std::set<std::string> selected{"a", "b"};
    EXPECT_TRUE(Categories::toggled(selected, std::nullopt).empty());
    EXPECT_EQ(Categories::toggled(selected, "a"), (std::set<std::string>{"b"}));
    EXPECT_EQ(Categories::toggled(Categories::toggled(selected, "c"), "c"), selected);
    auto lines = Categories::lines(originals, {});
    EXPECT_EQ(Categories::resolvedId("home", lines), "home");
    // The fallback id is returned even though these lines hold no such category.
    EXPECT_EQ(Categories::resolvedId("gone", lines), "other");
}

} // namespace
} // namespace norvalle
