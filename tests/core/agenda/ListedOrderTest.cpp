/*
 * Checks the agenda order as ListedThing::precedes decides it and as Engine::listedOrder applies
 * it to a list. The keys count in turn: bookmark, urgency, due day, person text, title, and the
 * first that differs decides. Things come from the shared fixtures, and two local helpers set the
 * person or the title on a copy. The last test turns to ListedThing::make, which leaves out an
 * open occurrence once another one closes it.
 */
#include "core/calendar/ListedThing.hpp"
#include "tests/core/agenda/ListedThingsFixtures.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listedFixtures;
using Engine::ListedThing;

// A thing has one person text for the order: the contact if set, else the group. With contact "a"
// and group "z" against contact "b", the "a" decides; reading "z" would turn the answer round.
ListedThing forPerson(ListedThing thing, std::optional<std::string> contact,
                      std::optional<std::string> group) {
    thing.tracker.contactId = std::move(contact);
    thing.tracker.groupId = std::move(group);
    return thing;
}

ListedThing titled(ListedThing thing, std::string title) {
    thing.tracker.title = std::move(title);
    return thing;
}

TEST(ListedOrder, KeysDecideInTurn) {
    const ListedThing plain = dueOn(listed("x", Status::toDo, Urgency::now), "2025-03-01");
    struct Case {
        const char* name;
        ListedThing first;
        ListedThing second;
    } cases[] = {
        {"a bookmark beats urgency", bookmarked(listed("a", Status::scheduled, Urgency::later)),
         listed("b", Status::overdue, Urgency::late)},
        {"absent urgency counts as later: the due day decides",
         dueOn(listed("a", Status::scheduled, Urgency::later), "2025-03-01"),
         dueOn(listed("b", Status::paused), "2025-03-02")},
        {"a due day before none", plain, listed("b", Status::toDo, Urgency::now)},
        {"nobody before a contact", forPerson(plain, {}, {}), forPerson(plain, "c1", {})},
        {"person texts, whatever their kind", forPerson(plain, "c1", {}),
         forPerson(plain, {}, "g1")},
        {"a contact stands before the group", forPerson(plain, "a", "z"),
         forPerson(plain, "b", {})},
        {"then the title", titled(plain, "Apples"), titled(plain, "Pears")},
        {"canonically composed titles order by scalar", titled(plain, "e\xCC\x81t\xC3\xA9"),
         titled(plain, "\xC3\xA9u")},
        {"titles alike in their first fifteen bytes", titled(plain, "Renew the passport of A"),
         titled(plain, "Renew the passport of B")},
        {"a title before its own longer form", titled(plain, "Renew the passpor"),
         titled(plain, "Renew the passport")},
        {"persons alike in their first fifteen bytes",
         forPerson(plain, "contact-aaaaaaaaaaaaaaa-A", {}),
         forPerson(plain, "contact-aaaaaaaaaaaaaaa-B", {})},
    };
    for (const Case& c : cases) {
        // Both directions are asked, since a comparator that answered true each way would pass the
        // first check and still break a sort.
        EXPECT_TRUE(ListedThing::precedes(c.first, c.second)) << c.name;
        EXPECT_FALSE(ListedThing::precedes(c.second, c.first)) << c.name;
    }
    // Equal in every key: unordered, and irreflexive.
    const ListedThing twin = titled(plain, "x");
    // The fixture titles a thing with its id, so plain is already called "x" and the twin differs
    // in nothing. A sort needs such pairs to answer false both ways.
    EXPECT_FALSE(ListedThing::precedes(plain, twin));
    EXPECT_FALSE(ListedThing::precedes(twin, plain));
    EXPECT_FALSE(ListedThing::precedes(titled(plain, "\xC3\xA9"), titled(plain, "e\xCC\x81")));
    const ListedThing longTitle = titled(plain, "Renew the passport of A");
    EXPECT_FALSE(ListedThing::precedes(longTitle, titled(plain, "Renew the passport of A")));
}

TEST(ListedOrder, StableForEqualThings) {
    ListedThing first = listed("one", Status::toDo, Urgency::now);
    ListedThing second = listed("two", Status::toDo, Urgency::now);
    // Without a shared title, "one" and "two" would be ordered by their titles and the test would
    // say nothing about stability.
    first.tracker.title = second.tracker.title = "Same";
    const ListedThing urgent = listed("late", Status::overdue, Urgency::late);
    const auto sorted = Engine::listedOrder({first, second, urgent});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].tracker.id, "late");
    EXPECT_EQ(sorted[1].tracker.id, "one");
    EXPECT_EQ(sorted[2].tracker.id, "two");
}

TEST(ListedOrder, MakeDropsClosedOccurrences) {
    Occurrence closer = engineFixtures::doneOn("2025-01-01", "c");
    // closes holds the id of the open occurrence that this one settles, so "a" has to match the
    // openOne below.
    closer.closes = "a";
    const ListedThing thing = ListedThing::make(onceTask(), Cycle::make("t1", Status::ended),
                                                {engineFixtures::openOne("a"), closer});
    EXPECT_EQ(thing.occurrences, std::vector<Occurrence>{closer});
}

} // namespace
} // namespace norvalle
