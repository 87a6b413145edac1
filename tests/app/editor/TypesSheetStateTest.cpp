/*
 * Checks the editable rows behind the types sheet and what save() makes of them: records to store,
 * ids to remove and the id of a created type. The rows come from CategoryStyles, which the fixture
 * refreshes with one stored own type before each test. A test that wants other stored records
 * refreshes the styles again before it calls sheet(). Edits then go through the state by row id,
 * and save() compares the outcome with what was there at the start.
 */
#include "app/editor/TypesSheetState.hpp"

#include "app/presentation/CategoryStyles.hpp"
#include "tests/app/presentation/PinnedLocales.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

class TypesSheetStateTest : public ::testing::Test {
protected:
    CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        testing::english().phrases()};
    // Numbers the ids handed to added types, so they are predictable: category-1, then category-2.
    // The count runs on if one test makes several sheets.
    int made = 0;

    void SetUp() override {
        StampedMap<Category> records;
        records.insert_or_assign(
            "category-own",
            Stamped<Category>(Category{"category-own", std::nullopt, "paletteRose", 40},
                              "2025-01-01T00:00:00.000Z", "device"));
        styles.refresh(records);
    }

    TypesSheetState sheet() {
        return TypesSheetState(styles, "New type",
                               [this] { return "category-" + std::to_string(++made); });
    }

    // The reference points into the state's own drafts, so read what you need from it before
    // adding or removing rows.
    const TypeDraft& row(const TypesSheetState& state, const std::string& id) {
        for (const TypeDraft& draft : state.drafts())
            if (draft.id == id)
                return draft;
        // Throwing makes a missing row fail the test, and lets a test use EXPECT_NO_THROW to show
        // that a row is still there.
        throw std::runtime_error("no row " + id);
    }

    std::string firstBuiltIn() const { return styles.originals().front().id; }
};

TEST_F(TypesSheetStateTest, DoneWithoutEditsStoresNothing) {
    const TypesSheetState state = sheet();
    const auto saved = state.save();
    EXPECT_TRUE(saved.records.empty());
    EXPECT_TRUE(saved.removals.empty());
    EXPECT_FALSE(saved.createdId);
}

// A missing label opens as empty text with the "New type" placeholder, while a built-in type
// without a stored record shows its default label and has the same text as placeholder.
TEST_F(TypesSheetStateTest, AnOwnTypeWithoutNameOpensEmptyWithThePlaceholder) {
    const TypesSheetState state = sheet();
    const TypeDraft& own = row(state, "category-own");
    EXPECT_EQ(own.label, "");
    EXPECT_EQ(own.placeholder, "New type");
    EXPECT_FALSE(own.isOriginal);
    const TypeDraft& builtIn = row(state, firstBuiltIn());
    EXPECT_EQ(builtIn.label, styles.builtInLabel(firstBuiltIn()));
    EXPECT_EQ(builtIn.placeholder, builtIn.label);
}

TEST_F(TypesSheetStateTest, OnlyChangedRowsAreStoredWithTheirOwnSortOrder) {
    TypesSheetState state = sheet();
    // The label is trimmed at both ends on the way to the record, the line break included: "
    // Garden \n" is stored as "Garden".
    state.setLabel("category-own", "  Garden \n");
    const std::int64_t position = row(state, "category-own").sortOrder;
    const auto saved = state.save();
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records[0].id, "category-own");
    EXPECT_EQ(saved.records[0].label, "Garden");
    EXPECT_EQ(saved.records[0].sortOrder, position);
}

// A stored change to a built-in type is needed only while it differs from the defaults. Once
// "Doctor" and paletteOlive are set back to the built-in label and colour, save() lists the id
// under removals instead of writing a record that says nothing new.
TEST_F(TypesSheetStateTest, ABuiltInTypeResetToItsDefaultsIsRemoved) {
    const OriginalCategory builtIn = styles.originals().front();
    StampedMap<Category> records;
    records.insert_or_assign(builtIn.id,
                             Stamped<Category>(Category{builtIn.id, "Doctor", "paletteOlive", 0},
                                               "2025-01-01T00:00:00.000Z", "device"));
    styles.refresh(records);
    TypesSheetState state = sheet();
    EXPECT_EQ(row(state, builtIn.id).label, "Doctor");
    state.setLabel(builtIn.id, styles.builtInLabel(builtIn.id));
    state.setColor(builtIn.id, builtIn.color);
    const auto saved = state.save();
    EXPECT_TRUE(saved.records.empty());
    EXPECT_THAT(saved.removals, ::testing::ElementsAre(builtIn.id));
    state.remove(builtIn.id);
    EXPECT_NO_THROW(row(state, builtIn.id)) << "a built-in type stays";
}

TEST_F(TypesSheetStateTest, AddedTypesTakeTheFirstFreeColourAndComeLast) {
    TypesSheetState state = sheet();
    std::set<std::string> used;
    for (const TypeDraft& draft : state.drafts())
        used.insert(draft.color);
    // The value to expect if every palette key is taken already; otherwise the loop replaces it
    // with the first unused key in paletteKeys order.
    std::string expected = "paletteTeal";
    for (const std::string_view key : paletteKeys)
        if (!used.contains(std::string(key))) {
            expected = key;
            break;
        }
    std::int64_t greatest = 0;
    for (const TypeDraft& draft : state.drafts())
        greatest = std::max(greatest, draft.sortOrder);
    const std::string id = state.add();
    EXPECT_EQ(state.drafts().back().id, id);
    EXPECT_EQ(state.drafts().back().color, expected);
    EXPECT_EQ(state.drafts().back().sortOrder, greatest + 1);
    // Twelve more types use up the remaining colours, after which an added type gets paletteTeal
    // again.
    for (int i = 0; i < 12; ++i)
        state.add();
    EXPECT_EQ(state.drafts().back().color, "paletteTeal") << "every colour in use";
}

// The created id is that of the last added row still present: with the second one removed, it goes
// back to the first. The removed row was never stored, so it needs no removal either.
TEST_F(TypesSheetStateTest, ATypeAddedThenRemovedLeavesNothingAndTheLastSurvivorIsCreated) {
    TypesSheetState state = sheet();
    const std::string kept = state.add();
    const std::string dropped = state.add();
    state.remove(dropped);
    auto saved = state.save();
    EXPECT_EQ(saved.createdId, kept);
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records[0].id, kept);
    EXPECT_FALSE(saved.records[0].label);
    EXPECT_TRUE(saved.removals.empty());

    // save() can be called again after further edits. This id was stored before the sheet opened,
    // so dropping its row does produce a removal.
    state.remove("category-own");
    saved = state.save();
    EXPECT_THAT(saved.removals, ::testing::ElementsAre("category-own"));
}

TEST_F(TypesSheetStateTest, NewIdsAreLowerCaseUuidsAfterThePrefix) {
    const std::string id = TypesSheetState::newCategoryId();
    // Nine characters of "category-" and the 36 of a UUID with its hyphens make 45.
    EXPECT_EQ(id.size(), 45u);
    EXPECT_TRUE(id.starts_with("category-"));
    EXPECT_EQ(id, QString::fromStdString(id).toLower().toStdString());
}

} // namespace
} // namespace norvalle
