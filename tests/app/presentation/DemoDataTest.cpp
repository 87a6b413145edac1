/*
 * Checks how a JSON resource of demonstration data becomes contacts, trackers, occurrences,
 * anchors and weekly events, counted from a given day and worded in a given language. The fixture
 * writes each JSON text to a temporary folder and loads it with a fixed "today", so that day
 * offsets give known dates. The cases go from a full resource through custom trackers and title
 * languages to resources that cannot be used, and end with the shipped file itself.
 */
#include "app/presentation/DemoData.hpp"

#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// 2024 is a leap year, so offsets back from here cross February 29: -10 gives February 20, where a
// common year would give February 19.
const CalendarDate march1 = CalendarDate::fromComponents(2024, 3, 1);

// A rule the engine reads: once a year.
constexpr const char* yearly =
    R"({"schedule": {"type": "interval", "every": "P1Y"}, "mode": "task"})";

class DemoDataTest : public ::testing::Test {
protected:
    DemoData load(const std::string& json, std::string_view language = "en") {
        const auto file = folder / "demo.json";
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before the load below reads it.
        std::ofstream(file) << json;
        return DemoData::load(file, march1, language);
    }

    // The object stays open after the rule so that `extra` can add members; an `extra` that is not
    // empty must therefore begin with a comma.
    static std::string thing(const std::string& extra) {
        return std::string(R"({"id": "dentist", "title": {"fr": "Dentiste", "en": "Dentist"},
            "category": "health", "startDate": -10, "rule": )") +
               yearly + extra + "}";
    }

    TempFolder folder;
};

TEST_F(DemoDataTest, ReadsContactsThingsOccurrencesAnchorsAndTheWeekFromToday) {
    const DemoData data = load(std::string(R"({
        "anchors": {"expiry": 150},
        "contacts": [{"id": "lea", "groups": ["family", "work"], "firstName": {"fr": "Léa", "en": "Lea"},
                      "lastName": "Martin"}],
        "trackers": [)") + thing(R"(, "leadTimeDays": 12, "contactId": "lea",
            "occurrences": [{"outcome": "done", "completedOn": -40, "dueDate": -45},
                            {"dueDate": -30, "appointmentTime": "09:30"}])") +
                               R"(],
        "agenda": [{"title": {"fr": "Sport", "en": "Gym"}, "weekday": 2, "start": "9:05", "end": "10:00"},
                   {"title": {"en": "Late"}, "weekday": 3, "start": "24:00", "end": "10:00"}]})");

    ASSERT_EQ(data.contacts.size(), 1u);
    EXPECT_EQ(data.contacts[0].firstName, "Lea");
    EXPECT_EQ(data.contacts[0].lastName, "Martin");
    EXPECT_EQ(data.contacts[0].notifyMode, std::nullopt);
    ASSERT_EQ(data.members.size(), 2u);
    // One membership for each group the contact names, in the order of its list.
    EXPECT_EQ(data.members[1].groupId, "work");
    EXPECT_EQ(data.members[1].contactId, "lea");

    ASSERT_EQ(data.trackers.size(), 1u);
    const Tracker& tracker = data.trackers[0];
    EXPECT_EQ(tracker.title, "Dentist");
    EXPECT_EQ(tracker.entryId, "dentist");
    EXPECT_EQ(tracker.startDate, CalendarDate::fromComponents(2024, 2, 20));
    EXPECT_EQ(tracker.leadTimeDays, 12);
    EXPECT_EQ(tracker.contactId, "lea");

    const auto& cycles = data.occurrences.at("dentist");
    ASSERT_EQ(cycles.size(), 2u);
    // An occurrence's identifier is its tracker's id and its position in the list, counted from 0.
    EXPECT_EQ(cycles[0].id, "dentist-0");
    EXPECT_EQ(cycles[0].outcome, Outcome::done);
    EXPECT_EQ(cycles[1].id, "dentist-1");
    // Going back 29 days from March 1 gives February 1, and the 30th day gives January 31.
    EXPECT_EQ(cycles[1].dueDate, CalendarDate::fromComponents(2024, 1, 31));
    EXPECT_FALSE(cycles[1].outcome);
    EXPECT_EQ(cycles[1].appointmentTime, SharedText(std::string("09:30")));
    EXPECT_FALSE(cycles[1].bookedAtExit);

    EXPECT_EQ(data.anchors.at("expiry"), march1.addingDays(150));
    // 24:00 is no time of day: that event alone is left out.
    ASSERT_EQ(data.weeklyAgenda.size(), 1u);
    // Wall times count minutes from midnight: "9:05" is 9 × 60 + 5 = 545 and "10:00" is 600. An
    // hour of one digit is accepted.
    EXPECT_EQ(data.weeklyAgenda[0], (WeeklyEvent{"Gym", 2, WallTime{545}, WallTime{600}}));
}

TEST_F(DemoDataTest, CustomThingsHaveNoEntryIdentifier) {
    struct Case {
        const char* custom;
        bool hasEntry;
    };
    // Leaving `custom` out has the same effect as writing false: the thing's id becomes the entry
    // identifier.
    for (const Case& c :
         {Case{R"(, "custom": true)", false}, Case{R"(, "custom": false)", true}, Case{"", true}}) {
        const DemoData data =
            load(std::string(R"({"trackers": [)") + thing(c.custom) + R"(], "agenda": []})");
        ASSERT_EQ(data.trackers.size(), 1u) << c.custom;
        EXPECT_EQ(data.trackers[0].entryId.has_value(), c.hasEntry) << c.custom;
        // A thing without an `occurrences` list still has its key in the map, with an empty list;
        // at() would throw if the key were absent.
        EXPECT_TRUE(data.occurrences.at("dentist").empty());
    }
}

TEST_F(DemoDataTest, TitlesFallBackToFrenchThenToNothing) {
    const DemoData data = load(R"({"trackers": [], "agenda": [
        {"title": {"fr": "Réunion : bilan"}, "weekday": 1, "start": "08:00", "end": "09:00"},
        {"title": {"de": "Treffen"}, "weekday": 1, "start": "08:00", "end": "09:00"}]})",
                               "de-none");
    ASSERT_EQ(data.weeklyAgenda.size(), 2u);
    // French text with its no-break space before the colon.
    EXPECT_EQ(data.weeklyAgenda[0].title, "Réunion\u00a0: bilan");
    // The only text is German and the language asked for is "de-none": the two do not match, so
    // the event stays with an empty title.
    EXPECT_EQ(data.weeklyAgenda[1].title, "");
}

TEST_F(DemoDataTest, ABrokenResourceGivesNothingAtAll) {
    // In turn: a valid agenda without `trackers`, a text that does not parse, `trackers` of the
    // wrong type, and a tracker with nothing but an id. The first shows that a readable part is
    // not kept when another is missing.
    for (const std::string& json :
         {std::string(R"({"agenda": [{"title": {"en": "Gym"}, "weekday": 2, "start": "9:05",
                          "end": "10:00"}]})"),
          std::string("{not json"), std::string(R"({"trackers": 3, "agenda": []})"),
          std::string(R"({"trackers": [{"id": "x"}], "agenda": []})")}) {
        const DemoData data = load(json);
        EXPECT_TRUE(data.isEmpty()) << json;
        EXPECT_TRUE(data.occurrences.empty() && data.anchors.empty() && data.members.empty());
    }
    EXPECT_TRUE(DemoData::load(folder / "missing.json", march1, "en").isEmpty());
}

TEST_F(DemoDataTest, TheShippedResourceLoadsInBothLanguages) {
    for (const char* language : {"fr", "en"}) {
        const DemoData data = DemoData::load(
            std::filesystem::path(NORVALLE_RESOURCE_DIR) / "demo.json", march1, language);
        EXPECT_FALSE(data.trackers.empty()) << language;
        EXPECT_FALSE(data.weeklyAgenda.empty()) << language;
        // A title with French text alone passes in both runs because of the fallback; an event
        // left without any usable text is what fails here.
        for (const WeeklyEvent& event : data.weeklyAgenda)
            EXPECT_FALSE(event.title.empty()) << language;
    }
}

} // namespace
} // namespace norvalle
