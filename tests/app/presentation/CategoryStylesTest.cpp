/*
 * Checks how the built-in categories and the user's records are merged into one ordered list of
 * styles, and how a category without a style of its own is still given one. A CategoryStyles
 * object starts from the built-in list and the phrases of a language; refresh() then lays a full
 * set of records over that list and signals when the result differs. The last test covers the
 * reading of the built-in list from JSON, where failure shows as an empty list.
 */
#include "app/presentation/CategoryStyles.hpp"

#include "tests/app/presentation/PinnedLocales.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

using Style = CategoryStyles::Style;

// A short list of its own keeps the expected order and colours here independent of the shipped
// resource. "other" is included because unknown ids fall back to it.
const std::vector<OriginalCategory> builtIn = {
    {"health", "paletteTeal"}, {"car", "paletteBlue"}, {"other", "paletteSlate"}};

StampedMap<Category> records(std::vector<Category> categories) {
    StampedMap<Category> map;
    for (Category& category : categories) {
        // The id is copied first because the next statement moves the category, and its id with
        // it, into the stamped value.
        const std::string id = category.id;
        map.emplace(
            id, Stamped<Category>(std::move(category), "2025-01-01T00:00:00.000Z", "mac-00000000"));
    }
    return map;
}

std::vector<std::string> ids(const CategoryStyles& styles) {
    std::vector<std::string> out;
    for (const Style& style : styles.all()) {
        out.push_back(style.id);
    }
    return out;
}

TEST(CategoryStyles, StartWithTheBuiltInCategoriesAndTheirNames) {
    const CategoryStyles styles(builtIn, french().phrases());
    EXPECT_EQ(styles.all(),
              (std::vector<Style>{{"health", "Santé", std::nullopt, "paletteTeal", true},
                                  {"car", "Voiture", std::nullopt, "paletteBlue", true},
                                  {"other", "Autre", std::nullopt, "paletteSlate", true}}));
    EXPECT_EQ(styles.originals(), builtIn);
}

// The built-in entries keep their places even when a record changes them; the user's own follow by
// their last number, so "first" with 2 comes after the two with 1. A record without a name still
// brings its colour: "health" keeps its built-in label, and "zeta", which has none, is called "New
// type".
TEST(CategoryStyles, MergeTheUsersRecordsAfterTheBuiltInOnes) {
    CategoryStyles styles(builtIn, english().phrases());
    styles.refresh(records({{"car", "Van", "paletteRose", 0},
                            {"health", std::nullopt, "palettePlum", 0},
                            {"zeta", std::nullopt, "paletteOlive", 1},
                            {"alpha", "Alpha", "paletteGreen", 1},
                            {"first", "First", "neonPink", 2}}));
    EXPECT_EQ(ids(styles),
              (std::vector<std::string>{"health", "car", "other", "alpha", "zeta", "first"}));
    EXPECT_EQ(styles.style("car"), (Style{"car", "Van", "Van", "paletteRose", true}));
    EXPECT_EQ(styles.style("health"),
              (Style{"health", "Health", std::nullopt, "palettePlum", true}));
    EXPECT_EQ(styles.style("zeta"),
              (Style{"zeta", "New type", std::nullopt, "paletteOlive", false}));
    EXPECT_EQ(styles.style("first").colorKey, "neonPink") << "a stranger's key is kept as it came";

    // Removing the user's record brings back the built-in name and colour.
    styles.refresh(records({}));
    EXPECT_EQ(styles.style("car"), (Style{"car", "Car", std::nullopt, "paletteBlue", true}));
}

// The second refresh brings equal records and leaves the styles as they were, so the count stays
// at 1.
TEST(CategoryStyles, TellObserversOnlyWhenTheStylesChange) {
    CategoryStyles styles(builtIn, english().phrases());
    int told = 0;
    QObject::connect(&styles, &CategoryStyles::allChanged, [&] { ++told; });
    const auto mine = records({{"mine", "Mine", "paletteTeal", 0}});
    styles.refresh(mine);
    styles.refresh(mine);
    EXPECT_EQ(told, 1);
}

TEST(CategoryStyles, FallBackToOtherThenToTheDefaultStyle) {
    const CategoryStyles styles(builtIn, english().phrases());
    EXPECT_EQ(styles.style("unknown"),
              (Style{"other", "Other", std::nullopt, "paletteSlate", true}));
    // With no built-in list there is no "other" entry to find, yet the fallback style is the same.
    // Labels do not need the list either: "family" is named although it is not in it.
    const CategoryStyles empty({}, french().phrases());
    EXPECT_TRUE(empty.all().empty());
    EXPECT_EQ(empty.style("health"), (Style{"other", "Autre", std::nullopt, "paletteSlate", true}));
    EXPECT_EQ(empty.builtInLabel("family"), "Famille");
    EXPECT_EQ(empty.builtInLabel("boats"), "Autre");
}

TEST(CategoryStyles, ReadTheShippedResourceAndNoCategoriesFromABrokenOne) {
    const auto shipped =
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(shipped.front(), (OriginalCategory{"health", "paletteTeal"}));
    TempFolder folder;
    // The entry is valid JSON but has no colour. One such entry makes the whole result empty.
    writeFile(folder / "categories.json", R"({"categories": [{"id": "health"}]})");
    EXPECT_TRUE(loadOriginalCategories(folder / "categories.json").empty());
    writeFile(folder / "categories.json", "{");
    EXPECT_TRUE(loadOriginalCategories(folder / "categories.json").empty());
    EXPECT_TRUE(loadOriginalCategories(folder / "missing.json").empty());
}

} // namespace
} // namespace norvalle::testing
