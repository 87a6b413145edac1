/*
 * Runs VdirCalendarStore against real folders of .ics files in a temporary directory. The tests
 * put files into a calendar folder, list a window of time, change events through save and remove,
 * and read the raw text back to see what was written and what was kept. A large part feeds the
 * store files that are huge, damaged, endless or not files at all, and checks that the others are
 * still listed and that the diagnostics name the bad one, once across repeated reads. The last
 * part covers access: which roots grant it, and how a request makes the first calendar. Most files
 * give times in UTC while the expectations are in Paris time, so 08:00Z in early March is 09:00.
 */
#include "app/services/VdirCalendarStore.hpp"

#include "app/services/IcsEvent.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/FileSizeLimit.hpp"
#include "tests/support/ParisClockChanges.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace norvalle {
namespace {

// Wraps components in a calendar. The argument has to be whole blocks that end in CRLF, since
// nothing is added between them and the closing line. An empty string gives a calendar without
// events.
std::string ics(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// One account folder, Home, holding one calendar folder, Personal, with a store over it. A test
// writes its files first and lists afterwards, and may set other roots or end the store itself.
class VdirStore : public testing::Test {
protected:
    // The device's zone the store reads in.
    DeviceZone zone{"Europe/Paris"};

    void SetUp() override {
        // The application has to exist before systemClock is first called, because the clock is
        // made once and the store's notices wait on it.
        ensureCoreApplication();
        root = dir.path() + "/Home";
        folder = root + "/Personal";
        QDir().mkpath(folder);
        store =
            std::make_shared<VdirCalendarStore>(std::vector<QString>{root}, zone, systemClock());
    }

    // Writes into the Personal folder, replacing a file of that name. The name is joined on as it
    // stands, so one that starts with ../ lands in the account folder instead.
    QString put(const std::string& name, const std::string& text) {
        auto path = folder + "/" + QString::fromStdString(name);
        writeText(path, text);
        return path;
    }

    // Midnight to midnight in Paris, so the window is an hour short of 31 days because the clocks
    // go forward on 31 March. The tests take the events by position and rely on their order by
    // start.
    std::vector<StoreEvent> march() {
        return store->events(at("2024-03-01", 0), at("2024-04-01", 0));
    }

    // Declared before the store, so the store ends first and the temporary folder is deleted after
    // it.
    QTemporaryDir dir;
    QString root;
    QString folder;
    std::shared_ptr<VdirCalendarStore> store;
};

TEST_F(VdirStore, ReadsCalendarsFromFolders) {
    // A folder whose name begins with a dot is no calendar, so two are expected, not three. Plain
    // has no displayname file and takes its title from the folder, as the account does.
    QDir().mkpath(root + "/.hidden");
    writeText(folder + "/displayname", "Personal life\n");
    writeText(folder + "/color", "#ff8800\n");
    QDir().mkpath(root + "/Plain");
    auto calendars = store->calendars();
    ASSERT_EQ(calendars.size(), 2u);
    EXPECT_EQ(calendars[0].title, "Personal life");
    EXPECT_EQ(calendars[0].color, "#ff8800");
    // Identifiers are the cleaned paths of the calendar folder and of its root. Other tests build
    // them the same way to address a calendar.
    EXPECT_EQ(calendars[0].id, QDir::cleanPath(folder).toStdString());
    EXPECT_EQ(calendars[0].sourceId, QDir::cleanPath(root).toStdString());
    EXPECT_TRUE(calendars[0].allowsModifications);
    EXPECT_EQ(calendars[1].title, "Plain");
    ASSERT_EQ(store->sources().size(), 1u);
    EXPECT_EQ(store->sources()[0].title, "Home");
}

TEST_F(VdirStore, ColourFilesAreReadAsTheirFirstLineForTheViews) {
    // The colour comes through as text, not checked or converted: the eight digits of the first
    // case stay eight. Of several lines the first counts, trimmed of blanks, and an empty file
    // reads like a missing one.
    const std::pair<const char*, const char*> cases[] = {
        {"#FF2968FF\n", "#FF2968FF"}, // as CalDAV servers send it
        {"  teal \nsecond line\n", "teal"},
        {"", ""},
    };
    // The same file is rewritten between the cases, so a colour kept from an earlier listing would
    // fail here.
    for (const auto& [text, colour] : cases) {
        writeText(folder + "/color", text);
        EXPECT_EQ(store->calendars().at(0).color, colour) << text;
    }
    QFile::remove(folder + "/color");
    EXPECT_EQ(store->calendars().at(0).color, "") << "no colour file";
}

TEST_F(VdirStore, FifosDevicesAndHugeFilesAreRefusedUnread) {
    put("good.ics", ics("BEGIN:VEVENT\r\nUID:good\r\nDTSTART:20240305T080000Z\r\n"
                        "DTEND:20240305T090000Z\r\nSUMMARY:Fine\r\nEND:VEVENT\r\n"));
    // Opening a fifo to read waits for a writer that never comes, and /dev/zero never ends. The
    // kind of file has to be known before anything is read, and for the link it is the kind of its
    // target that counts. Without that, the listing below would hang instead of failing.
    ASSERT_EQ(::mkfifo((folder + "/fifo.ics").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", folder + "/zero.ics"));
    auto huge = ics("BEGIN:VEVENT\r\nUID:huge\r\nDTSTART:20240305T080000Z\r\nSUMMARY:" +
                    std::string(2 * 1024 * 1024, 'x') + "\r\nEND:VEVENT\r\n");
    auto hugePath = put("huge.ics", huge);

    CapturedDiagnostics diagnostics;
    auto events = march();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, "Fine");
    auto said = diagnostics.text();
    for (auto name :
         {"fifo.ics skipped, it is not a regular file",
          "zero.ics skipped, it is not a regular file", "huge.ics skipped, it is larger"})
        EXPECT_NE(said.find(name), std::string::npos) << name;
    EXPECT_FALSE(store->event((folder + "/fifo.ics").toStdString()));

    // A file that was refused for reading is refused for writing as well. Save and remove both say
    // no, even though the change names an existing file in the right calendar, and the file's two
    // megabytes stay as they were.
    StoreEvent change;
    change.eventIdentifier = hugePath.toStdString();
    change.calendarId = QDir::cleanPath(folder).toStdString();
    change.start = at("2024-03-05", 9);
    change.end = at("2024-03-05", 10);
    EXPECT_FALSE(store->save(change, EventSpan::thisEvent));
    EXPECT_FALSE(store->remove(change, EventSpan::thisEvent));
    EXPECT_EQ(readText(hugePath), huge);
    // A calendar's title and colour files are small files too.
    ASSERT_EQ(::mkfifo((folder + "/displayname").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", folder + "/color"));
    // With a fifo for the title and a device for the colour, the calendar is still listed, titled
    // by its folder and without a colour.
    auto calendar = store->calendars().at(0);
    EXPECT_EQ(calendar.title, "Personal");
    EXPECT_EQ(calendar.color, "") << "no colour read from a device";
}

TEST_F(VdirStore, EndlessRulesAndManyChangesGiveAtMostTheCapPerWindow) {
    // The series starts at 09:00 in Paris and ticks every second, which would give 54,000 starts
    // by midnight. The cap keeps the first 1000, from 09:00:00 to 09:16:39.
    put("secondly.ics", ics("BEGIN:VEVENT\r\nUID:s\r\nDTSTART:20240305T080000Z\r\n"
                            "RRULE:FREQ=SECONDLY\r\nSUMMARY:Tick\r\nEND:VEVENT\r\n"));
    std::string changes;
    // Changed occurrences for 3000 days running, from 1 January 2020 to 18 March 2028, each at the
    // start it replaces. They exceed the cap without a single occurrence from the rule.
    for (int day = 0; day < 3000; ++day) {
        auto start = QDateTime(QDate(2020, 1, 1).addDays(day), QTime(12, 0), Qt::UTC)
                         .toString("yyyyMMdd'T'HHmmss'Z'")
                         .toStdString();
        changes += "BEGIN:VEVENT\r\nUID:d\r\nRECURRENCE-ID:" + start + "\r\nDTSTART:" + start +
                   "\r\nSUMMARY:Changed\r\nEND:VEVENT\r\n";
    }
    put("daily.ics", ics("BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20200101T120000Z\r\n"
                         "RRULE:FREQ=DAILY\r\nSUMMARY:Daily\r\nEND:VEVENT\r\n" +
                         changes));

    CapturedDiagnostics diagnostics;
    auto day = store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    auto ticks = std::count_if(day.begin(), day.end(), [](auto& e) { return e.title == "Tick"; });
    EXPECT_EQ(ticks, long(IcsEvent::occurrenceCap));
    EXPECT_EQ(day.front().start, at("2024-03-05", 9)); // the first ones are kept
    // The nine years hold more than 3000 days of this series. Changed occurrences and those from
    // the rule carry the same uid and share one cap, so 1000 come back in total.
    auto years = store->events(at("2020-01-01", 0), at("2029-01-01", 0));
    auto daily =
        std::count_if(years.begin(), years.end(), [](auto& e) { return e.externalId == "d"; });
    EXPECT_EQ(daily, long(IcsEvent::occurrenceCap));
    auto said = diagnostics.text();
    EXPECT_NE(said.find("secondly.ics gives more than 1000 occurrences of s"), std::string::npos);
    EXPECT_NE(said.find("daily.ics gives more than 1000 occurrences of d"), std::string::npos);
    EXPECT_EQ(diagnostics.lines().size(), 2u); // once each, also across reads
    store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    EXPECT_EQ(diagnostics.lines().size(), 2u);
}

TEST_F(VdirStore, ManyRulesOfOneFileStopAtItsBudgetOfStepsAndSayItOnce) {
    struct Case {
        std::string name;
        std::string start;
        std::string rule;
        long ticks;
        bool said;
    };
    // 40 rules reach the day within the budget, from ten minutes or ten months before:
    // they are followed from near the day. Counted from ten months before, the first
    // rule spends the budget before the day.
    const std::vector<Case> cases = {
        {"near", "20240304T225000Z", "FREQ=SECONDLY", long(IcsEvent::occurrenceCap), false},
        {"far", "20230505T080000Z", "FREQ=SECONDLY", long(IcsEvent::occurrenceCap), false},
        {"counted", "20230505T080000Z", "FREQ=SECONDLY;COUNT=1000000000", 0, true},
    };
    // Forty copies of one rule stand in a single event. The expected ticks are the cap once, not
    // forty times, so the cap holds for the event over its rules together.
    for (auto& each : cases) {
        std::string rules;
        for (int i = 0; i < 40; ++i)
            rules += "RRULE:" + each.rule + "\r\n";
        put(each.name + ".ics",
            ics("BEGIN:VEVENT\r\nUID:" + each.name + "\r\nDTSTART:" + each.start + "\r\n" + rules +
                "SUMMARY:" + each.name + "\r\nEND:VEVENT\r\n"));
    }
    put("daily.ics", ics("BEGIN:VEVENT\r\nUID:daily\r\nDTSTART:20230505T120000Z\r\n"
                         "RRULE:FREQ=DAILY\r\nSUMMARY:daily\r\nEND:VEVENT\r\n"));

    CapturedDiagnostics diagnostics;
    auto day = store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    auto count = [&](const std::string& title) {
        return std::count_if(day.begin(), day.end(), [&](auto& e) { return e.title == title; });
    };
    // The daily series has a file of its own and is listed although another file ran out of steps:
    // the budget belongs to a file, not to the listing.
    EXPECT_EQ(count("daily"), 1);
    for (auto& each : cases) {
        // The counted rule has to be followed from its first start, because COUNT numbers the
        // occurrences from there. From 5 May 2023 to the day are over 26 million seconds, and
        // 100,000 steps cover less than 28 hours of them, so no tick reaches the window.
        EXPECT_EQ(count(each.name), each.ticks) << each.name;
        auto line = each.name + ".ics stops following its repeating rules after 100000 steps";
        EXPECT_EQ(diagnostics.text().find(line) != std::string::npos, each.said) << each.name;
    }
    // The cap for the near and far ticks and the budget for the counted ones, once each
    // across reads.
    EXPECT_EQ(diagnostics.lines().size(), 3u) << diagnostics.text();
    EXPECT_EQ(day.front().start, at("2024-03-05", 0)); // the ticks from the day's start
}

TEST_F(VdirStore, AFileOfThousandsOfRulesThatAdmitNoDaySpendsItsStepsAndOthersAreListed) {
    // There is no 30 February, so none of these thousand yearly rules ever gives a day. Each costs
    // steps while it searches, and together they use up the budget of their file. The varying
    // interval makes each rule different from the others.
    std::string never;
    for (int interval = 1; interval <= 1000; ++interval)
        never += "BEGIN:VEVENT\r\nUID:never-" + std::to_string(interval) +
                 "\r\nDTSTART:20240101T120000Z\r\nRRULE:FREQ=YEARLY;INTERVAL=" +
                 std::to_string(interval) + ";BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Never\r\n" +
                 "END:VEVENT\r\n";
    put("never.ics", ics(never + "BEGIN:VEVENT\r\nUID:plain\r\nDTSTART:20240305T100000Z\r\n"
                                 "SUMMARY:Plain\r\nEND:VEVENT\r\n"));
    put("other.ics", ics("BEGIN:VEVENT\r\nUID:other\r\nDTSTART:20240101T080000Z\r\n"
                         "RRULE:FREQ=DAILY\r\nSUMMARY:Other\r\nEND:VEVENT\r\n"));

    CapturedDiagnostics diagnostics;
    auto day = store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    // Running out of steps stops the repeating rules but not the single event at the end of the
    // same file. Other, at 08:00Z, comes before Plain, at 10:00Z.
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day[0].title, "Other");
    EXPECT_EQ(day[1].title, "Plain");
    EXPECT_NE(
        diagnostics.text().find("never.ics stops following its repeating rules after 100000 steps"),
        std::string::npos)
        << diagnostics.text();
    EXPECT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
}

// Files in shapes that kept libical busy for seconds to minutes a listing.
TEST_F(VdirStore, RulesThatCannotBeFollowedInBoundedTimeAreSaidAndTheRestIsListed) {
    // The start is appended straight to DTSTART, so it carries its own colon or its VALUE
    // parameter. An empty said means that the rule is followed and no diagnostic is expected.
    struct Case {
        std::string name;
        std::string start;
        std::string rule;
        std::string said;
    };
    // A month has at most five Mondays, so a sixth position never exists and the second rule could
    // be searched for ever. The third repeats every second but starts on a date without a time, so
    // it gives each December day one occurrence rather than thousands.
    const std::vector<Case> cases = {
        {"chinese-minutes", ":20250101T000000Z",
         "RSCALE=CHINESE;FREQ=MINUTELY;BYMONTHDAY=30;BYMONTH=2",
         "its steps under a day, in another calendar (RSCALE), cannot be walked in bounded time"},
        {"sixth-monday", ":20250101T000000Z", "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6",
         "no month holds the positions its BYSETPOS asks for"},
        {"seconds-of-december", ";VALUE=DATE:20250101", "FREQ=SECONDLY;BYMONTH=12", ""},
    };
    for (auto& each : cases)
        put(each.name + ".ics",
            ics("BEGIN:VEVENT\r\nUID:" + each.name + "\r\nDTSTART" + each.start +
                "\r\nRRULE:" + each.rule + "\r\nSUMMARY:" + each.name +
                "\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:plain-" + each.name +
                "\r\nDTSTART:20251205T100000Z\r\nSUMMARY:plain\r\nEND:VEVENT\r\n"));

    CapturedDiagnostics diagnostics;
    auto day = store->events(at("2025-12-05", 0), at("2025-12-06", 0));
    store->events(at("2025-12-05", 0), at("2025-12-06", 0));
    auto count = [&](const std::string& title) {
        return std::count_if(day.begin(), day.end(), [&](auto& e) { return e.title == title; });
    };
    // Each file also holds a plain event on 5 December. Three of these and the one December series
    // make the four events expected, so a refused rule takes nothing else in its file with it.
    EXPECT_EQ(count("plain"), long(cases.size()));
    EXPECT_EQ(count("seconds-of-december"), 1);
    EXPECT_EQ(day.size(), cases.size() + 1);
    for (auto& each : cases) {
        if (each.said.empty())
            continue;
        auto line = each.name + ".ics skips the repeating rule ";
        // Finds the line of this file and cuts it out up to its line break, so that the uid and
        // the reason are looked for in the same diagnostic and not somewhere in the whole text.
        // Without a line break, find gives npos and substr runs to the end.
        auto at = diagnostics.text().find(line);
        ASSERT_NE(at, std::string::npos) << each.name << "\n" << diagnostics.text();
        auto end = diagnostics.text().find('\n', at);
        auto said = diagnostics.text().substr(at, end - at);
        EXPECT_NE(said.find(" of " + each.name + ", " + each.said), std::string::npos) << said;
    }
    // Once each, across reads.
    EXPECT_EQ(diagnostics.lines().size(), 2u) << diagnostics.text();
}

TEST_F(VdirStore, AFileOfManyRefusedRulesIsNamedOnOneLine) {
    std::string events;
    // Three events with different uids share one impossible rule. The diagnostic describes one of
    // them and counts the remaining two, so a file with thousands of such rules still costs one
    // line.
    for (int i = 0; i < 3; ++i)
        events += "BEGIN:VEVENT\r\nUID:sixth-" + std::to_string(i) +
                  "\r\nDTSTART:20250106T090000Z\r\nRRULE:FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6\r\n"
                  "SUMMARY:Sixth\r\nEND:VEVENT\r\n";
    put("sixth-mondays.ics", ics(events));
    CapturedDiagnostics diagnostics;
    store->events(at("2025-12-05", 0), at("2025-12-06", 0));
    ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
    EXPECT_NE(diagnostics.text().find("sixth-mondays.ics skips the repeating rule "),
              std::string::npos);
    EXPECT_NE(diagnostics.text().find("(and 2 more such)"), std::string::npos)
        << diagnostics.text();
}

TEST_F(VdirStore, AnOwnZoneWhoseChangesRepeatEveryMinuteIsReadAtItsFirstOffsetAndSaidOnce) {
    std::string observances;
    // Naming std::pair in the first element fixes the type of the list, and the second pair of
    // braces converts to it. The standard part comes first in the file, and its +05:30 is the
    // offset the zone is then read at.
    for (auto [kind, offset] : {std::pair{"STANDARD", "+0530"}, {"DAYLIGHT", "+0630"}})
        observances += std::string("BEGIN:") + kind +
                       "\r\nDTSTART:19700101T000000\r\nRRULE:FREQ=MINUTELY\r\n"
                       "TZOFFSETFROM:+0000\r\nTZOFFSETTO:" +
                       offset + "\r\nEND:" + kind + "\r\n";
    put("evil-zone.ics",
        ics("BEGIN:VTIMEZONE\r\nTZID:Evil/Zone\r\n" + observances +
            "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:zoned\r\n"
            "DTSTART;TZID=Evil/Zone:20240305T150000\r\nSUMMARY:Zoned\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:plain\r\nDTSTART:20240305T120000Z\r\nSUMMARY:Plain\r\n"
            "END:VEVENT\r\n"));
    put("other.ics", ics("BEGIN:VEVENT\r\nUID:other\r\nDTSTART:20240305T080000Z\r\n"
                         "SUMMARY:Other\r\nEND:VEVENT\r\n"));

    CapturedDiagnostics diagnostics;
    auto day = store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    store->events(at("2024-03-05", 0), at("2024-03-06", 0));
    // An unusable zone costs the event its clock changes, not its place in the listing. The three
    // come in order of their Paris times: Other at 09:00, Zoned at 10:30 and Plain at 13:00.
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[0].title, "Other");
    EXPECT_EQ(day[1].title, "Zoned");
    EXPECT_EQ(day[1].start, at("2024-03-05", 10, 30)); // 09:30 UTC, 10:30 in Paris
    EXPECT_EQ(day[2].title, "Plain");
    ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
    EXPECT_NE(
        diagnostics.text().find("evil-zone.ics reads its time zone Evil/Zone at the fixed "
                                "offset +05:30, its changes repeating more often than yearly"),
        std::string::npos)
        << diagnostics.text();
}

// Event files that any calendar program can leave in the folder: each made libical look
// at every second (minute, hour) up to a day that comes once a year, or never.
TEST_F(VdirStore, RulesThatRarelyOrNeverMatchListEachDayAndAreNotLeftOut) {
    struct Case {
        std::string name;
        std::string rule;
        long onTheSecond; // occurrences on 2 March
        long onTheThird;
    };
    // 2 March has 86,400 seconds, so a rule with a start in each of them stops at the cap, while
    // the hourly rule gives its full 24. The rules for 30 and 31 February give none, and nor does
    // the April rule before April.
    auto cap = long(IcsEvent::occurrenceCap);
    const std::vector<Case> cases = {
        {"second-of-march", "FREQ=SECONDLY;BYMONTH=3;BYMONTHDAY=2", cap, 0},
        {"thirtieth-of-february", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", 0, 0},
        {"thirty-first-of-february", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=31", 0, 0},
        {"hours-of-february", "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30", 0, 0},
        {"hours-of-march", "FREQ=HOURLY;BYMONTH=3;BYMONTHDAY=2", 24, 0},
        {"april", "FREQ=SECONDLY;BYMONTH=4", 0, 0},
    };
    // The series start on 1 March, a day that none of the rules admits, and the windows begin on 2
    // March. Whatever the store does with a start outside its own rule therefore does not enter
    // the counts.
    for (auto& each : cases)
        put(each.name + ".ics", ics("BEGIN:VEVENT\r\nUID:" + each.name +
                                    "\r\nDTSTART;TZID=Europe/Paris:20250301T000000\r\nRRULE:" +
                                    each.rule + "\r\nSUMMARY:" + each.name + "\r\nEND:VEVENT\r\n"));

    CapturedDiagnostics diagnostics;
    // Three separate windows are listed, so the rules also have to be found from a day after their
    // first match: 3 March lies behind the one yearly match of the rules for 2 March.
    auto second = store->events(at("2025-03-02", 0), at("2025-03-03", 0));
    auto third = store->events(at("2025-03-03", 0), at("2025-03-04", 0));
    auto april = store->events(at("2025-04-01", 0), at("2025-04-02", 0));
    auto count = [](const std::vector<StoreEvent>& events, const std::string& title) {
        return std::count_if(events.begin(), events.end(),
                             [&](auto& e) { return e.title == title; });
    };
    for (auto& each : cases) {
        EXPECT_EQ(count(second, each.name), each.onTheSecond) << each.name;
        EXPECT_EQ(count(third, each.name), each.onTheThird) << each.name;
    }
    EXPECT_EQ(count(april, "april"), cap);
    // Only the cap of the days that give a start every second is said.
    EXPECT_EQ(diagnostics.text().find("stops following"), std::string::npos) << diagnostics.text();
    EXPECT_EQ(diagnostics.lines().size(), 2u) << diagnostics.text();
}

TEST_F(VdirStore, ExpandsRecurrenceWithDatesExclusionsAndChangedOccurrences) {
    put("series.ics",
        ics("BEGIN:VEVENT\r\nUID:series-1\r\nDTSTART;TZID=Europe/Paris:20240304T190000\r\n"
            "DTEND;TZID=Europe/Paris:20240304T200000\r\nSUMMARY:Choir\r\n"
            "RRULE:FREQ=WEEKLY;UNTIL=20240401T170000Z\r\n"
            "RDATE;TZID=Europe/Paris:20240307T120000\r\n"
            "EXDATE;TZID=Europe/Paris:20240311T190000\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:series-1\r\n"
            "RECURRENCE-ID;TZID=Europe/Paris:20240318T190000\r\n"
            "DTSTART;TZID=Europe/Paris:20240319T090000\r\n"
            "DTEND;TZID=Europe/Paris:20240319T093000\r\nSUMMARY:Choir (moved)\r\n"
            "END:VEVENT\r\n"));
    auto spring = [&] { return store->events(at("2024-03-01", 0), at("2024-04-15", 0)); };
    // The rule gives Mondays at 19:00: 4, 11, 18 and 25 March and 1 April. UNTIL is 17:00Z on 1
    // April, exactly 19:00 in Paris summer time, so that last one still counts. The 11th is
    // excluded, the 18th is moved to the 19th and the 7th is added, which leaves five.
    auto events = spring();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].start, at("2024-03-04", 19));
    EXPECT_EQ(events[1].start, at("2024-03-07", 12));
    // An added date names just a start. The occurrence takes the length of the series, here one
    // hour.
    EXPECT_EQ(events[1].end, at("2024-03-07", 13));
    EXPECT_EQ(events[2].start, at("2024-03-19", 9));
    EXPECT_EQ(events[2].title, "Choir (moved)");
    // A moved occurrence keeps the start it had in the series as its occurrenceDate. This is what
    // ties it to its place there, since its own start no longer does.
    EXPECT_EQ(events[2].occurrenceDate, at("2024-03-18", 19));
    EXPECT_EQ(events[3].start, at("2024-03-25", 19));
    EXPECT_EQ(events[4].start, at("2024-04-01", 19)); // after the clock change, still 19:00
    // The moved and the added occurrence share identifier and uid with the rest, and count as
    // repeating too. The identifier alone therefore does not tell occurrences apart.
    for (auto& event : events) {
        EXPECT_EQ(event.eventIdentifier, events[0].eventIdentifier);
        EXPECT_EQ(event.externalId, "series-1");
        EXPECT_TRUE(event.hasRecurrenceRules);
    }
    auto again = spring(); // identifiers are stable across reads
    ASSERT_EQ(again.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(again[i].eventIdentifier, events[i].eventIdentifier);
        EXPECT_EQ(again[i].occurrenceDate, events[i].occurrenceDate);
    }

    // Refreshing has to come back to the same occurrence, so it needs more than the identifier,
    // which all five share. Looking up by identifier alone gives the first occurrence of the
    // series.
    auto moved = events[2];
    ASSERT_TRUE(store->refresh(moved));
    EXPECT_EQ(moved.title, "Choir (moved)");
    EXPECT_EQ(store->event(*events[0].eventIdentifier)->start, at("2024-03-04", 19));
}

// A changed occurrence whose file does not hold its series (as a server keeps the one
// occurrence a user was invited to) is an event of its own, at its own start and length,
// edited and removed alone; once the series arrives, in another file or the same, the
// two read as one series, wherever the changed occurrence was moved.
TEST_F(VdirStore, AChangedOccurrenceWithoutItsSeriesIsListedAndJoinsItOnceItArrives) {
    // Taken from its slot on 11 March at 10:00 to 20 March at 14:00 and lengthened to an hour and
    // a half. Both differ from the series, so a start or an end taken from the wrong place shows.
    const std::string moved = "BEGIN:VEVENT\r\nUID:review\r\n"
                              "RECURRENCE-ID;TZID=Europe/Paris:20240311T100000\r\n"
                              "DTSTART;TZID=Europe/Paris:20240320T140000\r\n"
                              "DTEND;TZID=Europe/Paris:20240320T153000\r\n"
                              "SUMMARY:Review (moved)\r\nEND:VEVENT\r\n";
    const std::string series = "BEGIN:VEVENT\r\nUID:review\r\n"
                               "DTSTART;TZID=Europe/Paris:20240304T100000\r\n"
                               "DTEND;TZID=Europe/Paris:20240304T110000\r\n"
                               "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Review\r\nEND:VEVENT\r\n";
    using Listed = std::vector<std::pair<Instant, std::string>>;
    auto listed = [&](Instant from, Instant to) {
        Listed found;
        for (auto& event : store->events(from, to))
            found.emplace_back(*event.start, event.title);
        return found;
    };
    auto path = put("review-moved.ics", ics(moved));
    auto alone = march();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].start, at("2024-03-20", 14));
    EXPECT_EQ(alone[0].end, at("2024-03-20", 15, 30));
    // The original slot is known from the RECURRENCE-ID even without the series. The event does
    // not count as repeating, and isApartFromSeries marks that its series is not there.
    EXPECT_EQ(alone[0].occurrenceDate, at("2024-03-11", 10));
    EXPECT_FALSE(alone[0].hasRecurrenceRules);
    EXPECT_TRUE(alone[0].isApartFromSeries);
    EXPECT_EQ(store->event(*alone[0].eventIdentifier)->start, at("2024-03-20", 14));

    // An edit changes the occurrence where it stands, still an occurrence of its series.
    auto edited = alone[0];
    edited.title = "Review, room 2";
    edited.start = at("2024-03-20", 15);
    edited.end = at("2024-03-20", 16);
    ASSERT_TRUE(store->save(edited, EventSpan::thisEvent));
    auto text = readText(path);
    // The edit moves DTSTART by an hour but must leave RECURRENCE-ID at 11 March. If that followed
    // the new start, the occurrence would no longer replace the right one when the series arrives.
    // No rule may be written either.
    EXPECT_NE(text.find("RECURRENCE-ID;TZID=Europe/Paris:20240311T100000"), std::string::npos);
    EXPECT_NE(text.find("DTSTART;TZID=Europe/Paris:20240320T150000"), std::string::npos);
    EXPECT_EQ(text.find("RRULE"), std::string::npos);
    EXPECT_EQ(listed(at("2024-03-01", 0), at("2024-04-01", 0)),
              (Listed{{at("2024-03-20", 15), "Review, room 2"}}));

    // COUNT=4 from 4 March gives the 4th, 11th, 18th and 25th. The changed occurrence takes the
    // place of the 11th and stands on the 20th, so there are still four events, not five.
    const Listed joined = {{at("2024-03-04", 10), "Review"},
                           {at("2024-03-18", 10), "Review"},
                           {at("2024-03-20", 15), "Review, room 2"},
                           {at("2024-03-25", 10), "Review"}};
    auto seriesPath = put("review.ics", ics(series));
    EXPECT_EQ(listed(at("2024-03-01", 0), at("2024-04-01", 0)), joined);
    // The week the occurrence was moved from holds none of it.
    EXPECT_EQ(listed(at("2024-03-11", 0), at("2024-03-18", 0)), Listed{});

    // Now both stand in one file: the text is cut before its closing line and the series is added
    // behind the changed occurrence. The reader cannot count on meeting the series first.
    ASSERT_TRUE(QFile::remove(seriesPath));
    writeText(path, readText(path).substr(0, readText(path).find("END:VCALENDAR")) + series +
                        "END:VCALENDAR\r\n");
    EXPECT_EQ(listed(at("2024-03-01", 0), at("2024-04-01", 0)), joined);
    EXPECT_EQ(listed(at("2024-03-11", 0), at("2024-03-18", 0)), Listed{});
    for (auto& event : march())
        EXPECT_FALSE(event.isApartFromSeries);
}

// Two occurrences of one series, invited to one by one, stand in one file: each is
// removed alone, the last with its file.
TEST_F(VdirStore, ChangedOccurrencesWithoutTheirSeriesAreRemovedOneAtATime) {
    auto occurrence = [](const char* originalStart, const char* start) {
        return std::string("BEGIN:VEVENT\r\nUID:course\r\nRECURRENCE-ID:") + originalStart +
               "\r\nDTSTART:" + start + "\r\nDURATION:PT1H\r\nSUMMARY:Course\r\nEND:VEVENT\r\n";
    };
    // The first occurrence stands at its original time and the second was moved by a day. 09:00Z
    // is 10:00 in Paris, and the duration of an hour gives the end.
    auto path = put("course.ics", ics(occurrence("20240305T090000Z", "20240305T090000Z") +
                                      occurrence("20240312T090000Z", "20240313T090000Z")));
    auto events = march();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].start, at("2024-03-13", 10));
    EXPECT_EQ(events[1].end, at("2024-03-13", 11));
    // An occurrence apart from its series has no later ones of its own. Asking for the future ones
    // too removes this one and must leave the other, although both share a uid and a file.
    ASSERT_TRUE(store->remove(events[0], EventSpan::futureEvents));
    auto left = march();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].start, at("2024-03-13", 10));
    EXPECT_NE(readText(path).find("RECURRENCE-ID:20240312T090000Z"), std::string::npos);
    ASSERT_TRUE(store->remove(left[0], EventSpan::thisEvent));
    // Taking out the last event deletes the file instead of leaving a calendar without events.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(VdirStore, FloatingAndDateOnlyTimesReadInTheLocalZone) {
    put("floating.ics", ics("BEGIN:VEVENT\r\nUID:f\r\nDTSTART:20240305T080000\r\n"
                            "DURATION:PT45M\r\nSUMMARY:Run\r\nEND:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:f-other\r\nDTSTART:20240305T090000\r\n"
                            "SUMMARY:The file's other event\r\nEND:VEVENT\r\n"));
    put("days.ics", ics("BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:20240308\r\n"
                        "DTEND;VALUE=DATE:20240310\r\nSUMMARY:Weekend\r\nEND:VEVENT\r\n"));
    // Times without a zone or a Z are wall times of the device's zone, so 08:00 stays 08:00 in
    // Paris. Two events in one file do not make either of them a repeating one.
    auto events = march();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].start, at("2024-03-05", 8));
    EXPECT_EQ(events[0].end, at("2024-03-05", 8, 45));
    EXPECT_FALSE(events[0].hasRecurrenceRules);
    EXPECT_EQ(events[1].start, at("2024-03-05", 9));
    EXPECT_EQ(events[1].title, "The file's other event");
    EXPECT_TRUE(events[2].isAllDay);
    EXPECT_EQ(events[2].start, at("2024-03-08", 0));
    // DTEND of a whole-day event is the day after its last, so the 10th is not part of it. The
    // store gives the last second of the 9th as the end.
    EXPECT_EQ(events[2].end, at("2024-03-10", 0) - std::chrono::seconds{1});
}

TEST_F(VdirStore, ZonesNamedInAnotherCaseOrByWindowsReadAsThatZoneAndOneNoneKnowsIsSaidOnce) {
    put("new-york.ics", ics("BEGIN:VEVENT\r\nUID:ny\r\n"
                            "DTSTART;TZID=AMERICA/NEW_YORK:20240305T100000\r\n"
                            "SUMMARY:New York\r\nEND:VEVENT\r\n"));
    put("invitation.ics", ics("BEGIN:VEVENT\r\nUID:in\r\n"
                              "DTSTART;TZID=Eastern Standard Time:20240305T090000\r\n"
                              "DTEND;TZID=Eastern Standard Time:20240305T093000\r\n"
                              "SUMMARY:Invitation\r\nEND:VEVENT\r\n"));
    put("nowhere.ics", ics("BEGIN:VEVENT\r\nUID:n\r\n"
                           "DTSTART;TZID=America/Nowhere:20240305T100000\r\n"
                           "DTEND;TZID=America/Nowhere:20240305T110000\r\n"
                           "SUMMARY:Nowhere\r\nEND:VEVENT\r\n"));
    CapturedDiagnostics diagnostics;
    // New York is still on winter time on 5 March, six hours behind Paris: 10:00 reads as 16:00.
    // The invitation names the same zone in the Windows manner, and its 09:00 reads as 15:00. The
    // unknown zone leaves 10:00 as a Paris wall time, which puts that event first.
    auto events = march();
    march();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].title, "Nowhere");
    EXPECT_EQ(events[0].start, at("2024-03-05", 10));
    EXPECT_EQ(events[1].title, "Invitation");
    EXPECT_EQ(events[1].start, at("2024-03-05", 15));
    EXPECT_EQ(events[1].end, at("2024-03-05", 15, 30));
    EXPECT_EQ(events[2].title, "New York");
    EXPECT_EQ(events[2].start, at("2024-03-05", 16));
    // Two listings, and a start and an end that both name the unknown zone, give one line in
    // total.
    ASSERT_EQ(diagnostics.lines().size(), 1u) << diagnostics.text();
    EXPECT_NE(diagnostics.text().find("nowhere.ics reads the times of the time zone "
                                      "America/Nowhere, which neither the system nor the file "
                                      "defines, as floating"),
              std::string::npos)
        << diagnostics.text();
}

TEST_F(VdirStore, WallTimesAtAClockChangeReadAsTheMomentTheyStandFor) {
    const struct {
        const char* form;
        const char* dtstart; // before the wall time's text
    } forms[] = {{"in the file's zone", "DTSTART;TZID=Europe/Paris:"},
                 {"floating, in the local zone", "DTSTART:"}};
    for (const auto& change : parisClockChanges::cases) {
        // Builds the file's form of the wall time: the dashes go from the date and the colon, at
        // index 2, from the time. A day 2024-03-31 at 02:30 would become 20240331T023000.
        std::string stamp = change.day;
        std::erase(stamp, '-');
        stamp += "T" + formatTimeOfDay(change.minutes).erase(2, 1) + "00";
        for (const auto& form : forms) {
            const std::string uid = std::string(change.day) + "-" + form.form;
            put(uid + ".ics", ics("BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + form.dtstart + stamp +
                                  "\r\nSUMMARY:" + uid + "\r\nEND:VEVENT\r\n"));
            // Files of earlier rounds stay in the folder and can fall into the same twelve hours,
            // so the event is picked by its title. If it is not listed, the start stays empty and
            // the comparison fails.
            std::optional<Instant> start;
            for (const StoreEvent& event : store->events(change.moment - std::chrono::hours{6},
                                                         change.moment + std::chrono::hours{6}))
                if (event.title == uid)
                    start = event.start;
            // Files are held to fileMoment, which the table keeps apart from the moment expected
            // of the calendar adapter when it writes the same wall time.
            EXPECT_EQ(start, change.fileMoment) << change.label << ", " << form.form;
        }
    }
}

TEST_F(VdirStore, MalformedFilesAreSkippedAndNeverWritten) {
    // The damage goes from the outside in: no calendar, no event, no uid, an unreadable start, a
    // file cut off in the middle, and raw bytes. The last one needs its length, since its first
    // byte is zero and the text would otherwise end there.
    const std::vector<std::string> broken = {
        "not a calendar at all",
        ics(""),
        ics("BEGIN:VEVENT\r\nSUMMARY:No UID\r\nDTSTART:20240305T080000Z\r\nEND:VEVENT\r\n"),
        ics("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:garbage\r\nSUMMARY:Bad start\r\nEND:VEVENT\r\n"),
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:cut\r\nDTSTART:2024",
        std::string("\0\xff\xfe", 3),
    };
    std::vector<QString> paths;
    for (std::size_t i = 0; i < broken.size(); ++i)
        paths.push_back(put("broken-" + std::to_string(i) + ".ics", broken[i]));
    put("good.ics", ics("BEGIN:VEVENT\r\nUID:good\r\nDTSTART:20240305T080000Z\r\n"
                        "DTEND:20240305T090000Z\r\nSUMMARY:Fine\r\nEND:VEVENT\r\n"));

    CapturedDiagnostics diagnostics;
    auto events = march();
    auto said = diagnostics.text();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, "Fine");
    EXPECT_NE(said.find("VdirCalendarStore: "), std::string::npos);
    EXPECT_NE(said.find("broken-0.ics skipped"), std::string::npos);

    StoreEvent change;
    // This is the file with the unreadable start. A change is refused because the store cannot
    // read what it would have to keep, and the comparison at the end covers the other files as
    // well.
    change.eventIdentifier = paths[3].toStdString();
    change.calendarId = QDir::cleanPath(folder).toStdString();
    change.start = at("2024-03-05", 8);
    change.end = at("2024-03-05", 9);
    EXPECT_FALSE(store->save(change, EventSpan::thisEvent));
    EXPECT_FALSE(store->remove(change, EventSpan::thisEvent));
    for (std::size_t i = 0; i < broken.size(); ++i)
        EXPECT_EQ(readText(paths[i]), broken[i]);
}

TEST_F(VdirStore, WritesKeepUnknownPropertiesAndStampTheChange) {
    auto path = put("kept.ics", ics("BEGIN:VEVENT\r\nUID:kept\r\nDTSTART:20240305T080000Z\r\n"
                                    "DTEND:20240305T090000Z\r\nSUMMARY:Old\r\n"
                                    "LAST-MODIFIED:20200101T000000Z\r\n"
                                    "X-OTHER-APP-FLAG:keep me\r\nEND:VEVENT\r\n"));
    // The event is edited as it was listed, so it carries the identifier of its file. Title, start
    // and end change, and everything the store does not know has to come through from the file's
    // text.
    auto event = march().at(0);
    event.title = "New";
    event.start = at("2024-03-06", 10);
    event.end = at("2024-03-06", 11);
    ASSERT_TRUE(store->save(event, EventSpan::thisEvent));
    auto text = readText(path);
    EXPECT_NE(text.find("X-OTHER-APP-FLAG:keep me"), std::string::npos);
    EXPECT_EQ(text.find("20200101T000000Z"), std::string::npos);
    auto read = march().at(0);
    EXPECT_EQ(read.title, "New");
    EXPECT_EQ(read.start, at("2024-03-06", 10));
    // The number is a second in November 2023, after the file's stamp of 2020 and before any real
    // run. The stamp must therefore be a new one and not the old one read again.
    EXPECT_GT(read.lastModified, instantFromSeconds(1700000000));
    // Moving an event to another day rewrites it in place, so its identifier holds.
    EXPECT_EQ(read.eventIdentifier, event.eventIdentifier);
}

// A disk that refuses the bytes half way, as a full one does, past every buffer: the
// change is refused and said, and the file keeps every byte.
TEST_F(VdirStore, AWriteTheDiskRefusesIsRefusedAndTheFileKeptAsItWas) {
    const auto before = ics("BEGIN:VEVENT\r\nUID:kept\r\nDTSTART:20240305T080000Z\r\n"
                            "DTEND:20240305T090000Z\r\nSUMMARY:Old\r\nEND:VEVENT\r\n");
    auto path = put("kept.ics", before);
    auto event = march().at(0);
    event.title = "New";
    // The notes alone are four times the limit of 1024 set below, while the text already on disk
    // fits within it.
    event.notes = std::string(4096, 'n');
    // The copy without an identifier is a new event, so both ways of writing are tried: replacing
    // a file and making one.
    auto added = event;
    added.eventIdentifier.reset();
    CapturedDiagnostics diagnostics;
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(store->save(event, EventSpan::thisEvent));
        EXPECT_FALSE(store->save(added, EventSpan::thisEvent));
    }
    EXPECT_EQ(readText(path), before);
    // Hidden files are listed too, so a half-written temporary file would show up here as well as
    // a file for the new event.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ics"});
    ASSERT_FALSE(diagnostics.lines().empty());
    EXPECT_EQ(diagnostics.lines()[0],
              "VdirCalendarStore: " + path.toStdString() + " not written, File too large");
}

// Saves and the writes of a pass handed to the worker are made even when the store ends
// at once, as at a quit; a listing still waiting is not.
TEST_F(VdirStore, WritesQueuedOnTheWorkerAreMadeBeforeTheStoreEnds) {
    auto path = put("kept.ics", ics("BEGIN:VEVENT\r\nUID:kept\r\nDTSTART:20240305T080000Z\r\n"
                                    "DTEND:20240305T090000Z\r\nSUMMARY:Old\r\nEND:VEVENT\r\n"));
    auto gone = put("gone.ics", ics("BEGIN:VEVENT\r\nUID:gone\r\nDTSTART:20240306T080000Z\r\n"
                                    "DTEND:20240306T090000Z\r\nSUMMARY:Gone\r\nEND:VEVENT\r\n"));
    auto listed = march();
    ASSERT_EQ(listed.size(), 2u);
    // Picks the two events by title, so the test does not depend on the order of the listing.
    auto edited = listed[0].title == "Old" ? listed[0] : listed[1];
    auto removed = listed[0].title == "Old" ? listed[1] : listed[0];
    edited.title = "Saved before the end";
    CapturedDiagnostics diagnostics;
    // The listing is asked for first and the two writes queue behind it. Dropping what still waits
    // at the end must pass over the listing and not take the writes with it.
    store->listEvents(at("2024-03-01", 0), at("2024-04-01", 0), [](auto) {});
    store->requestSave(edited, EventSpan::thisEvent, [](auto) {});
    // The event is captured by value because the work runs later, on the worker.
    store->requestWrites(
        [removed](StoreWriting& writing) { writing.remove(removed, EventSpan::thisEvent); }, [] {});
    // Nobody else holds the store, so this destroys it. The files are read straight afterwards,
    // which means that the writes have to be complete by the time the destructor returns.
    store.reset();
    EXPECT_NE(readText(path).find("SUMMARY:Saved before the end"), std::string::npos);
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_TRUE(diagnostics.lines().empty()) << diagnostics.text();
}

TEST_F(VdirStore, AUidHoldingABareCarriageReturnIsKeptAsReadThroughAnEdit) {
    // A lone carriage return inside a line is no line end here. Code that splits there would read
    // the uid as odd and no longer find the event it is asked to change.
    const std::string uid = "odd\rone";
    const std::string odd = "BEGIN:VEVENT\r\nUID:" + uid +
                            "\r\nDTSTART:20240305T080000Z\r\nDTEND:20240305T090000Z\r\n"
                            "SUMMARY:Old\r\nEND:VEVENT\r\n";
    const std::string other = "BEGIN:VEVENT\r\nUID:other\r\nDTSTART:20240306T080000Z\r\n"
                              "SUMMARY:Other\r\nEND:VEVENT\r\n";
    // An event alone in its file and one that shares it are both tried. In the shared file the
    // other event has to come out byte for byte as it went in.
    for (auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"alone.ics", ics(odd)}, {"shared.ics", ics(odd + other)}}) {
        auto path = put(name, text);
        auto events = march();
        auto found = std::find_if(events.begin(), events.end(),
                                  [&](auto& e) { return e.externalId == uid; });
        ASSERT_NE(found, events.end()) << name;
        auto event = *found;
        event.title = "New";
        ASSERT_TRUE(store->save(event, EventSpan::thisEvent)) << name;
        auto written = readText(path);
        EXPECT_NE(written.find("UID:" + uid + "\r\n"), std::string::npos) << name;
        EXPECT_EQ(written.find("Old"), std::string::npos) << name;
        // save takes the event by reference and may give it a new identity, as a split series
        // shows, so the uid of the passed event is checked as well as the one read back.
        EXPECT_EQ(event.externalId, uid) << name;
        auto again = store->event(*event.eventIdentifier);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(again->title, "New") << name;
        EXPECT_EQ(again->externalId, uid) << name;
        if (name == "shared.ics") {
            EXPECT_NE(written.find(other), std::string::npos);
        }
        // Both files hold the same uid. The first has to go before the next round, or the search
        // would find two.
        QFile::remove(path);
    }
}

// A damaged time zone that libical reads otherwise than the file's pieces are split: its
// first nested event begins on a line holding a carriage return, so the pieces take its
// second nested event for the file's own "twice", while libical reads the "twice" after
// the time zone. Writing the file without the pieces' "twice" would leave that one, with
// its four occurrences, in place: no change of "twice" is made, and the file stays.
TEST_F(VdirStore, AChangeThatCannotTakeOutEveryComponentOfItsUidIsNotMade) {
    const std::string damaged =
        ics("BEGIN:VEVENT\r\nUID:kept\r\nDTSTART:20240304T080000Z\r\nSUMMARY:Kept\r\n"
            "END:VEVENT\r\n"
            "BEGIN:VTIMEZONE\r\nTZID:Damaged\r\n"
            "BEGIN\r:VEVENT\r\nUID:twice\r\nDTSTART:20240305T080000Z\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:twice\r\nDTSTART:20240305T080000Z\r\nEND:VEVENT\r\n"
            "END:VTIMEZONE\r\n"
            "BEGIN:VEVENT\r\nUID:twice\r\nDTSTART:20240306T080000Z\r\n"
            "DTEND:20240306T090000Z\r\nRRULE:FREQ=DAILY;COUNT=4\r\nSUMMARY:Twice\r\n"
            "END:VEVENT\r\n");
    // Four occurrences of Twice are expected, 6 to 9 March, which are those of the event after the
    // time zone. They show which component libical reads as the file's own.
    auto path = put("damaged.ics", damaged);
    auto titled = [](const std::vector<StoreEvent>& events, const char* title) {
        return std::count_if(events.begin(), events.end(),
                             [&](const StoreEvent& event) { return event.title == title; });
    };
    auto before = march();
    ASSERT_EQ(titled(before, "Twice"), 4);
    ASSERT_EQ(titled(before, "Kept"), 1);
    auto first = *std::find_if(before.begin(), before.end(),
                               [](const StoreEvent& event) { return event.title == "Twice"; });
    // Offered as it is read: the one that cannot be changed says so, the other can be.
    for (const StoreEvent& event : before)
        EXPECT_EQ(event.isUnchangeable, event.title == "Twice") << event.title;
    EXPECT_TRUE(store->event(*first.eventIdentifier)->isUnchangeable);
    auto moved = first;
    moved.title = "Twice moved";
    struct Case {
        const char* name;
        std::function<bool()> change;
    };
    // The changes run one after another on the same file. This works because each one must be
    // refused and leave the text as it was, which the loop checks before the next begins.
    for (const Case& c : std::vector<Case>{
             {"removing the whole event",
              [&] { return store->remove(first, EventSpan::futureEvents); }},
             {"removing one occurrence",
              [&] { return store->remove(first, EventSpan::thisEvent); }},
             {"editing the whole event",
              [&] { return store->save(moved, EventSpan::futureEvents); }},
         }) {
        CapturedDiagnostics diagnostics;
        EXPECT_FALSE(c.change()) << c.name;
        EXPECT_EQ(readText(path), damaged) << c.name;
        EXPECT_NE(diagnostics.text().find("damaged.ics not written"), std::string::npos)
            << c.name << ": " << diagnostics.text();
        auto after = march();
        EXPECT_EQ(titled(after, "Twice"), 4) << c.name;
        EXPECT_EQ(titled(after, "Kept"), 1) << c.name;
    }
}

TEST_F(VdirStore, FutureOccurrencesEndTheCountedSeriesAndStartANewOne) {
    auto path = put("count.ics", ics("BEGIN:VEVENT\r\nUID:count\r\n"
                                     "DTSTART;TZID=Europe/Paris:20240304T180000\r\n"
                                     "DTEND;TZID=Europe/Paris:20240304T190000\r\nSUMMARY:Yoga\r\n"
                                     "RRULE:FREQ=WEEKLY;COUNT=4\r\nX-KEEP:yes\r\nEND:VEVENT\r\n"));
    auto events = march();
    ASSERT_EQ(events.size(), 4u);
    // The third of four occurrences, on 18 March, is moved an hour later together with those after
    // it. The old series keeps two and the new one gets the other two, so the sum of both counts
    // stays four.
    auto third = events[2];
    third.start = *third.start + std::chrono::hours{1};
    third.end = *third.end + std::chrono::hours{1};
    ASSERT_TRUE(store->save(third, EventSpan::futureEvents));
    EXPECT_NE(readText(path).find("COUNT=2"), std::string::npos);
    // The new part is a series of its own with its own uid and file, and save writes both back
    // into the event it was given. Properties such as X-KEEP are copied over to it.
    EXPECT_NE(third.externalId, "count");
    auto restText = readText(QString::fromStdString(*third.eventIdentifier));
    EXPECT_NE(restText.find("COUNT=2"), std::string::npos);
    EXPECT_NE(restText.find("X-KEEP:yes"), std::string::npos);

    auto after = march();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[1].start, at("2024-03-11", 18));
    EXPECT_EQ(after[2].start, at("2024-03-18", 19));
    EXPECT_EQ(after[3].start, at("2024-03-25", 19));

    // Removing the future from the second occurrence of the first part leaves one.
    ASSERT_TRUE(store->remove(after[1], EventSpan::futureEvents));
    EXPECT_NE(readText(path).find("COUNT=1"), std::string::npos);
    EXPECT_EQ(march().size(), 3u);
    // Removing the only occurrence left deletes the file.
    ASSERT_TRUE(store->remove(march().at(0), EventSpan::thisEvent));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(VdirStore, ThisOccurrenceWritesAnOverrideAndRemovalAnExclusion) {
    auto path = put("weekly.ics", ics("BEGIN:VEVENT\r\nUID:weekly\r\n"
                                      "DTSTART;TZID=Europe/Paris:20240304T180000\r\n"
                                      "DTEND;TZID=Europe/Paris:20240304T190000\r\nSUMMARY:Yoga\r\n"
                                      "RRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\n"));
    auto events = march();
    ASSERT_EQ(events.size(), 4u);
    // Changing one occurrence leaves the rule alone: the file gains a second component for 11
    // March, and the removal of the 18th becomes an excluded date on the series.
    auto second = events[1];
    second.title = "Yoga outside";
    ASSERT_TRUE(store->save(second, EventSpan::thisEvent));
    EXPECT_NE(readText(path).find("RECURRENCE-ID;TZID=Europe/Paris:20240311T180000"),
              std::string::npos);
    ASSERT_TRUE(store->remove(events[2], EventSpan::thisEvent));
    EXPECT_NE(readText(path).find("EXDATE;TZID=Europe/Paris:20240318T180000"), std::string::npos);
    auto after = march();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].title, "Yoga outside");
    EXPECT_EQ(after[2].start, at("2024-03-25", 18));

    // The event handed in is the changed one of 11 March. The series has to end before the
    // original 18:00, which is 17:00Z, so UNTIL is one second earlier, 16:59:59Z. The changed
    // occurrence goes too, and just 4 March is left.
    ASSERT_TRUE(store->remove(after[1], EventSpan::futureEvents));
    EXPECT_NE(readText(path).find("UNTIL=20240311T165959Z"), std::string::npos);
    EXPECT_EQ(march().size(), 1u);
}

TEST_F(VdirStore, FileNamesComeFromASafeUidAndIdentifiersStayInsideTheCalendars) {
    // An event without an identifier is new: save chooses the uid, names the file after it and
    // writes the path back as the identifier.
    StoreEvent event;
    event.calendarId = QDir::cleanPath(folder).toStdString();
    event.title = "New";
    event.start = at("2024-03-05", 8);
    event.end = at("2024-03-05", 9);
    ASSERT_TRUE(store->save(event, EventSpan::thisEvent));
    auto path = QString::fromStdString(*event.eventIdentifier);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir::cleanPath(folder));
    EXPECT_EQ(QFileInfo(path).fileName().toStdString(), *event.externalId + ".ics");

    // The file stands in the account folder, not in a calendar folder, and holds a readable event.
    // The full paths below do lead to it, so they are refused for where the file is and not
    // because it is missing.
    put("../outside.ics",
        ics("BEGIN:VEVENT\r\nUID:o\r\nDTSTART:20240305T080000Z\r\nEND:VEVENT\r\n"));
    for (auto identifier :
         {root + "/outside.ics", folder + "/../outside.ics", QString("outside.ics"),
          dir.path() + "/Home/Personal/../../Home/outside.ics"})
        EXPECT_FALSE(store->event(identifier.toStdString())) << identifier.toStdString();
}

TEST_F(VdirStore, AFileThatCannotBeReadIsAnErrorForLookupsOnly) {
    put("good.ics", ics("BEGIN:VEVENT\r\nUID:good\r\nDTSTART:20240305T080000Z\r\n"
                        "DTEND:20240305T090000Z\r\nSUMMARY:Fine\r\nEND:VEVENT\r\n"));
    QFile::link(dir.path() + "/nowhere", folder + "/dangling.ics");
    // A regular file that opens but fails to read, also for an administrator.
    QFile::link("/proc/self/mem", folder + "/unreadable.ics");
    CapturedDiagnostics diagnostics;
    // A listing gives what it can and says what it had to leave out.
    EXPECT_EQ(march().size(), 1u);
    EXPECT_NE(diagnostics.text().find("dangling.ics cannot be read"), std::string::npos);
    EXPECT_NE(diagnostics.text().find("unreadable.ics cannot be read"), std::string::npos);
    // The lookup throws even though good.ics is readable and holds the uid: the files that cannot
    // be read could hold it too, so the answer would not be complete. A file that is simply not
    // there is a plain no, without an error.
    EXPECT_THROW(store->eventsWithExternalId("good"), CalendarStoreError);
    EXPECT_THROW(store->event((folder + "/dangling.ics").toStdString()), CalendarStoreError);
    EXPECT_THROW(store->event((folder + "/unreadable.ics").toStdString()), CalendarStoreError);
    EXPECT_FALSE(store->event((folder + "/absent.ics").toStdString()));
}

TEST_F(VdirStore, AnAccountFolderThatCannotBeListedIsAnErrorForLookups) {
    put("good.ics", ics("BEGIN:VEVENT\r\nUID:good\r\nDTSTART:20240305T080000Z\r\n"
                        "DTEND:20240305T090000Z\r\nSUMMARY:Fine\r\nEND:VEVENT\r\n"));
    const std::string good = (folder + "/good.ics").toStdString();
    ASSERT_TRUE(store->event(good));
    // The folder is moved away and a plain file put in its place, so the path exists but cannot be
    // listed. The store must not take that for a deleted event, as it does once nothing is there
    // at all.
    ASSERT_TRUE(QDir().rename(root, root + ".moved"));
    writeText(root, "not a folder\n");
    CapturedDiagnostics diagnostics;
    EXPECT_THROW(store->event(good), CalendarStoreError);
    EXPECT_THROW(store->eventsWithExternalId("good"), CalendarStoreError);
    QFile::remove(root);
    EXPECT_FALSE(store->event(good)) << "an account folder that is gone holds nothing";
}

// Access is read over every root: one that holds a calendar is enough; else one that
// is there but does not list (here a file in place of the folder) refuses; roots that are
// missing or hold no calendar, as khal and vdirsyncer leave them before their first sync,
// are not asked yet. A store starting over the roots reads the same on its worker, and
// its calendars' listing gives it.
TEST_F(VdirStore, AccessIsReadOverEveryRoot) {
    // Four kinds of root beside the fixture's own: not there, a plain file, an empty folder, and a
    // folder with contents but no calendar. The hidden folder in the last one must not count as a
    // calendar.
    const QString missing = dir.path() + "/Missing", file = dir.path() + "/File",
                  empty = dir.path() + "/Empty", noCalendar = dir.path() + "/NoCalendar";
    writeText(file, "not a folder\n");
    QDir().mkpath(empty);
    QDir().mkpath(noCalendar + "/.hidden");
    writeText(noCalendar + "/notes.txt", "not a calendar\n");
    struct Case {
        const char* reason;
        std::vector<QString> roots;
        CalendarAuthorization authorization;
    };
    const Case cases[] = {
        {"no roots", {}, CalendarAuthorization::notDetermined},
        {"none there", {missing}, CalendarAuthorization::notDetermined},
        {"an empty one", {empty}, CalendarAuthorization::notDetermined},
        {"files and hidden folders only", {noCalendar}, CalendarAuthorization::notDetermined},
        {"one with a calendar", {root}, CalendarAuthorization::fullAccess},
        {"a missing one, then one with a calendar",
         {missing, root},
         CalendarAuthorization::fullAccess},
        {"an empty one, then one with a calendar",
         {empty, root},
         CalendarAuthorization::fullAccess},
        {"one that does not list, then one with a calendar",
         {file, root},
         CalendarAuthorization::fullAccess},
        {"none that lists", {missing, file}, CalendarAuthorization::denied},
        {"an empty one and one that does not list", {empty, file}, CalendarAuthorization::denied},
    };
    for (const Case& c : cases) {
        // Each case is read in two ways: by the running store after its roots change, and by a new
        // store that starts over them.
        store->setRoots(c.roots);
        EXPECT_EQ(store->authorization(), c.authorization) << c.reason;
        VdirCalendarStore starting(c.roots, zone, systemClock());
        EXPECT_EQ(starting.authorizationAtStart(), c.authorization) << c.reason;
        // Stays empty if the listing never answers, which fails the comparison. The callback
        // writes to this local variable, so the listings have to settle before the round ends.
        std::optional<CalendarAuthorization> listed;
        starting.listCalendars([&](StoreCalendars calendars) { listed = calendars.authorization; });
        ASSERT_TRUE(settledListings(starting));
        EXPECT_EQ(listed, c.authorization) << c.reason;
    }
}

// The request makes the first root, with the folders above it, private to the user, and
// leaves roots that are there alone.
TEST_F(VdirStore, TheRequestMakesTheFirstRootWhenNoneIsThere) {
    const QString first = dir.path() + "/data/calendars", second = dir.path() + "/Second";
    store->setRoots({first, second});
    bool answered = false;
    // The answer is checked straight after the call, so the request has to call back before it
    // returns.
    store->requestFullAccess([&](std::optional<MadeCalendar>) { answered = true; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(store->authorization(), CalendarAuthorization::fullAccess);
    // The mask leaves the nine access bits, so the folder has to be 0700 whatever other mode bits
    // the system sets.
    const auto mode = std::filesystem::status(first.toStdString()).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_FALSE(QFileInfo::exists(second));

    // The first root is missing but a later one is there, so nothing is made. An empty callback is
    // accepted as well.
    store->setRoots({second, root});
    store->requestFullAccess({});
    EXPECT_FALSE(QFileInfo::exists(second)) << "another root is there already";
}

namespace fs = std::filesystem;

// Title and colour a program asks for. The name of the folder does not follow from them: it is
// personal in the tests below.
const FirstCalendar personnel{"Personnel", "#2a8075"};

// Gives the access bits for owner, group and others, without the set-id and sticky bits.
fs::perms modeOf(const QString& path) {
    return fs::status(path.toStdString()).permissions() & fs::perms::all;
}

// Asking for access with no calendar anywhere makes one, private to the user, titled
// and coloured as the program asks, that the store then lists and writes into.
TEST_F(VdirStore, TheRequestMakesACalendarToWriteIntoWhenThereIsNone) {
    const QString first = dir.path() + "/data/calendars";
    // The store gets a root whose parent folder does not exist either, so the request has to make
    // the whole way down to the calendar.
    VdirCalendarStore own({first}, zone, systemClock(), personnel);
    int notices = 0;
    own.setChangeHandler([&] { ++notices; });
    std::optional<MadeCalendar> made;
    own.requestFullAccess([&](std::optional<MadeCalendar> answer) { made = std::move(answer); });
    ASSERT_TRUE(made);
    ASSERT_EQ(own.authorization(), CalendarAuthorization::fullAccess);

    const auto calendars = own.calendars();
    ASSERT_EQ(calendars.size(), 1u);
    const StoreCalendar& listed = calendars[0];
    // The new calendar has to be complete at once: listed under its folder, with title and colour,
    // writable, and the default for new events. The answer of the request names the same title and
    // folder.
    EXPECT_EQ(listed.id, (first + "/personal").toStdString());
    EXPECT_EQ(listed.title, "Personnel");
    EXPECT_EQ(listed.color, "#2a8075");
    EXPECT_TRUE(listed.allowsModifications);
    EXPECT_EQ(listed.sourceId, first.toStdString());
    EXPECT_EQ(made->title, "Personnel") << "the answer names what the request made";
    EXPECT_EQ(made->folder, listed.id);
    ASSERT_EQ(own.sources().size(), 1u);
    EXPECT_EQ(own.sources()[0].id, first.toStdString());
    EXPECT_EQ(own.defaultCalendarId(), listed.id);
    EXPECT_EQ(own.calendarsFolder(), first.toStdString());
    EXPECT_EQ(modeOf(first), fs::perms::owner_all);
    EXPECT_EQ(modeOf(QString::fromStdString(listed.id)), fs::perms::owner_all);

    // Saving without an identifier shows that the calendar can really be written into, beyond what
    // its flags say.
    StoreEvent event;
    event.calendarId = listed.id;
    event.title = "Dentist";
    event.start = at("2024-03-05", 9);
    event.end = at("2024-03-05", 10);
    ASSERT_TRUE(own.save(event, EventSpan::thisEvent));
    EXPECT_EQ(own.events(at("2024-03-01", 0), at("2024-04-01", 0)).size(), 1u);
    EXPECT_GE(notices, 1);

    // Starts as true, so a request that never answers fails the test just like one that makes a
    // second calendar.
    bool madeAgain = true;
    own.requestFullAccess(
        [&](std::optional<MadeCalendar> answer) { madeAgain = answer.has_value(); });
    EXPECT_FALSE(madeAgain);
    EXPECT_EQ(own.calendars().size(), 1u) << "asked again, no second calendar";
}

// A root that is there but empty, as khal and vdirsyncer leave it before their first
// sync, is asked for like a missing one: the request makes its calendar there, a
// calendar untitled by the program is named by its folder, and the root keeps its mode.
TEST_F(VdirStore, TheRequestMakesTheCalendarOfAnEmptyRoot) {
    const QString empty = dir.path() + "/calendars";
    QDir().mkpath(empty);
    // The group gets read and enter rights, 0750, which differs from the 0700 of folders the
    // request makes. A request that set the mode of a root already there would be noticed.
    QFile::setPermissions(empty, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup);
    const fs::perms rootMode = modeOf(empty);
    // No title or colour is handed over here, so no title is known beyond the folder's name,
    // personal.
    VdirCalendarStore own({empty}, zone, systemClock());
    ASSERT_EQ(own.authorization(), CalendarAuthorization::notDetermined);
    std::optional<MadeCalendar> made;
    own.requestFullAccess([&](std::optional<MadeCalendar> answer) { made = std::move(answer); });
    EXPECT_EQ(own.authorization(), CalendarAuthorization::fullAccess);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->folder, (empty + "/personal").toStdString());
    EXPECT_EQ(made->title, "personal");
    ASSERT_EQ(own.calendars().size(), 1u);
    EXPECT_EQ(own.calendars()[0].id, made->folder);
    EXPECT_EQ(own.calendars()[0].title, made->title);
    EXPECT_EQ(modeOf(empty), rootMode);
}

// A calendar anywhere in the roots, or roots that cannot all be looked through, make
// none; a name that is taken is never written over.
TEST_F(VdirStore, TheRequestMakesNoCalendarWhereOneIsOrMightBe) {
    const QString empty = dir.path() + "/Empty", file = dir.path() + "/File";
    QDir().mkpath(empty);
    writeText(file, "not a folder\n");
    struct Case {
        const char* reason;
        std::vector<QString> roots;
    };
    // An empty calendar folder is enough to count as a calendar, and it counts in a later root
    // too. In the last case the second root cannot be looked through, so the store cannot know
    // that there is none.
    const Case cases[] = {
        {"one in the first root", {root}},
        {"one in another root", {empty, root}},
        {"a root that cannot be listed", {empty, file}},
    };
    for (const Case& c : cases) {
        VdirCalendarStore own(c.roots, zone, systemClock(), personnel);
        const auto before = own.authorization();
        CapturedDiagnostics diagnostics;
        bool made = true;
        own.requestFullAccess(
            [&](std::optional<MadeCalendar> answer) { made = answer.has_value(); });
        EXPECT_FALSE(made) << c.reason;
        EXPECT_EQ(own.authorization(), before) << c.reason;
        EXPECT_FALSE(QFileInfo::exists(empty + "/personal")) << c.reason;
    }
    EXPECT_EQ(store->calendars().size(), 1u);
    EXPECT_TRUE(QDir(empty).isEmpty());

    // A plain file takes the name personal, yet it is no calendar, so one is still made. The name
    // gets a number, and the file keeps its text.
    writeText(empty + "/personal", "someone's file\n");
    VdirCalendarStore own({empty}, zone, systemClock(), personnel);
    own.requestFullAccess({});
    ASSERT_EQ(own.calendars().size(), 1u);
    EXPECT_EQ(own.calendars()[0].id, (empty + "/personal-2").toStdString());
    EXPECT_EQ(readText(empty + "/personal"), "someone's file\n");
}

// A path this long leaves room for the root and its calendar folder but not for the
// calendar's files (or, longer, not for the folder): the system refuses the write, as
// a full or read-only disk would, and does so for every user, root included.
QString rootOfLength(const QString& base, int length) {
    QString path = base;
    // Adds folders of 201 characters, slash included, until at most that many are missing, and the
    // last folder fills the rest. With a base of 50 and a length of 4080, twenty folders give
    // 4070, and a slash with nine letters makes 4080. Names stay within 200 characters, so it is
    // the length of the whole path that fails and not a single name.
    while (path.size() + 201 < length)
        path += "/" + QString(200, 'd');
    return path + "/" + QString(length - path.size() - 1, 'c');
}

// A calendar that cannot be made whole is said, leaves nothing behind, and takes the
// root the request made with it, so the access is asked for again as before; a root that
// was there stays.
TEST_F(VdirStore, ACalendarThatCannotBeMadeIsSaidAndLeavesNothing) {
    struct Case {
        const char* reason;
        int rootLength;
        bool rootThere;
        const char* said;
    };
    // Linux takes paths of up to 4095 characters. From a root of 4080, /personal reaches 4089 and
    // can be made, but /displayname after it would reach 4101. From 4090 the calendar folder
    // itself would reach 4099. A longer folder or file name in the store shifts these limits, and
    // the lengths here have to follow.
    const Case cases[] = {
        {"its files cannot be written", 4080, false, "displayname not written"},
        {"its folder cannot be made", 4090, false, "personal cannot be made"},
        {"its files cannot be written in an empty root", 4080, true, "displayname not written"},
    };
    for (const Case& c : cases) {
        const QString first = rootOfLength(dir.path(), c.rootLength);
        ASSERT_EQ(first.size(), c.rootLength);
        if (c.rootThere) {
            ASSERT_TRUE(QDir().mkpath(first));
        }
        VdirCalendarStore own({first}, zone, systemClock(), personnel);
        CapturedDiagnostics diagnostics;
        // The two flags start at the values that fail, so a request that stays silent is told
        // apart from one that answers without a calendar.
        bool answered = false, made = true;
        own.requestFullAccess([&](std::optional<MadeCalendar> answer) {
            answered = true;
            made = answer.has_value();
        });
        EXPECT_TRUE(answered) << c.reason;
        EXPECT_FALSE(made) << c.reason;
        EXPECT_NE(diagnostics.text().find(c.said), std::string::npos)
            << c.reason << ": " << diagnostics.text();
        // What the request made is taken back and what was there before stays: the root exists
        // afterwards exactly if it did at the start, and then it is empty.
        EXPECT_EQ(QFileInfo::exists(first), c.rootThere) << c.reason;
        EXPECT_TRUE(!c.rootThere || QDir(first).isEmpty()) << c.reason;
        // Access goes back to undecided, not to refused, so the program can ask again once there
        // is room to write.
        EXPECT_EQ(own.authorization(), CalendarAuthorization::notDetermined) << c.reason;
        EXPECT_TRUE(own.calendars().empty()) << c.reason;
        EXPECT_EQ(own.defaultCalendarId(), std::nullopt) << c.reason;
    }
}

// Runs the event loop in slices of at most 50 milliseconds, up to five seconds in total, because
// the watcher's notices arrive through it and plain sleeping would hold them back. The condition
// is asked once more at the end, so one that came true in the last slice still counts.
bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

TEST_F(VdirStore, EditsByOtherProgramsGiveChangeNotices) {
    auto path = put("watched.ics", ics("BEGIN:VEVENT\r\nUID:w\r\nDTSTART:20240305T080000Z\r\n"
                                       "SUMMARY:Before\r\nEND:VEVENT\r\n"));
    store->setRoots({root});
    int notices = 0;
    store->setChangeHandler([&] { ++notices; });

    // Three kinds of change are made as another program would: a file rewritten in place, a new
    // file and a removed one. The count goes back to zero before the second and the third, so each
    // is waited for anew.
    writeText(path, ics("BEGIN:VEVENT\r\nUID:w\r\nDTSTART:20240305T080000Z\r\n"
                        "SUMMARY:After\r\nEND:VEVENT\r\n"));
    ASSERT_TRUE(waitFor([&] { return notices > 0; }));
    // The notice alone is not enough: the listing after it has to give the new text and not an
    // earlier reading of the file.
    EXPECT_EQ(march().at(0).title, "After");

    notices = 0;
    put("added.ics", ics("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240306T080000Z\r\nEND:VEVENT\r\n"));
    ASSERT_TRUE(waitFor([&] { return notices > 0; }));
    notices = 0;
    QFile::remove(path);
    ASSERT_TRUE(waitFor([&] { return notices > 0; }));
    // The rewritten file is gone and the added one is left, although its event has no title.
    EXPECT_EQ(march().size(), 1u);
}

} // namespace
} // namespace norvalle
