/*
 * Checks the summary that tells what restoring an earlier state would bring back, remove or change
 * compared with the current one. The first test builds an earlier state, copies it and edits the
 * copy so that each edit tests one counting rule. The second takes a summary through its JSON form
 * and back, and makes sure that incomplete or mistyped input is refused.
 */
#include "core/merge/RestoreSummary.hpp"

#include "MergeFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace mergeFixtures;

// Fields other than id, title and time are fixed, so two things with the same id and title differ
// only in their stamp.
Stamped<Tracker> thing(const std::string& id, const std::string& title, const std::string& at) {
    Tracker tracker;
    tracker.id = id;
    tracker.title = title;
    tracker.category = "health";
    tracker.startDate = CalendarDate::unchecked(2025, 1, 1);
    return Stamped<Tracker>(tracker, at, "mac-a");
}

// The stamp is fixed at t1, so two anchors of one thing differ in nothing but the day.
Stamped<AnchorRecord> anchor(const std::string& trackerId, int day) {
    return Stamped<AnchorRecord>(
        AnchorRecord{trackerId, "birthday", CalendarDate::unchecked(1990, 5, day)}, t1, "mac-a");
}

// Counts are seen from the restore: what only the earlier state has comes back, what only the
// current state has goes, and what differs in content is changed.
TEST(RestoreSummaryTest, CountsBackGoneAndChangedByKind) {
    GlobalState earlier;
    earlier.trackers.insert_or_assign("back", thing("back", "Back", t1));
    earlier.trackers.insert_or_assign("edited", thing("edited", "Before", t1));
    earlier.trackers.insert_or_assign("same", thing("same", "Same", t1));
    earlier.trackers.insert_or_assign("restamped", thing("restamped", "R", t1));
    earlier.occurrences.insert_or_assign("o1", openOccurrence("o1", "same", t1, "mac-a"));
    earlier.occurrences.insert_or_assign("o2", openOccurrence("o2", "same", t1, "mac-a"));
    earlier.anchors.insert_or_assign("same.birthday", anchor("same", 1));
    earlier.contacts.insert_or_assign("c", contact("c", "Ann", t1, "mac-a"));
    earlier.groupMembers.insert_or_assign(
        "family.c", Stamped<GroupMember>(GroupMember{"family", "c"}, t1, "mac-a"));
    earlier.categories.insert_or_assign(
        "k", Stamped<Category>(Category{"k", std::nullopt, "paletteSlate", 0}, t1, "mac-a"));
    earlier.settings.insert_or_assign("s", setting("a", t1, "mac-a"));

    // Copied before the edits, so a record not touched below is identical on both sides.
    GlobalState current = earlier;
    current.trackers.erase("back");
    current.trackers.insert_or_assign("edited", thing("edited", "After", t2));
    // Found only in the current state, so restoring the earlier one would make it go.
    current.trackers.insert_or_assign("new", thing("new", "New", t2));
    // Has a new stamp but the same content, so it must not count as changed.
    current.trackers.insert_or_assign("restamped", thing("restamped", "R", t3));
    // The unchanged thing "same": two changed occurrences and a changed anchor count once.
    current.occurrences.insert_or_assign("o1", doneOccurrence("o1", "same", t2, "mac-a"));
    current.occurrences.erase("o2");
    current.anchors.insert_or_assign("same.birthday", anchor("same", 2));
    // Occurrences of a thing brought back, or of no thing, add nothing.
    earlier.occurrences.insert_or_assign("ob", openOccurrence("ob", "back", t1, "mac-a"));
    // Its thing is in neither state, so there is nothing to which the difference could be
    // credited.
    current.occurrences.insert_or_assign("ox", openOccurrence("ox", "nothing", t1, "mac-a"));
    current.contacts.insert_or_assign("c", contact("c", "Anne", t2, "mac-a"));
    current.groups.insert_or_assign(
        "g", Stamped<ContactGroup>(ContactGroup{"g", "Club", 3}, t2, "mac-a"));
    // Together with the added group and the renamed category, the lost membership makes the three
    // entries counted under others.
    current.groupMembers.clear();
    current.categories.insert_or_assign(
        "k", Stamped<Category>(Category{"k", "Mine", "paletteSlate", 0}, t2, "mac-a"));
    current.settings.insert_or_assign("s", setting("b", t2, "mac-a"));

    const Restore::Summary summary = Restore::summary(current, earlier);
    // One back ("back"), one gone ("new") and two changed: "edited" by its title and "same"
    // through its occurrences and anchor.
    EXPECT_EQ(summary.things, (Restore::Count{1, 1, 2}));
    EXPECT_EQ(summary.contacts, (Restore::Count{0, 0, 1}));
    EXPECT_TRUE(summary.events.isEmpty());
    EXPECT_EQ(summary.others, 3);
    EXPECT_FALSE(summary.isEmpty());

    EXPECT_TRUE(Restore::summary(earlier, earlier).isEmpty());
    // Settings are left out of the summary, so a difference in them alone still reads as nothing
    // to restore.
    GlobalState settingsOnly = earlier;
    settingsOnly.settings.insert_or_assign("s", setting("z", t3, "mac-b"));
    EXPECT_TRUE(Restore::summary(settingsOnly, earlier).isEmpty());
}

TEST(RestoreSummaryTest, JSONFormRequiresEveryMember) {
    // The ten numbers are all different, so a member written to or read from the wrong place would
    // show. Each count is in the order back, gone, changed.
    const Restore::Summary summary{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 10};
    const JSONValue json = toJSON(summary);
    // Canonical text sorts members by name, so changed comes before gone and the contacts read 4,
    // 6, 5 instead of 4, 5, 6.
    EXPECT_EQ(
        json.canonicalText(),
        R"({"contacts":{"back":4,"changed":6,"gone":5},"events":{"back":7,"changed":9,"gone":8},)"
        R"("others":10,"things":{"back":1,"changed":3,"gone":2}})");
    EXPECT_EQ(json.decoded<Restore::Summary>(), summary);
    // The first text lacks the member changed and the second has it as a string; both must throw
    // instead of falling back to zero or converting.
    for (const char* text : {R"({"back":1,"gone":2})", R"({"back":1,"gone":2,"changed":"3"})"}) {
        EXPECT_THROW(JSONValue::parse(text).decoded<Restore::Count>(), JSONDecodingError) << text;
    }
    // Taking one member from a form that has just been decoded shows that its absence alone causes
    // the error.
    JSONValue withoutOthers = json;
    withoutOthers.erase("others");
    EXPECT_THROW(withoutOthers.decoded<Restore::Summary>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
