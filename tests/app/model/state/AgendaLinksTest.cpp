/*
 * Checks how the links between bookings, own events and calendar events are kept, and how the main
 * calendar's choice is loaded and stored. Booking links go into the defaults as one JSON object,
 * while copy links are staged as separate entries that a save moves into the device's book. The
 * helpers play both sides: store and stored work on the defaults, and save empties the stage into
 * the book. A second AgendaLinks over the same stores stands for a later start, and captured
 * diagnostics show what did not read.
 */
#include "app/model/state/AgendaLinks.hpp"

#include "app/model/state/DefaultsJSON.hpp"
#include "app/model/state/MainAgendaChoice.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/MemoryDefaults.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace norvalle {
namespace {

class AgendaLinksTest : public ::testing::Test {
protected:
    void store(const std::string& key, const char* json) {
        defaults.setValue(key, JSONValue::parse(json));
    }
    // Gives "(none)" for a missing key, which keeps it apart from an empty map stored as "{}". The
    // canonical text has its members in a fixed order, so whole texts can be compared.
    std::string stored(const std::string& key) const {
        auto value = defaults.value(key);
        return value ? value->canonicalText() : "(none)";
    }
    // Hands what the links staged to the book held here, as a save would.
    void save() { applyDeviceEntryChanges(book, stage.take()); }

    MemoryDefaults defaults;
    DeviceEntryStage stage;
    DeviceEntries book;
};

TEST_F(AgendaLinksTest, LinksWriteOnlyTheMembersTheyHold) {
    AgendaLinks links(defaults, stage);
    links.editBookingLinks([](BookingLinks& map) {
        map["occ-1"] = {"event-1", {}, {}, {}};
        map["occ-2"] = {"event-2", {}, {}, BookingLink::Deleted{{}, day("2025-03-04")}};
        map["occ-3"] = {
            "event-3", "cal-1",
            BookingFollow::Agreement{{day("2025-03-01"), "09:05"}, {day("2025-03-01"), {}}},
            BookingLink::Deleted{"uid-3", day("2025-03-09")}};
    });
    // copyLinks hands out the map itself, so these edits stage nothing until saveCopyLinks is
    // called.
    links.copyLinks()["own-1"] = CopyPass::Link{{}, {}, {}, {}, day("2025-02-01")};
    links.copyLinks()["own-2"] = CopyPass::Link{"copy.ics", "cal", "uid-2", {}, {}};
    links.saveCopyLinks();
    save();

    // Members without a value are left out at every depth: the deleted mark of occ-2 has no uid,
    // and the agreed event of occ-3 has a date but no time.
    EXPECT_EQ(stored("agenda.bookingLinks"),
              R"({"occ-1":{"eventId":"event-1"},)"
              R"("occ-2":{"deleted":{"until":"2025-03-04"},"eventId":"event-2"},)"
              R"("occ-3":{"calendarId":"cal-1","deleted":{"uid":"uid-3","until":"2025-03-09"},)"
              R"("eventId":"event-3","last":{"booking":{"date":"2025-03-01","time":"09:05"},)"
              R"("event":{"date":"2025-03-01"}}}})");
    EXPECT_EQ(stored("agenda.copyLinks"), "(none)") << "the copy links live in the book";
    EXPECT_EQ(book, (DeviceEntries{{"copyLink/own-1", R"({"gone":"2025-02-01"})"},
                                   {"copyLink/own-2", R"({"calendarId":"cal","localId":"copy.ics",)"
                                                      R"("uid":"uid-2"})"}}));

    AgendaLinks reread(defaults, stage);
    // Adopting also sets what later saves are compared with. Otherwise the next save would stage
    // links that the book already holds.
    reread.adoptCopyLinks(AgendaLinks::readCopyLinks(book));
    EXPECT_EQ(reread.bookingLinks(), links.bookingLinks());
    EXPECT_EQ(reread.copyLinks(), links.copyLinks());
    EXPECT_TRUE(stage.isEmpty()) << "taken from the book, not stored again";

    // A save stages only what changed: a link removed, one changed, one kept.
    reread.copyLinks().erase("own-1");
    reread.copyLinks()["own-2"].localId = "moved.ics";
    reread.copyLinks()["own-3"] = CopyPass::Link{{}, {}, "uid-3", {}, {}};
    reread.saveCopyLinks();
    // The erased own-1 is staged as nullopt, which removes its entry. For own-2 the whole entry is
    // staged although only its localId changed, and own-3 is new.
    EXPECT_EQ(stage.take(),
              (DeviceEntryChanges{{"copyLink/own-1", std::nullopt},
                                  {"copyLink/own-2", R"({"calendarId":"cal","localId":"moved.ics",)"
                                                     R"("uid":"uid-2"})"},
                                  {"copyLink/own-3", R"({"uid":"uid-3"})"}}));
}

TEST_F(AgendaLinksTest, EmptyMapsAreStoredAsEmptyObjectsAndEverySaveCounts) {
    AgendaLinks links(defaults, stage);
    EXPECT_EQ(links.revision(), 0);
    links.saveBookingLinks();
    links.saveCopyLinks();
    EXPECT_EQ(stored("agenda.bookingLinks"), "{}");
    // With no copy links before or after, there is no difference to stage. The revision still goes
    // up, so it counts saves and not changes: two here, and a third for the edit that does
    // nothing.
    EXPECT_TRUE(stage.isEmpty());
    EXPECT_EQ(links.revision(), 2);
    links.editBookingLinks([](BookingLinks&) {});
    EXPECT_EQ(links.revision(), 3);
}

// What must follow the links (the settled copy queue) runs once the last batch has
// stored them, or at once outside a batch.
TEST_F(AgendaLinksTest, WhatWaitsForTheStoredLinksRunsOnceTheLastBatchStoredThem) {
    AgendaLinks links(defaults, stage);
    std::vector<std::string> seen; // the staged copy links as each waiting step ran
    // Saves first and then reads the book, so each entry in seen tells whether the link had been
    // staged by the time the step ran.
    const auto look = [&] {
        save();
        auto link = book.find("copyLink/own-1");
        seen.push_back(link == book.end() ? "(none)" : link->second);
    };
    const std::string linked = R"({"gone":"2025-02-01"})";
    // Outside a batch the step runs at once, before the link exists, and so records "(none)".
    links.afterStored(look);
    {
        const AgendaLinks::SaveBatch outer(links);
        {
            // The end of this inner batch must not store or run anything, because the outer one is
            // still open. The step registered inside it waits together with the one registered
            // after it.
            const AgendaLinks::SaveBatch inner(links);
            links.copyLinks()["own-1"] = CopyPass::Link{{}, {}, {}, {}, day("2025-02-01")};
            links.saveCopyLinks();
            links.afterStored(look);
        }
        links.afterStored(look);
        EXPECT_EQ(seen.size(), 1u) << "waits for the outer batch";
    }
    // One entry from before the batch and one from each of the two waiting steps. Both of those
    // see the link, so storing came before the first of them ran.
    EXPECT_EQ(seen, (std::vector<std::string>{"(none)", linked, linked}));
    {
        const AgendaLinks::SaveBatch nothingSaved(links);
        links.afterStored(look);
        EXPECT_EQ(seen.size(), 3u);
    }
    EXPECT_EQ(seen.size(), 4u) << "a batch that saved nothing still runs what waits";
}

TEST_F(AgendaLinksTest, AnEditThatThrowsChangesAndSavesNothing) {
    store("agenda.bookingLinks", R"({"occ-1":{"eventId":"event-1"}})");
    AgendaLinks links(defaults, stage);
    // Read after the links are loaded, so that only writes made by the edit could raise it.
    int writes = defaults.writes;
    // The map is emptied before the throw, so the link that remains shows that the edit worked on
    // something other than the links in use.
    EXPECT_THROW(links.editBookingLinks([](BookingLinks& map) {
        map.clear();
        throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    EXPECT_EQ(links.bookingLinks().size(), 1u);
    EXPECT_EQ(defaults.writes, writes);
    EXPECT_EQ(links.revision(), 0);
}

TEST_F(AgendaLinksTest, AnUnreadableEntryIsSkippedAloneWithADiagnostic) {
    // occ-2 has no eventId and occ-3 names 30 February, a day that does not exist. In the copy
    // links below, the booking of own-2 has no date.
    store("agenda.bookingLinks", R"({"occ-1":{"eventId":"event-1"},"occ-2":{"calendarId":"c"},)"
                                 R"("occ-3":{"eventId":"e","deleted":{"until":"2025-02-30"}}})");
    store("agenda.copyLinks", R"({"own-1":{"uid":"u"},"own-2":{"last":{"booking":{}}}})");
    store("agenda.bookingEventIds", R"({"occ-9":"event-9"})");
    // Has to exist before the links, as their constructor reads the booking links and reports the
    // entries it skips.
    CapturedDiagnostics diagnostics;
    AgendaLinks links(defaults, stage);

    EXPECT_EQ(links.bookingLinks(), (BookingLinks{{"occ-1", {"event-1", {}, {}, {}}}}));
    EXPECT_EQ(AgendaLinks::loadCopyLinks(defaults),
              (CopyPass::Links{{"own-1", CopyPass::Link{{}, {}, "u", {}, {}}}}));
    // Two lines come from the booking links and one from the copy links, so each skipped entry is
    // reported once.
    ASSERT_EQ(diagnostics.lines().size(), 3u) << diagnostics.text();
    EXPECT_TRUE(diagnostics.lines()[0].starts_with(
        R"(AgendaLinks: the entry "occ-2" of "agenda.bookingLinks" does not read)"));
    // Readable links leave the older key alone.
    EXPECT_TRUE(defaults.value("agenda.bookingEventIds"));
}

TEST_F(AgendaLinksTest, OlderBookingLinksAreTakenOverWhenTheNewKeyDoesNotRead) {
    // An empty optional means that the key is not set at all. The older form is taken whole or not
    // at all: the number under occ-2 also costs the readable occ-1, whereas the newer form loses
    // just the entry that does not read.
    struct Case {
        const char* name;
        std::optional<const char*> links;
        std::optional<const char*> older;
        BookingLinks expected;
    };
    for (const Case& c : std::vector<Case>{
             {"older only",
              std::nullopt,
              R"({"occ-1":"event-1"})",
              {{"occ-1", {"event-1", {}, {}, {}}}}},
             {"links not an object",
              R"([1])",
              R"({"occ-1":"event-1"})",
              {{"occ-1", {"event-1", {}, {}, {}}}}},
             {"older value not a text", std::nullopt, R"({"occ-1":"event-1","occ-2":2})", {}},
             {"neither", std::nullopt, std::nullopt, {}},
         }) {
        defaults.values.clear();
        if (c.links)
            store("agenda.bookingLinks", *c.links);
        if (c.older)
            store("agenda.bookingEventIds", *c.older);
        // Keeps the reports about unreadable values out of the test's output; they are not checked
        // here.
        CapturedDiagnostics quiet;
        AgendaLinks links(defaults, stage);
        EXPECT_EQ(links.bookingLinks(), c.expected) << c.name;
        // The older key is gone after loading in each of these cases, even where its value could
        // not be used, so it is not tried again at the next start.
        EXPECT_FALSE(defaults.value("agenda.bookingEventIds")) << c.name;
        // Taken over in memory only, until the next save.
        EXPECT_EQ(defaults.value("agenda.bookingLinks").has_value(), c.links.has_value()) << c.name;
    }
}

TEST_F(AgendaLinksTest, LinksGivenAsTextReadLikeStoredObjects) {
    // The value is one string that holds JSON and not an object, and loading has to parse it
    // first.
    defaults.setString("agenda.copyLinks", R"({"own-1":{"localId":"l1"}})");
    EXPECT_EQ(AgendaLinks::loadCopyLinks(defaults),
              (CopyPass::Links{{"own-1", CopyPass::Link{"l1", {}, {}, {}, {}}}}));
}

TEST_F(AgendaLinksTest, AFailedEncodeKeepsTheStoredValueUnderItsKey) {
    store("agenda.copyLinks", R"({"own-1":{"uid":"u"}})");
    CapturedDiagnostics diagnostics;
    // The value comes from a callback, so the encoding can fail before anything is written and the
    // old value survives under its key.
    DefaultsJSON::store(defaults, "agenda.copyLinks", "AgendaLinks",
                        []() -> JSONValue { throw std::length_error("too long"); });
    EXPECT_EQ(stored("agenda.copyLinks"), R"({"own-1":{"uid":"u"}})");
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    EXPECT_EQ(diagnostics.lines()[0],
              R"(AgendaLinks: "agenda.copyLinks" is not saved, the stored value stays (too long))");
}

TEST(MainAgendaChoice, LoadsWithTheOlderKeyMovedOnce) {
    // storedMain is what the newer key must hold after loading. A lone older value moves there;
    // beside a newer value it is dropped, so "norvalle" wins over "cal-7". With neither set, the
    // system default is returned but not written.
    struct Case {
        const char* name;
        std::optional<std::string> main;
        std::optional<std::string> older;
        MainAgendaChoice expected;
        std::optional<std::string> storedMain;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing", std::nullopt, std::nullopt, MainAgendaChoice::systemDefault(),
              std::nullopt},
             {"older only", std::nullopt, "cal-7", MainAgendaChoice::calendar("cal-7"), "cal-7"},
             {"both", "norvalle", "cal-7", MainAgendaChoice::norvalle(), "norvalle"},
             {"calendar", "cal-2", std::nullopt, MainAgendaChoice::calendar("cal-2"), "cal-2"},
         }) {
        // New for each case, since loading changes the defaults by moving or removing keys.
        MemoryDefaults defaults;
        if (c.main)
            defaults.setString("agenda.main", *c.main);
        if (c.older)
            defaults.setString("destinationCalendarId", *c.older);
        EXPECT_EQ(MainAgendaChoice::load(defaults), c.expected) << c.name;
        EXPECT_EQ(defaults.string("agenda.main"), c.storedMain) << c.name;
        EXPECT_FALSE(defaults.value("destinationCalendarId")) << c.name;
    }
}

TEST(MainAgendaChoice, StoresEachChoice) {
    MemoryDefaults defaults;
    MainAgendaChoice::norvalle().store(defaults);
    EXPECT_EQ(defaults.string("agenda.main"), "norvalle");
    EXPECT_EQ(MainAgendaChoice::load(defaults), MainAgendaChoice::norvalle());
    MainAgendaChoice::calendar("cal-1").store(defaults);
    EXPECT_EQ(defaults.string("agenda.main"), "cal-1");
    // The system default is stored as a missing key, so the calendar stored just before must be
    // removed or it would be loaded again.
    MainAgendaChoice::systemDefault().store(defaults);
    EXPECT_FALSE(defaults.value("agenda.main"));
}

} // namespace
} // namespace norvalle
