// The user's data a reading takes from a real model: the kinds, the names by which each
// person may be called, the groups without a name of their own, and the catalog.
#include "app/editor/assistant/ReadingContextGathering.hpp"

#include "app/presentation/CategoryStyles.hpp"
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ReadingContextGatheringTest : public AppModelFixture {
protected:
    // Declared before styles because members are initialised in declaration order and the
    // initialiser of styles reads phrases.
    const Phrases& phrases = englishTexts().phrases();
    CategoryStyles styles{
        loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "categories.json"),
        phrases};
};

TEST_F(ReadingContextGatheringTest, PeopleByEveryNameThenGroupsThenTheCatalog) {
    makeModel();
    const std::string emma = model->saveContact(Contact{"c-emma", "Emma", "Roy", {}, {}}, {});
    const std::string leo = model->saveContact(Contact{"c-leo", "Léo", std::nullopt, {}, {}}, {});
    model->saveGroup(ContactGroup{"g-club", "Club", 5}, {});

    const ThingAssistant::ReadingContext context =
        ThingAssistant::gatherReadingContext(*model, styles, phrases);

    ASSERT_EQ(context.kinds.size(), styles.allIds().size());
    EXPECT_EQ(context.kinds.front(),
              (ProposalChoice{styles.allIds().front(), {styles.all().front().name}}));

    // Keyed by id, so the name checks do not depend on which contact comes first. An id that was
    // never gathered reads as an empty list here and fails its comparison.
    std::map<std::string, std::vector<std::string>> names;
    for (const ProposalChoice& choice : context.people) {
        names[choice.id] = choice.names;
    }
    // Repeats are kept at this stage: a contact with a family name gives three entries, and one
    // without gives the same name twice. They are dropped later, when the choice lists are made.
    EXPECT_EQ(names[emma], (std::vector<std::string>{"Emma Roy", "Emma", "Emma Roy"}));
    EXPECT_EQ(names[leo], (std::vector<std::string>{"Léo", "Léo"}));
    // The test saves only "g-club"; "work" and "family" come with the model, which is why three
    // group names are expected below.
    EXPECT_EQ(names["work"], std::vector<std::string>{"Work"});
    EXPECT_EQ(names["family"], std::vector<std::string>{"Family"});
    EXPECT_EQ(names["g-club"], std::vector<std::string>{"Club"});
    // Contacts come before the groups.
    EXPECT_TRUE(context.people[0].id == emma || context.people[0].id == leo);
    EXPECT_EQ(context.contactNames.size(), 2u);
    EXPECT_EQ(context.groupNames.size(), 3u);

    const auto& catalog = model->content().catalog;
    ASSERT_EQ(context.catalog.size(), catalog.size());
    // Stops the test before front() is called on an empty catalog.
    ASSERT_FALSE(catalog.empty());
    EXPECT_EQ(context.catalog.front().title, catalog.front().title);
    EXPECT_EQ(context.catalog.front().kindName, styles.style(catalog.front().category).name);
}

} // namespace
} // namespace norvalle
