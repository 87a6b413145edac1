// The vdir store against a folder of event files in the shapes other programs write
// (ics-corpus/), each with its expected reading beside it, and edits among them that
// must leave every byte they are not about as it was.

#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <map>

namespace norvalle {
namespace {

const QTimeZone parisZone("Europe/Paris");
// The corpus folder comes from a macro defined by the build, so the tests find it from whichever
// directory they are run in.
const QString corpus = QStringLiteral(NORVALLE_ICS_CORPUS);

QString wall(Instant instant, const char* format, const QTimeZone& zone = parisZone) {
    return QDateTime::fromSecsSinceEpoch(secondsOf(instant), zone).toString(format);
}

// A confirmed event gets no mark, so the expected files spell out only the other states. Without a
// default case, a compiler can warn when a new status is not handled here.
std::string statusMark(EventStatus status) {
    switch (status) {
    case EventStatus::confirmed:
        return "";
    case EventStatus::tentative:
        return " [tentative]";
    case EventStatus::cancelled:
        return " [cancelled]";
    }
    return "";
}

// One line per occurrence, in the form of the .expected files: whole days as days of
// the zone they were read in, `wholeDayZone`.
std::string reading(const std::vector<StoreEvent>& events,
                    const QTimeZone& wholeDayZone = parisZone) {
    std::string text;
    for (auto& event : events) {
        auto format = event.isAllDay ? "yyyy-MM-dd" : "yyyy-MM-dd'T'HH:mm";
        // Whole days start at midnight of the zone they were read in. Midnight of 4 March in Tokyo
        // is 16:00 on 3 March in Paris, so formatting it there would name the wrong day.
        const auto& zone = event.isAllDay ? wholeDayZone : parisZone;
        // Start and end are read without a check, so the events passed in must have both.
        text += (wall(*event.start, format, zone) + " " + wall(*event.end, format, zone))
                    .toStdString() +
                " " + event.externalId.value_or("-") + " " + event.title +
                statusMark(event.status) + "\n";
    }
    return text;
}

// Drops empty lines too and ends each kept line with one line feed, the form `reading` produces. A
// file of comments alone becomes an empty string, which stands for an expected reading without
// events.
std::string withoutComments(const std::string& text) {
    std::string kept;
    for (auto& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts))
        if (!line.startsWith('#'))
            kept += line.toStdString() + "\n";
    return kept;
}

class IcsCorpus : public testing::Test {
protected:
    // The device's zone the store reads in.
    DeviceZone zone{"Europe/Paris"};

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Account";
        folder = root + "/Calendar";
        QDir().mkpath(folder);
        // Built here and not as a plain member, since the root's path is known only once the
        // temporary folder exists.
        store =
            std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, systemClock());
    }

    // Copies corpus files into the calendar; all of them when none are named.
    void copy(const QStringList& names = {}) {
        // `QFile::copy` does not overwrite, so copying a file that is already in the calendar
        // fails. Tests that copy again empty the folder first.
        auto files = names.isEmpty() ? QDir(corpus).entryList({"*.ics"}, QDir::Files) : names;
        for (auto& name : files)
            ASSERT_TRUE(QFile::copy(corpus + "/" + name, folder + "/" + name));
    }

    // Takes in files of any name, not only event files, so a change to something lying beside them
    // is noticed as well.
    std::map<QString, std::string> snapshot() const {
        std::map<QString, std::string> files;
        for (auto& name : QDir(folder).entryList(QDir::Files))
            files[name] = readText(folder + "/" + name);
        return files;
    }

    // Every file but `changed` holds the bytes it held in `before`.
    void expectUntouchedBut(const std::map<QString, std::string>& before, const QString& changed) {
        // Goes through the files known before the edit. A file added since, such as the second
        // part of a split series, is not looked at.
        for (auto& [name, bytes] : before) {
            if (name != changed) {
                EXPECT_EQ(readText(folder + "/" + name), bytes) << name.toStdString();
            }
        }
    }

    // Read directly on the calling thread, from midnight of 1 March to midnight of 1 April. Tests
    // call it again after an edit to see what the store now makes of the files.
    std::vector<StoreEvent> march() const {
        return store->events(at("2024-03-01", 0), at("2024-04-01", 0));
    }

    // March as the store's worker lists it, from what a new store reads.
    std::vector<StoreEvent> listedMarch() const {
        VdirCalendarStore fresh({root}, zone, systemClock());
        std::vector<StoreEvent> found;
        // A listing may be answered more than once, the quick files first. Each answer replaces
        // the one before, so the last one stands.
        fresh.listEvents(at("2024-03-01", 0), at("2024-04-01", 0),
                         [&](StoreListing listing) { found = std::move(listing.events); });
        // The callback writes to `found`, so the listing has to be over before this function
        // returns.
        EXPECT_TRUE(settledListings(fresh));
        return found;
    }

    // Keeps the order of the listing, so tests take the second or third occurrence of a series by
    // its index. Occurrences outside March are not among them.
    std::vector<StoreEvent> eventsOf(const std::string& uid) const {
        std::vector<StoreEvent> found;
        for (auto& event : march())
            if (event.externalId == uid)
                found.push_back(event);
        return found;
    }

    QTemporaryDir dir;
    QString root;
    QString folder;
    // Declared after `dir`, so it is destroyed first and the temporary folder still exists while
    // the store shuts down.
    std::shared_ptr<VdirCalendarStore> store;
};

TEST_F(IcsCorpus, EachFileReadsAsItsExpectedReading) {
    auto files = QDir(corpus).entryList({"*.ics"}, QDir::Files);
    // A wrong corpus path would give an empty list, and the loop below would then pass without
    // checking anything.
    ASSERT_GE(files.size(), 8);
    for (auto& name : files) {
        SCOPED_TRACE(name.toStdString());
        // Each file is read alone, so its neighbours cannot add events to its reading. The store
        // itself is kept from round to round and has to notice that the folder's content was
        // replaced.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        copy({name});
        // Opened anew for each file, so a message found below was written while this one was being
        // read.
        CapturedDiagnostics diagnostics;
        auto expected = readText(corpus + "/" + QString(name).replace(".ics", ".expected"));
        EXPECT_EQ(reading(march()), withoutComments(expected));
        EXPECT_EQ(reading(listedMarch()), withoutComments(expected)) << "listed by the worker";
        // A file that shows nothing says why.
        if (withoutComments(expected).empty()) {
            EXPECT_NE(diagnostics.text().find(name.toStdString()), std::string::npos);
        }
    }
}

// The shapes whose times name their zone, or are days, read the same from any device
// zone: a series' last day and its left-out days in its own terms, an end in its
// start's zone.
TEST_F(IcsCorpus, ZonedShapesReadTheSameFromEveryDeviceZone) {
    const QStringList names = {"until-date-zoned.ics",
                               "whole-day-zoned-dates.ics",
                               "end-without-zone.ics",
                               "cancelled-occurrence.ics",
                               "until.ics",
                               "override-series.ics"};
    copy(names);
    for (const char* zoneId :
         {"Europe/Paris", "America/New_York", "America/Los_Angeles", "Asia/Tokyo", "UTC"}) {
        SCOPED_TRACE(zoneId);
        DeviceZone device{zoneId};
        VdirCalendarStore seen(std::vector<QString>{root}, device, systemClock());
        for (auto& name : names) {
            SCOPED_TRACE(name.toStdString());
            std::string uid;
            // The event's id is taken from the file itself, past the four characters of "UID:".
            // The files all lie in one calendar here, and the id picks out the events of the one
            // under test.
            for (auto& line : QString::fromStdString(readText(corpus + "/" + name)).split("\r\n"))
                if (line.startsWith("UID:"))
                    uid = line.mid(4).toStdString();
            // The wider window can bring in events beyond March, so those that start after it or
            // end before it, by Paris time, are left out again.
            std::vector<StoreEvent> own;
            // A window a day wider on each side: whole days stand on the device's days.
            for (auto& event : seen.events(at("2024-02-29", 0), at("2024-04-02", 0)))
                if (event.externalId == uid && event.start < at("2024-04-01", 0) &&
                    *event.end >= at("2024-03-01", 0))
                    own.push_back(event);
            auto expected = readText(corpus + "/" + QString(name).replace(".ics", ".expected"));
            // Timed events are written in Paris time and whole days in the device's, so one
            // expected file holds for the five zones.
            EXPECT_EQ(reading(own, QTimeZone(zoneId)), withoutComments(expected));
        }
    }
}

TEST_F(IcsCorpus, EventsOfOneFileAreEditedAndRemovedEachAlone) {
    copy();
    auto before = snapshot();
    auto path = folder + "/several-events.ics";
    auto original = before.at("several-events.ics");
    // Cuts out the event's exact text, from its BEGIN line through its END line; 12 is the length
    // of "END:VEVENT" with its CRLF. Finding this text again after an edit shows that not a byte
    // of it changed.
    auto standupBlock = original.substr(original.find("BEGIN:VEVENT\r\nUID:standup"));
    standupBlock = standupBlock.substr(0, standupBlock.find("END:VEVENT\r\n") + 12);
    auto lunchBlock = original.substr(original.find("BEGIN:VEVENT\r\nUID:lunch"));
    lunchBlock = lunchBlock.substr(0, lunchBlock.find("END:VEVENT\r\n") + 12);

    auto review = eventsOf("review@example.org").at(0);
    // Events of one file need identifiers of their own, or an edit could not say which of them it
    // means.
    EXPECT_NE(review.eventIdentifier, eventsOf("standup@example.org").at(0).eventIdentifier);
    review.title = "Review (moved)";
    review.start = at("2024-03-06", 16);
    review.end = at("2024-03-06", 17);
    ASSERT_TRUE(store->save(review, EventSpan::thisEvent));
    expectUntouchedBut(before, "several-events.ics");
    auto edited = readText(path);
    // What stands ahead of the first event, the calendar's own properties, has to survive the edit
    // as it was. Both texts are cut at the offset found in the original.
    EXPECT_EQ(edited.substr(0, original.find("BEGIN:VEVENT")),
              original.substr(0, original.find("BEGIN:VEVENT")));
    EXPECT_NE(edited.find(standupBlock), std::string::npos);
    EXPECT_NE(edited.find(lunchBlock), std::string::npos);
    EXPECT_EQ(eventsOf("review@example.org").at(0).start, at("2024-03-06", 16));
    EXPECT_EQ(eventsOf("review@example.org").at(0).title, "Review (moved)");
    // The identifier has to find the event still after its title and times have changed.
    ASSERT_TRUE(store->refresh(review));
    EXPECT_EQ(review.title, "Review (moved)");

    ASSERT_TRUE(store->remove(eventsOf("standup@example.org").at(0), EventSpan::thisEvent));
    EXPECT_TRUE(eventsOf("standup@example.org").empty());
    EXPECT_EQ(eventsOf("review@example.org").size(), 1u);
    EXPECT_NE(readText(path).find(lunchBlock), std::string::npos);
    ASSERT_TRUE(store->remove(eventsOf("review@example.org").at(0), EventSpan::thisEvent));
    EXPECT_EQ(eventsOf("lunch@example.org").size(), 1u);
    ASSERT_TRUE(store->remove(eventsOf("lunch@example.org").at(0), EventSpan::thisEvent));
    // Removing the last event takes the file with it, so no calendar without events stays behind.
    EXPECT_FALSE(QFile::exists(path));
    expectUntouchedBut(before, "several-events.ics");
}

TEST_F(IcsCorpus, SplittingASeriesLeavesItsMovedOccurrenceBehind) {
    copy({"override-series.ics"});
    // Index 2 is the occurrence of the 18th, after the one of the 4th and the one moved to a
    // Tuesday.
    auto third = eventsOf("choir@example.org").at(2);
    ASSERT_EQ(third.start, at("2024-03-18", 19));
    third.start = at("2024-03-18", 20);
    third.end = at("2024-03-18", 21);
    ASSERT_TRUE(store->save(third, EventSpan::futureEvents));

    // The save put a new identifier and external id into `third`, and the identifier serves here
    // as the path of the file written for the later part.
    auto rest = readText(QString::fromStdString(*third.eventIdentifier));
    auto uid = *third.externalId;
    // The moved occurrence lies before the split, so its change belongs to the earlier part. The
    // new file must hold neither that change nor the old series' id, or the two parts would be
    // taken for one series.
    EXPECT_EQ(rest.find("RECURRENCE-ID"), std::string::npos);
    EXPECT_EQ(rest.find("choir@example.org"), std::string::npos);
    EXPECT_NE(rest.find("UID:" + uid), std::string::npos);
    EXPECT_NE(readText(folder + "/override-series.ics").find("RECURRENCE-ID"), std::string::npos);

    auto events = march();
    // Two occurrences from each part: a series not ended before the 18th would show that day and
    // the 25th twice.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].title, "Choir (Tuesday)");
    EXPECT_EQ(events[2].start, at("2024-03-18", 20));
    EXPECT_EQ(events[3].start, at("2024-03-25", 20));
    EXPECT_EQ(events[3].externalId, uid);
}

// Edits of a series with a change written for every later occurrence: changing or
// removing one occurrence changes it alone, and a split keeps each part's values.
TEST_F(IcsCorpus, EditsOfASeriesMovedFromOneOccurrenceOnReadBackAsMade) {
    copy({"moved-from-then-on.ics"});
    auto titles = [&] {
        std::vector<std::string> found;
        for (auto& event : march())
            found.push_back(wall(*event.start, "dd HH:mm").toStdString() + " " + event.title);
        return found;
    };
    // Looks an occurrence up by its place in the rule, at 09:00, and not by its start. That finds
    // the 7th as well, although it shows at 12:00.
    auto occurrenceOn = [&](int day) {
        for (auto& event : march())
            if (event.occurrenceDate ==
                at(QString("2024-03-%1").arg(day, 2, 10, QChar('0')).toStdString().c_str(), 9))
                return event;
        // An assertion that returns cannot be used in a function that gives back a value, so the
        // failure is recorded and an empty event returned.
        ADD_FAILURE() << "no occurrence on the " << day;
        return StoreEvent{};
    };
    std::vector<std::string> expected = {"04 09:00 Standup",       "05 09:00 Standup",
                                         "06 09:00 Standup",       "07 12:00 Lunch standup",
                                         "08 12:00 Lunch standup", "09 15:00 Saturday standup",
                                         "10 12:00 Lunch standup", "11 12:00 Lunch standup",
                                         "12 12:00 Lunch standup", "13 12:00 Lunch standup"};
    ASSERT_EQ(titles(), expected);

    auto seventh = occurrenceOn(7);
    seventh.title = "Early lunch standup";
    seventh.start = at("2024-03-07", 11);
    seventh.end = at("2024-03-07", 11, 30);
    ASSERT_TRUE(store->save(seventh, EventSpan::thisEvent));
    // The list begins on the 4th, so a day's index is the day less four: 7 - 4 = 3. The days after
    // it stay as they were, although the change they follow was written for the 7th.
    expected[3] = "07 11:00 Early lunch standup";
    EXPECT_EQ(titles(), expected);

    auto eleventh = occurrenceOn(11);
    eleventh.title = "Short standup";
    ASSERT_TRUE(store->save(eleventh, EventSpan::thisEvent));
    expected[7] = "11 12:00 Short standup";
    EXPECT_EQ(titles(), expected);

    ASSERT_TRUE(store->remove(occurrenceOn(8), EventSpan::thisEvent));
    // With the 8th gone, the days after it move up by one, so the 12th and the 13th are found at 7
    // and 8 from here on.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(titles(), expected);

    auto twelfth = occurrenceOn(12);
    twelfth.start = at("2024-03-12", 13);
    twelfth.end = at("2024-03-12", 13, 30);
    // From the 12th on only the time moves. The title stays "Lunch standup", which the later part
    // has to carry over from the change made on the 7th.
    ASSERT_TRUE(store->save(twelfth, EventSpan::futureEvents));
    expected[7] = "12 13:00 Lunch standup";
    expected[8] = "13 13:00 Lunch standup";
    EXPECT_EQ(titles(), expected);
}

// An edit keeps what the organiser said of the event; one written back after its
// deletion (an undo) says it again.
TEST_F(IcsCorpus, EditsKeepAnEventCalledOff) {
    copy({"cancelled-meeting.ics", "cancelled-occurrence.ics"});
    auto budget = eventsOf("budget@example.org").at(0);
    ASSERT_EQ(budget.status, EventStatus::cancelled);
    budget.title = "Budget review (called off)";
    budget.start = at("2024-03-12", 16);
    budget.end = at("2024-03-12", 17);
    ASSERT_TRUE(store->save(budget, EventSpan::thisEvent));
    // Looked for in the file's text as well as in the reading, since other programs see only the
    // file.
    EXPECT_NE(readText(folder + "/cancelled-meeting.ics").find("STATUS:CANCELLED"),
              std::string::npos);
    EXPECT_EQ(eventsOf("budget@example.org").at(0).status, EventStatus::cancelled);

    auto called = eventsOf("standup-team@example.org").at(1);
    ASSERT_EQ(called.status, EventStatus::cancelled);
    // Changes only the location of one cancelled occurrence. Its status must stay, and the one
    // after it must not become cancelled along with it.
    called.location = "Room 4";
    ASSERT_TRUE(store->save(called, EventSpan::thisEvent));
    auto standups = eventsOf("standup-team@example.org");
    ASSERT_EQ(standups.size(), 4u);
    EXPECT_EQ(standups[1].status, EventStatus::cancelled);
    EXPECT_EQ(standups[1].location, "Room 4");
    EXPECT_EQ(standups[2].status, EventStatus::confirmed);

    ASSERT_TRUE(store->remove(eventsOf("budget@example.org").at(0), EventSpan::thisEvent));
    StoreEvent back = budget;
    // With its identifiers and its place in a series cleared, the copy is saved as a new event.
    // The cancelled status is what it still carries over from the removed one.
    back.eventIdentifier.reset();
    back.externalId.reset();
    back.occurrenceDate.reset();
    ASSERT_TRUE(store->save(back, EventSpan::thisEvent));
    EXPECT_NE(readText(QString::fromStdString(*back.eventIdentifier)).find("STATUS:CANCELLED"),
              std::string::npos);
    EXPECT_EQ(back.status, EventStatus::cancelled);
}

TEST_F(IcsCorpus, LinesLibicalCannotReadAreKeptAndNoErrorIsWritten) {
    copy({"empty-properties.ics"});
    auto path = folder + "/empty-properties.ics";
    auto plumber = march().at(0);
    plumber.title = "Plumber (confirmed)";
    plumber.notes = "Bring the key";
    ASSERT_TRUE(store->save(plumber, EventSpan::thisEvent));
    auto text = readText(path);
    // libical puts an X-LIC-ERROR property in place of a line it cannot parse. Neither that nor a
    // mark under this program's own name may reach the file.
    EXPECT_EQ(text.find("X-LIC-ERROR"), std::string::npos);
    EXPECT_EQ(text.find("NORVALLE"), std::string::npos);
    // Properties without a value and one with a parameter of its own have to come through as
    // written, next to the description the edit added.
    for (auto line : {"X-WR-CALDESC:\r\n", "X-CLIENT-NOTE:\r\n", "X-KEEP-ME;X-PARAM=1:kept\r\n",
                      "DESCRIPTION:Bring the key\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The empty description gave way to the one written.
    EXPECT_EQ(text.find("DESCRIPTION:\r\n"), std::string::npos);
    EXPECT_EQ(march().at(0).title, "Plumber (confirmed)");
}

TEST_F(IcsCorpus, AFileWrittenWithLineFeedsStaysSo) {
    copy({"floating.ics"});
    auto run = march().at(0);
    run.title = "Long run";
    ASSERT_TRUE(store->save(run, EventSpan::thisEvent));
    auto text = readText(folder + "/floating.ics");
    // libical writes CRLF itself, so the file's own line ending has to be restored on saving. One
    // stray carriage return would leave it mixed.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Long run\n"), std::string::npos);
    EXPECT_NE(text.find("DTSTART:20240309T073000\n"), std::string::npos); // still floating
    EXPECT_EQ(march().at(0).start, at("2024-03-09", 7, 30));
}

TEST_F(IcsCorpus, TheEndOfARuleMovesWithItsSeries) {
    copy({"until.ics"});
    auto first = march().at(0);
    first.start = at("2024-03-04", 19);
    first.end = at("2024-03-04", 20);
    ASSERT_TRUE(store->save(first, EventSpan::futureEvents));
    // Still four occurrences: a rule whose end stayed at an earlier hour than the new start would
    // lose the one on the 25th.
    auto moved = march();
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved[3].start, at("2024-03-25", 19));

    auto third = moved[2];
    third.start = at("2024-03-18", 21);
    third.end = at("2024-03-18", 22);
    ASSERT_TRUE(store->save(third, EventSpan::futureEvents));
    // The second edit splits the series: the 4th and 11th stay at 19:00, the 18th and 25th go to
    // 21:00. Four in total shows that the first part stops before the 18th and that the second
    // still reaches its last day.
    auto split = march();
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[1].start, at("2024-03-11", 19));
    EXPECT_EQ(split[2].start, at("2024-03-18", 21));
    EXPECT_EQ(split[3].start, at("2024-03-25", 21));
}

} // namespace
} // namespace norvalle
