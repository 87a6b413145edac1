/*
 * Works out the content of a contact's or a group's card and compares its fields, without making a
 * view. Each test first puts people and things in the model through the fixture, then builds the
 * content from that model and one language's phrases.
 */
#include "app/screens/RecipientCardContent.hpp"

#include "tests/app/screens/ScreenFixture.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecipientCardContentTest : public ScreenFixture {
protected:
    const Phrases& phrases() const { return englishTexts().phrases(); }

    // The id must be one that addContact returned, since the model's answer is dereferenced
    // without a check.
    RecipientCardContent contactCard(const std::string& id) const {
        return RecipientCardContent::of(*model, phrases(), *model->contact(id));
    }
};

TEST_F(RecipientCardContentTest, AContactShowsItsLocationAndItsGroupsInTheModelsOrder) {
    // The groups travel in a std::set, so the order written here, work before family, never
    // reaches the model; the tags must still come out family first.
    const std::string both =
        addContact("Bob", "Smith Jr.", "Lyon",
                   {std::string(ContactGroup::workId), std::string(ContactGroup::familyId)});
    const std::string none = addContact("Ann");
    const RecipientCardContent card = contactCard(both);
    EXPECT_EQ(card.name, "Bob Smith Jr.");
    EXPECT_EQ(card.symbol, "person.fill");
    EXPECT_EQ(card.detail, "Lyon");
    EXPECT_THAT(card.tags, ElementsAre("Family", "Work"));
    EXPECT_EQ(card.addForText, "Add a thing for Bob Smith Jr.") << "one full stop";
    EXPECT_EQ(card.recipient, Recipient::contact(both));

    const RecipientCardContent bare = contactCard(none);
    EXPECT_EQ(bare.detail, std::nullopt);
    EXPECT_THAT(bare.tags, IsEmpty());
}

TEST_F(RecipientCardContentTest, ThreeThingsAreListedAndTheRestCounted) {
    // Three is the limit: 3 things leave nothing to count, 4 leave 4 - 3 = 1, and 10 leave 7.
    const struct {
        int things;
        std::optional<std::string> more;
    } cases[] = {{0, std::nullopt}, {3, std::nullopt}, {4, "and 1 more"}, {10, "and 7 more"}};
    for (const auto& c : cases) {
        // A contact for each case keeps the things of earlier cases, still in the model, out of
        // this one's count.
        const std::string id = addContact("Person" + std::to_string(c.things));
        for (int index = 0; index < c.things; ++index)
            addThingFor(Recipient::contact(id), "Thing " + std::to_string(index));
        const RecipientCardContent card = contactCard(id);
        EXPECT_EQ(card.things.size(), std::size_t(std::min(c.things, 3))) << c.things;
        EXPECT_EQ(card.moreText, c.more) << c.things;
    }
}

TEST_F(RecipientCardContentTest, AGroupNamesItsMembersAsAnAndListOrSaysItHasNone) {
    // British English puts no comma before the "and" of a list, which the expected text relies on.
    const LocaleTexts british(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "GB"});
    const std::string family(ContactGroup::familyId);
    for (const char* name : {"Ann", "Bob", "Carl"})
        addContact(name, std::nullopt, std::nullopt, {family});
    const auto groups = model->groups();
    // Both groups are indexed below, family first, then work, which nobody was added to.
    ASSERT_EQ(groups.size(), 2u);
    const RecipientCardContent withMembers =
        RecipientCardContent::of(*model, british.phrases(), groups[0]);
    EXPECT_EQ(withMembers.name, "Family") << "a built-in group without a name of its own";
    EXPECT_EQ(withMembers.detail, "Ann, Bob and Carl");
    EXPECT_EQ(withMembers.symbol, "person.3.fill");
    EXPECT_THAT(withMembers.tags, IsEmpty());
    const RecipientCardContent empty = RecipientCardContent::of(*model, phrases(), groups[1]);
    EXPECT_EQ(empty.name, "Work");
    EXPECT_EQ(empty.detail, "No members");
}

} // namespace
} // namespace norvalle
