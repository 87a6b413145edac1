/*
 * Checks the words a notification shows. renderNotification takes the body from the message key
 * and its parameters, and the title from the profile id, which PersonNames turns into a name. Both
 * draw on a wording made up here, so the expected texts depend on no real translation. The tests
 * are tables of cases run against a small fixed set of contacts and groups, and the last ones ask
 * PersonNames directly.
 */
#include "app/services/NotificationTexts.hpp"

#include "app/services/PersonNames.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace norvalle {
namespace {

using NotificationPlanner::Request;

// A table with recognisable texts, and date and time texts that show their input;
// counts as the locale writes them.
NotificationWording wording(const std::string& locale = "en_US") {
    // Static, so the text lambda can use it without a capture and it outlives the wording
    // returned. The transparent comparison allows a lookup by string_view.
    static const std::map<std::string, std::string, std::less<>> table{
        {"notif.do.gentle", "Remember: %1."},
        {"notif.book.overdue", "Book %1 since %2"},
        {"notif.appointment.dayBefore", "Tomorrow at %2: %1"},
        {"notif.appointment.weekBefore", "In a week, %2 at %3: %1."},
        {"notif.appointment.weekBeforeDay", "In a week, %2: %1"},
        {"notif.digest.week", "%1 things this week"},
        {"notif.digest.week.exactlyOne", "One thing this week"},
        {"notif.group", "%1 things for this person"},
        {"notif.group.exactlyOne", "One thing for this person"},
        {"notif.groupForMe", "%1 things today"},
        {"notif.groupForMe.exactlyOne", "One thing today"},
        {"notif.sentinel", "More reminders wait."},
        {"group.work", "Work"},
        {"group.family", "Family"},
    };
    // The two date functions write different prefixes, "dm" and "day", so an expected body also
    // shows which of them was called.
    return {
        .text =
            [](std::string_view key) {
                auto found = table.find(key);
                // A key missing from the table comes back as itself and so shows up in the failing
                // text.
                return found == table.end() ? std::string(key) : found->second;
            },
        .shortDayMonthText = [](CalendarDate day) { return "dm " + day.description(); },
        .shortText = [](CalendarDate day) { return "day " + day.description(); },
        .timeText = [](std::string_view time) { return "at " + std::string(time); },
        .numbers = text::LocaleNumbers(locale),
    };
}

Contact contact(std::string id, std::string first, std::optional<std::string> last = {}) {
    Contact made;
    made.id = std::move(id);
    made.firstName = std::move(first);
    made.lastName = std::move(last);
    return made;
}

ContactGroup group(std::string id, std::optional<std::string> name) {
    ContactGroup made;
    made.id = std::move(id);
    made.name = std::move(name);
    return made;
}

// The records cover the ways to get a name: "work" has a record without a name, "family" has no
// record at all, and "g-x" is a group of the user's own without a name. The wording is passed in
// because built-in groups take their names from it.
PersonNames names(const std::set<std::string>& deletedGroupIds = {}) {
    return PersonNames(
        {contact("c-ana", "Ana", "Lima"), contact("c-roy", "", "Roy")},
        {group("g-club", "Club"), group("work", std::nullopt), group("g-x", std::nullopt)},
        deletedGroupIds, wording());
}

// key is the message key; the request's own key is always "k", as these texts do not depend on it.
// The profile stays unset unless a test sets it.
Request messageRequest(std::string key, std::map<std::string, std::string> params) {
    Request made;
    made.key = "k";
    made.message = {std::move(key), std::move(params)};
    return made;
}

// Covers each message with its parameters present, missing and malformed. Rendering has to give a
// body in every case, with a gap or a zero where a value cannot be used.
TEST(NotificationTexts, BodiesFollowTheMessageKey) {
    struct Case {
        const char* key;
        std::map<std::string, std::string> params;
        const char* body;
    };
    // A title that ends in a full stop does not get a second one: "Call Dr. Li." fills "Remember:
    // %1." with one stop at the end. A date that does not exist, such as 2025-02-30, is left blank
    // like a missing one. The title "%2" stays as typed, so inserted text is not searched for
    // placeholders again. A count may carry a sign, but "3x" and "+" are read as 0. An unknown
    // message key falls back to the sentinel's text.
    std::vector<Case> cases{
        {"notif.do.gentle", {{"title", "Dentist"}}, "Remember: Dentist."},
        {"notif.do.gentle", {{"title", "Call Dr. Li."}}, "Remember: Call Dr. Li."},
        {"notif.do.gentle", {}, "Remember: ."},
        {"notif.book.overdue",
         {{"title", "Eyes"}, {"date", "2025-03-01"}},
         "Book Eyes since dm 2025-03-01"},
        {"notif.book.overdue", {{"title", "Eyes"}}, "Book Eyes since "},
        {"notif.book.overdue", {{"title", "Eyes"}, {"date", "2025-02-30"}}, "Book Eyes since "},
        {"notif.appointment.dayBefore",
         {{"title", "Eyes"}, {"time", "14:30"}},
         "Tomorrow at at 14:30: Eyes"},
        {"notif.appointment.dayBefore", {{"title", "Eyes"}}, "Tomorrow at : Eyes"},
        {"notif.appointment.weekBefore",
         {{"title", "Eyes."}, {"date", "2025-03-17"}, {"time", "9:05"}},
         "In a week, day 2025-03-17 at at 9:05: Eyes."},
        {"notif.appointment.weekBeforeDay",
         {{"title", "%2"}, {"date", "2025-03-17"}},
         "In a week, day 2025-03-17: %2"},
        {"notif.digest.week", {{"count", "1"}}, "One thing this week"},
        {"notif.digest.week", {{"count", "+3"}}, "3 things this week"},
        {"notif.digest.week", {{"count", "-2"}}, "-2 things this week"},
        {"notif.digest.week", {}, "0 things this week"},
        {"notif.digest.week", {{"count", "3x"}}, "0 things this week"},
        {"notif.digest.week", {{"count", "+"}}, "0 things this week"},
        {"notif.sentinel", {}, "More reminders wait."},
        {"notif.unknown", {{"title", "Eyes"}}, "More reminders wait."},
    };
    auto people = names();
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.key) + " " + item.body);
        // Only the body is compared; titles have their own test.
        EXPECT_EQ(renderNotification(messageRequest(item.key, item.params), people, wording()).body,
                  item.body);
    }
}

// French groups with a narrow no-break space and English with a comma, so 1234 differs between
// them while 999 has nothing to group. A count of 1 takes the phrase without a number in either
// locale.
TEST(NotificationTexts, CountsAreGroupedAsTheLocaleWritesThem) {
    struct Case {
        const char* locale;
        const char* count;
        const char* body;
    } cases[] = {
        {"fr_FR", "1234", "1\u202f234 things this week"},
        {"en_US", "1234", "1,234 things this week"},
        {"fr_FR", "1", "One thing this week"},
        {"fr_FR", "999", "999 things this week"},
    };
    auto people = names();
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.locale) + " " + item.count);
        auto digest = messageRequest("notif.digest.week", {{"count", item.count}});
        // The locale matters for the wording given to the renderer; the names were built with the
        // default one, which supplies only group names here.
        EXPECT_EQ(renderNotification(digest, people, wording(item.locale)).body, item.body);
    }
}

// The user's own things are counted as theirs, another person's or group's under the
// name the title gives; the other count phrases are the same for every profile.
TEST(NotificationTexts, AGroupOfThingsIsCountedForWhomItIs) {
    struct Case {
        std::optional<std::string> profileId;
        const char* key;
        const char* count;
        const char* body;
    };
    // With 13 things, "me" gets "13 things today" and "c-ana" gets "13 things for this person". A
    // request without a profile counts as the user's own, but an id that matches no record,
    // "gone", counts as another person's. The weekly digest for "me" keeps its usual phrase.
    std::vector<Case> cases{
        {"me", "notif.group", "13", "13 things today"},
        {"me", "notif.group", "1", "One thing today"},
        {std::nullopt, "notif.group", "2", "2 things today"},
        {"c-ana", "notif.group", "13", "13 things for this person"},
        {"c-ana", "notif.group", "1", "One thing for this person"},
        {"g-club", "notif.group", "2", "2 things for this person"},
        {"gone", "notif.group", "2", "2 things for this person"},
        {"me", "notif.digest.week", "2", "2 things this week"},
    };
    auto people = names();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.profileId.value_or("(none)") + " " + item.key + " " + item.count);
        auto planned = messageRequest(item.key, {{"count", item.count}});
        planned.profileId = item.profileId;
        EXPECT_EQ(renderNotification(planned, people, wording()).body, item.body);
    }
}

TEST(NotificationTexts, TitlesNameTheProfile) {
    struct Case {
        std::optional<std::string> profileId;
        std::optional<std::string> title;
    };
    // The user's own things and an unknown id give no title at all, not an empty one. "c-roy" has
    // an empty first name and falls back to the last name. "g-x" has a record without a name and
    // shows as "Family", the same text as the built-in group that has no record.
    std::vector<Case> cases{
        {std::nullopt, std::nullopt}, {"me", std::nullopt}, {"c-ana", "Ana"},  {"c-roy", "Roy"},
        {"g-club", "Club"},           {"work", "Work"},     {"g-x", "Family"}, {"family", "Family"},
        {"gone", std::nullopt},
    };
    auto people = names();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.profileId.value_or("(none)"));
        auto planned = messageRequest("notif.do.gentle", {{"title", "x"}});
        planned.profileId = item.profileId;
        EXPECT_EQ(renderNotification(planned, people, wording()).title, item.title);
    }
}

// A built-in group exists without a record until its tombstone hides it; a record
// of it (one put back) shows it again.
TEST(PersonNames, ADeletedBuiltInGroupGivesNoName) {
    struct Case {
        std::set<std::string> deleted;
        const char* groupId;
        std::optional<std::string> name;
    };
    // Only "family" with its id among the deleted ones loses its name, because no record backs it.
    // "work" and "g-club" are listed as deleted too, but their records are among those names
    // passes in, and the record wins.
    std::vector<Case> cases{
        {{}, "family", "Family"},
        {{"family"}, "family", std::nullopt},
        {{"family", "work"}, "work", "Work"},
        {{"g-club"}, "g-club", "Club"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.groupId) + " among " + std::to_string(item.deleted.size()) +
                     " deleted");
        auto people = names(item.deleted);
        Tracker tracker;
        tracker.groupId = item.groupId;
        // All the ways to a group's name have to agree, up to the rendered title; otherwise a
        // deleted group would vanish in one place and linger in another.
        EXPECT_EQ(people.notificationTitle(item.groupId), item.name);
        EXPECT_EQ(people.personName(tracker), item.name);
        EXPECT_EQ(people.forWhomName(tracker), item.name);
        auto planned = messageRequest("notif.do.gentle", {{"title", "x"}});
        planned.profileId = item.groupId;
        EXPECT_EQ(renderNotification(planned, people, wording()).title, item.name);
    }
}

// personName is the short form and forWhomName the full one, and they also differ in how they
// treat a contact that is gone.
TEST(PersonNames, ShortAndFullNamesOfWhomAThingIsFor) {
    struct Case {
        const char* what;
        std::optional<std::string> contactId;
        std::optional<std::string> groupId;
        std::optional<std::string> personName;
        std::optional<std::string> forWhomName;
    };
    // A contact goes before a group when both are set: "c-ana" with "g-club" gives "Ana" and "Ana
    // Lima". If the contact id matches no record, personName stops there with no name, while
    // forWhomName goes on to the group and gives "Club".
    std::vector<Case> cases{
        {"contact", "c-ana", "g-club", "Ana", "Ana Lima"},
        {"contact without first name", "c-roy", std::nullopt, "Roy", "Roy"},
        {"group", std::nullopt, "g-club", "Club", "Club"},
        {"unnamed work group", std::nullopt, "work", "Work", "Work"},
        {"deleted contact", "c-gone", std::nullopt, std::nullopt, std::nullopt},
        {"deleted contact with a group", "c-gone", "g-club", std::nullopt, "Club"},
        {"deleted group", std::nullopt, "g-gone", std::nullopt, std::nullopt},
        {"nobody", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    auto people = names();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // A tracker with just these two ids is enough, since the names are looked up from them.
        Tracker tracker;
        tracker.contactId = item.contactId;
        tracker.groupId = item.groupId;
        EXPECT_EQ(people.personName(tracker), item.personName);
        EXPECT_EQ(people.forWhomName(tracker), item.forWhomName);
    }
}

} // namespace
} // namespace norvalle
