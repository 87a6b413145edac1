/*
 * Checks what one commit does from end to end: it reads the clock, gives the body a stamp and the
 * device id, assigns the new state to the owner, hands the changed lines and staged device entries
 * to the book, sets the save time and sends one notice. Book writes are queued, so the tests
 * either reopen the book or run an empty `sync` before they look at the file. The clock stands
 * still unless a test moves `now` or sets `step`, which makes the expected stamps exact to the
 * millisecond. The deletion tests use the same path to check which records go together.
 */
#include "app/model/state/Commit.hpp"

#include "app/model/state/DeletionBodies.hpp"
#include "app/model/state/ModelStamp.hpp"
#include "app/model/state/RecordBodies.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/state/CommitFixture.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/SQLiteProbe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

TEST(ModelStamp, IsTheOffsetTimeInTwentyFourCharacters) {
    struct Case {
        const char* now;
        double offset;
        const char* stamp;
    };
    // The offset is in seconds and is rounded to whole milliseconds: 90.5 takes 09:30:00.125 to
    // 09:31:30.625, 0.0004 adds nothing, and 0.0006 adds one millisecond and so crosses into the
    // new year. An infinite offset counts as none, and a huge one stops at the last time that a
    // four-digit year can hold, which keeps the length at 24.
    for (const Case& c : std::vector<Case>{
             {"2025-03-01T09:30:00.125Z", 0, "2025-03-01T09:30:00.125Z"},
             {"2025-03-01T09:30:00.125Z", 90.5, "2025-03-01T09:31:30.625Z"},
             {"2026-03-05T12:00:00.000Z", 90, "2026-03-05T12:01:30.000Z"},
             {"2025-03-01T00:00:00.000Z", -0.001, "2025-02-28T23:59:59.999Z"},
             {"2024-12-31T23:59:59.999Z", 0.0004, "2024-12-31T23:59:59.999Z"},
             {"2024-12-31T23:59:59.999Z", 0.0006, "2025-01-01T00:00:00.000Z"},
             {"2025-03-01T09:30:00.125Z", std::numeric_limits<double>::infinity(),
              "2025-03-01T09:30:00.125Z"},
             {"2025-03-01T09:30:00.125Z", 1e15, "9999-12-31T23:59:59.999Z"},
         }) {
        auto stamp = modelStamp(CommitFixture::at(c.now), c.offset);
        EXPECT_EQ(stamp, c.stamp) << c.now << " + " << c.offset;
        EXPECT_EQ(stamp.size(), 24u);
    }
    // Parts of a millisecond are dropped.
    EXPECT_EQ(
        modelStamp(CommitFixture::at("2025-03-01T09:30:00.125Z") + std::chrono::microseconds(999),
                   0),
        "2025-03-01T09:30:00.125Z");
}

class CommitTest : public CommitFixture {};

TEST_F(CommitTest, WritesStampStoreBookSaveTimeAndOneNotice) {
    store->clockOffset = 90.5;
    // Each reading of the clock moves it on by 7 ms. The first, 09:26:53.120 plus 90.5 s, gives
    // the stamp 09:28:23.620; the second gives the save time, which ends in .627.
    step = std::chrono::milliseconds(7);
    std::string given;
    (*commit)([&](GlobalState& state, const std::string& stamp, const std::string& device) {
        given = stamp;
        setSetting(state, "share.name", "Anne", stamp, device);
        setSetting(state, "news.read", "a1", stamp, device);
    });

    EXPECT_EQ(given, "2025-03-14T09:28:23.620Z");
    for (const auto& key : {"share.name", "news.read"}) {
        EXPECT_EQ(owner.current.settings.at(key).updatedAt, given);
        EXPECT_EQ(owner.current.settings.at(key).updatedBy, deviceId);
    }
    EXPECT_EQ(owner.assignments, 1);
    EXPECT_EQ(notice.changes, 1);
    // A fresh reading of the clock.
    EXPECT_EQ(store->lastSavedAt, "2025-03-14T09:28:23.627Z");
    // Copied first, because `reopenedBook` replaces `owner.current` with what it loads from the
    // file.
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

TEST_F(CommitTest, ARecordWrittenAgainInTheSameMillisecondMovesOneMillisecondOn) {
    // Plain and scoped bodies in turn.
    bool scoped = false;
    auto setTheme = [&](const std::string& value) {
        Commit::Body body = [&](GlobalState& state, const std::string& stamp,
                                const std::string& device) {
            setSetting(state, "theme", value, stamp, device);
            setSetting(state, "other-" + value, value, stamp, device);
        };
        // The scope must name both lines the body writes, since a scoped commit drops what falls
        // outside it.
        if (scoped)
            (*commit)(Commit::ScopedBody{{"settings/theme", "settings/other-" + value}, body});
        else
            (*commit)(body);
        scoped = !scoped;
    };
    setTheme("dark");
    // The clock has not moved, so "theme" would get the stamp .120 a second time and goes to .121
    // instead. "other-light" is a new record and keeps the plain .120.
    setTheme("light");
    EXPECT_EQ(owner.current.settings.at("theme").updatedAt, "2025-03-14T09:26:53.121Z");
    EXPECT_EQ(owner.current.settings.at("other-light").updatedAt, "2025-03-14T09:26:53.120Z");

    // A clock offset that moves the time back does not move the record's stamp back.
    store->clockOffset = -60;
    // The offset puts the commit at 09:25:53.120, earlier than the stamp "theme" already has. That
    // record goes one millisecond past its own last stamp, while the new "other-dim" takes the
    // earlier time.
    setTheme("dim");
    EXPECT_EQ(owner.current.settings.at("theme").updatedAt, "2025-03-14T09:26:53.122Z");
    EXPECT_EQ(owner.current.settings.at("other-dim").updatedAt, "2025-03-14T09:25:53.120Z");
}

TEST_F(CommitTest, ACommitThatChangesNothingStillStoresWritesAndCounts) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "theme", "dark", stamp, device);
    });
    auto before = owner.current;
    now += std::chrono::seconds(5);
    (*commit)([](GlobalState&, const std::string&, const std::string&) {});
    EXPECT_EQ(store->lastSavedAt, "2025-03-14T09:26:58.120Z");
    // The same for a scoped body, as an action that brings nothing new.
    now += std::chrono::seconds(1);
    (*commit)(Commit::ScopedBody{
        {"settings/theme"},
        [](GlobalState& state, const std::string& stamp, const std::string& device) {
            setSetting(state, "theme", "dark", stamp, device);
        }});

    // The third commit sets the value "theme" already has, with a later stamp, and the state still
    // compares equal. The assignments, notices and save time below move on all the same, once per
    // commit.
    EXPECT_EQ(owner.current, before);
    EXPECT_EQ(owner.assignments, 3);
    EXPECT_EQ(notice.changes, 3);
    EXPECT_EQ(store->lastSavedAt, "2025-03-14T09:26:59.120Z");
    EXPECT_EQ(reopenedBook(), before);
}

TEST_F(CommitTest, AScopedBodySeesAndWritesOnlyItsLines) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "theme", "dark", stamp, device);
        setSetting(state, "other", "kept", stamp, device);
    });
    now += std::chrono::seconds(1);
    LineKeys told;
    // Set after the first commit, so `told` holds the keys of the scoped commit alone.
    written = [&](const GlobalState&, const LineKeys& changed) { told = changed; };
    (*commit)(Commit::ScopedBody{
        {"settings/theme", "settings/unwritten"},
        [](GlobalState& state, const std::string& stamp, const std::string& device) {
            EXPECT_TRUE(state.settings.contains("theme"));
            EXPECT_FALSE(state.settings.contains("other")) << "outside the scope";
            setSetting(state, "theme", "light", stamp, device);
            // This write succeeds on the state the body is given, but that state is only a cut of
            // the real one, and the line is not carried back.
            setSetting(state, "outside", "dropped", stamp, device);
        }});

    EXPECT_EQ(owner.current.settings.at("theme").value, "light");
    EXPECT_EQ(owner.current.settings.at("theme").updatedAt, "2025-03-14T09:26:54.120Z");
    EXPECT_EQ(owner.current.settings.at("other").value, "kept");
    EXPECT_FALSE(owner.current.settings.contains("outside"));
    // "settings/unwritten" is in the scope too, but the body never writes it, so it is not told.
    EXPECT_EQ(told, LineKeys{"settings/theme"}) << "the lines it changed, not its scope";
    EXPECT_EQ(owner.assignments, 2);
    EXPECT_EQ(notice.changes, 2);
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

// A commit hands the book only its lines; after a failed write the book needs the
// whole state to find what it lacks, and the next commit gives it.
TEST_F(CommitTest, AfterAFailedWriteTheNextCommitHandsTheBookTheWholeState) {
    // The trigger refuses the line with the id 'lost', so the first commit changes the state in
    // memory while its book write fails.
    SQLiteProbe(folder / "book.sqlite")
        .run("CREATE TRIGGER full BEFORE INSERT ON line WHEN NEW.id = 'lost' "
             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    DiagnosticLines diagnostics;
    (*commit)(RecordBodies::setting("lost", "at first"));
    // Waits for the queued write, so that its failure has been logged before the lines are
    // checked.
    store->database.sync([](BookDatabase&) {});
    EXPECT_THAT(diagnostics.lines, ElementsAre(StartsWith("BookDatabase: write failed, ")));
    SQLiteProbe(folder / "book.sqlite").run("DROP TRIGGER full");

    (*commit)(RecordBodies::setting("theme", "dark"));
    // This state holds "lost" as well as "theme". The second commit touched only "theme", so the
    // reopened book can equal it only if the lost line was written along with it.
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

// What a change asks of the calendars, staged before its commit, is written in the
// change's own transaction: a failed write keeps both out of the file, and the next
// write that lands takes both.
TEST_F(CommitTest, EntriesStagedBeforeACommitShareItsTransaction) {
    SQLiteProbe(folder / "book.sqlite")
        .run("CREATE TRIGGER full BEFORE INSERT ON line WHEN NEW.id = 'lost' "
             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    DiagnosticLines diagnostics;
    // Staged before the commit, because the commit empties the stage and sends what it finds there
    // along with its own lines.
    stage.set("calendarWrite/e1", "queued");
    (*commit)(RecordBodies::setting("lost", "at first"));
    // The stage is empty even though the write fails. From here on the book has to keep the entry
    // until a write lands.
    EXPECT_TRUE(stage.isEmpty()) << "handed with the change";
    store->database.sync([](BookDatabase&) {});
    const auto entries = [&] {
        return SQLiteProbe(folder / "book.sqlite").rows("SELECT key, value FROM device_entry");
    };
    // The entry itself hits no trigger. It is missing because it shares the transaction that the
    // refused line brought down.
    EXPECT_THAT(entries(), IsEmpty());
    SQLiteProbe(folder / "book.sqlite").run("DROP TRIGGER full");

    (*commit)(RecordBodies::setting("theme", "dark"));
    store->database.sync([](BookDatabase&) {});
    EXPECT_THAT(entries(), ElementsAre("calendarWrite/e1|queued"));
    // The line refused at first has landed too, together with the entry it was committed with.
    EXPECT_EQ(reopenedBook().settings.count("lost"), 1u);
}

// A thing with a past, a coming and a done appointment, each with its own event.
class DeletionTest : public CommitFixture {
protected:
    void SetUp() override {
        CommitFixture::SetUp();
        (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (const char* id : {"t1", "t2"}) {
                Tracker tracker;
                tracker.id = id;
                tracker.title = id;
                tracker.contactId = "c1";
                state.trackers.insert_or_assign(id, Stamped<Tracker>(tracker, stamp, device));
                setAnchor(state, id, "due", day("2025-01-01"), stamp, device);
            }
            // The dates lie around the clock's day, 2025-03-14: the day before, the day itself and
            // a later one. The first two belong to "t1", the last to "t2".
            addAppointment(state, "t1", "o-past", "2025-03-13", "ev-past", stamp, device);
            addAppointment(state, "t1", "o-today", "2025-03-14", "ev-today", stamp, device);
            addAppointment(state, "t2", "o-later", "2025-04-01", "ev-later", stamp, device);
            putContact(state, Contact{"c1", "Anne", {}, {}, {}}, stamp, device);
        });
        // The records are stamped 09:26:53.120. Moving on one second gives the deletions the stamp
        // 09:26:54.120, which `tombstones` checks.
        now += std::chrono::seconds(1);
    }

    // Adds an occurrence and an all-day event on the same day, linked by the occurrence's
    // `eventId`. That link is how a deletion can find the event of a thing's appointment.
    static void addAppointment(GlobalState& state, const std::string& trackerId,
                               const std::string& id, const char* date, const std::string& eventId,
                               const std::string& stamp, const std::string& device) {
        Occurrence occurrence;
        occurrence.id = id;
        occurrence.appointmentDate = day(date);
        occurrence.eventId = eventId;
        state.occurrences.insert_or_assign(
            id, Stamped<OccurrenceRecord>(OccurrenceRecord{trackerId, occurrence}, stamp, device));
        Event event;
        event.id = eventId;
        event.title = trackerId;
        event.allDay = true;
        event.startDate = event.endDate = day(date);
        putEvent(state, event, stamp, device);
    }

    // Returns the keys in the order of the map and checks time and device of each tombstone on the
    // way. It uses EXPECT because the fatal ASSERT forms need a function that returns nothing.
    std::vector<std::string> tombstones() const {
        std::vector<std::string> keys;
        for (const auto& [key, tombstone] : owner.current.tombstones) {
            EXPECT_EQ(tombstone.deletedAt, "2025-03-14T09:26:54.120Z") << key;
            EXPECT_EQ(tombstone.deletedBy, deviceId) << key;
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(DeletionTest, AThingGoesWithItsRecordsAndItsComingAppointmentEvents) {
    (*commit)(DeletionBodies::thingDeletion("t1", day("2025-03-14")));

    // "ev-past" is not in the list: an event whose day is over stays, though its occurrence goes.
    // "ev-today" goes, so the day given counts as still to come.
    EXPECT_EQ(tombstones(),
              (std::vector<std::string>{"anchors/t1.due", "events/ev-today", "occurrences/o-past",
                                        "occurrences/o-today", "trackers/t1"}));
    EXPECT_TRUE(owner.current.events.contains("ev-past"));
    EXPECT_TRUE(owner.current.trackers.contains("t2"));
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

TEST_F(DeletionTest, TheDayGivenDecidesWhichAppointmentsAreStillToCome) {
    // The model's today (a day override) rather than the clock's date.
    (*commit)(DeletionBodies::thingDeletion("t1", day("2025-03-13")));
    // With March 13 as today, the appointment of that day is no longer past, so its event goes
    // too.
    EXPECT_FALSE(owner.current.events.contains("ev-past"));
    EXPECT_FALSE(owner.current.events.contains("ev-today"));
}

TEST_F(DeletionTest, AContactGoesWithItsThingsAndTheirComingEvents) {
    (*commit)(DeletionBodies::contactOrGroupDeletion({"t1", "t2"}, day("2025-03-14"), "c1",
                                                     &deleteContact));
    // Both things go with their anchors and occurrences, and the contact itself is removed by the
    // function passed in. All carry the one stamp of the commit.
    EXPECT_EQ(tombstones(),
              (std::vector<std::string>{"anchors/t1.due", "anchors/t2.due", "contacts/c1",
                                        "events/ev-later", "events/ev-today", "occurrences/o-later",
                                        "occurrences/o-past", "occurrences/o-today", "trackers/t1",
                                        "trackers/t2"}));
    // The event left is "ev-past", the only one of the three before the given day.
    EXPECT_EQ(owner.current.events.size(), 1u);
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

} // namespace
} // namespace norvalle
