// The real program over calendar files in the shapes other clients write, read off the
// weeks it draws: each shape's calendar has a colour of its own, and the stripes of that
// colour in today's column say which of its events the week shows and at what time; the
// next two weeks show a series overlapping itself, by its stripes and marks, and a
// whole-day one, by the bars of the whole-day lane; the day after them, two bookings
// over two events, side by side. One start for the whole table.
#include "app/storage/JSONFileDefaults.hpp"
#include "app/storage/StateStore.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/records/TimeStampText.hpp"
#include "tests/e2e/ProgramChecks.hpp"
#include "tests/e2e/ProgramSession.hpp"
#include "tests/e2e/ScreenInput.hpp"
#include "tests/e2e/ScreenWindows.hpp"
#include "tests/e2e/VirtualDisplay.hpp"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <array>
#include <fstream>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

namespace fs = std::filesystem;

// The hues the calendars are told apart by: each channel the hue holds stands well above
// each it does not.
enum class Hue { red, green, blue, yellow, cyan, magenta };

bool hasShapeHue(QRgb pixel, Hue hue) {
    const std::array<int, 3> channel{qRed(pixel), qGreen(pixel), qBlue(pixel)};
    std::array<bool, 3> on{};
    switch (hue) {
    case Hue::red:
        on = {true, false, false};
        break;
    case Hue::green:
        on = {false, true, false};
        break;
    case Hue::blue:
        on = {false, false, true};
        break;
    case Hue::yellow:
        on = {true, true, false};
        break;
    case Hue::cyan:
        on = {false, true, true};
        break;
    case Hue::magenta:
        on = {true, false, true};
        break;
    }
    for (int lit = 0; lit < 3; ++lit)
        for (int dark = 0; dark < 3; ++dark)
            if (on[lit] && !on[dark] && channel[lit] - channel[dark] <= 80)
                return false;
    return true;
}

const char* shapeColour(Hue hue) {
    switch (hue) {
    case Hue::red:
        return "#ff0000";
    case Hue::green:
        return "#00c000";
    case Hue::blue:
        return "#0000ff";
    case Hue::yellow:
        return "#e0e000";
    case Hue::cyan:
        return "#00c0c0";
    case Hue::magenta:
        return "#d000d0";
    }
    return "";
}

// A calendar's stripe as drawn: its top and bottom on the screen.
struct Stripe {
    int x = 0;
    int top = 0;
    int bottom = 0;
};

// The vertical stripes of `hue` in the picture, at least 10 high; runs side by side
// (a stripe a few pixels wide) count once.
std::vector<Stripe> shapeStripes(const QImage& picture, Hue hue) {
    std::vector<Stripe> stripes;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height();) {
            if (!hasShapeHue(picture.pixel(x, y), hue)) {
                ++y;
                continue;
            }
            int end = y;
            while (end < picture.height() && hasShapeHue(picture.pixel(x, end), hue))
                ++end;
            if (end - y >= 10) {
                const auto same =
                    std::find_if(stripes.begin(), stripes.end(), [&](const Stripe& s) {
                        return x - s.x <= 4 && std::abs(s.top - y) <= 3;
                    });
                if (same == stripes.end())
                    stripes.push_back({x, y, end});
                else
                    same->x = x;
            }
            y = end;
        }
    return stripes;
}

void writeShapeFile(const fs::path& path, const QString& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path.string(), std::ios::binary) << text.toStdString();
}

QString shapeCalendarText(const QStringList& body, const QString& method = {}) {
    QStringList lines{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Example//Shapes//EN"};
    if (!method.isEmpty())
        lines += "METHOD:" + method;
    lines += body;
    lines += "END:VCALENDAR";
    return lines.join("\r\n") + "\r\n";
}

QString shapeDayText(QDate day) {
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// An event of floating wall times, as many clients write them.
QStringList shapeEvent(const QString& uid, const QString& title, const QStringList& lines) {
    return QStringList{"BEGIN:VEVENT", "UID:" + uid, "SUMMARY:" + title} + lines +
           QStringList{"END:VEVENT"};
}

QStringList shapeTimes(QDate day, const QString& start, const QString& end) {
    return {"DTSTART:" + shapeDayText(day) + "T" + start, "DTEND:" + shapeDayText(day) + "T" + end};
}

// One calendar per shape, under `root`; every event lies in today's column, each shape
// at times apart from the others'.
void writeShapes(const fs::path& root, QDate today) {
    const auto calendar = [&](const char* name, Hue hue) {
        const fs::path folder = root / name;
        writeShapeFile(folder / "displayname", QString(name) + "\n");
        writeShapeFile(folder / "color", QString(shapeColour(hue)) + "\n");
        return folder;
    };
    // The ruler: 8:00 and 12:00, by which the others' times are read.
    const fs::path ruler = calendar("ruler", Hue::blue);
    writeShapeFile(
        ruler / "eight.ics",
        shapeCalendarText(shapeEvent("ruler-8", "Eight", shapeTimes(today, "080000", "083000"))));
    writeShapeFile(
        ruler / "noon.ics",
        shapeCalendarText(shapeEvent("ruler-12", "Noon", shapeTimes(today, "120000", "123000"))));
    // Two versions of one event in one file: SEQUENCE 1 at 9:00, then 4 at 13:00.
    writeShapeFile(
        calendar("versions-in-one-file", Hue::red) / "moved.ics",
        shapeCalendarText(shapeEvent("moved", "Moved",
                                     QStringList{"SEQUENCE:1", "DTSTAMP:20250101T000000Z"} +
                                         shapeTimes(today, "090000", "093000")) +
                          shapeEvent("moved", "Moved",
                                     QStringList{"SEQUENCE:4", "DTSTAMP:20250102T000000Z"} +
                                         shapeTimes(today, "130000", "133000"))));
    // The same in two files: SEQUENCE 1 at 9:30, 3 at 14:00.
    const fs::path twoFiles = calendar("versions-in-two-files", Hue::green);
    writeShapeFile(twoFiles / "old.ics", shapeCalendarText(shapeEvent(
                                             "twice", "Twice",
                                             QStringList{"SEQUENCE:1", "DTSTAMP:20250101T000000Z"} +
                                                 shapeTimes(today, "093000", "100000"))));
    writeShapeFile(twoFiles / "new.ics", shapeCalendarText(shapeEvent(
                                             "twice", "Twice",
                                             QStringList{"SEQUENCE:3", "DTSTAMP:20250102T000000Z"} +
                                                 shapeTimes(today, "140000", "143000"))));
    // A daily series at 10:00 and, in a second file, its cancellation.
    const fs::path cancelled = calendar("cancelled", Hue::magenta);
    writeShapeFile(
        cancelled / "series.ics",
        shapeCalendarText(shapeEvent(
            "standup", "Standup",
            QStringList{"SEQUENCE:0", "DTSTAMP:20250101T000000Z", "RRULE:FREQ=DAILY;COUNT=10"} +
                shapeTimes(today.addDays(-3), "100000", "103000"))));
    writeShapeFile(
        cancelled / "cancel.ics",
        shapeCalendarText(shapeEvent("standup", "Standup",
                                     QStringList{"SEQUENCE:2", "DTSTAMP:20250102T000000Z",
                                                 "STATUS:CANCELLED", "RRULE:FREQ=DAILY;COUNT=10"} +
                                         shapeTimes(today.addDays(-3), "100000", "103000")),
                          "CANCEL"));
    // Two VCALENDAR objects in one file, as `cat a.ics b.ics` makes: 10:45 and 11:15.
    writeShapeFile(
        calendar("two-calendars-in-one-file", Hue::cyan) / "joined.ics",
        shapeCalendarText(shapeEvent("first", "First", shapeTimes(today, "104500", "110500"))) +
            shapeCalendarText(
                shapeEvent("second", "Second", shapeTimes(today, "111500", "113500"))));
    // A timed series a week back at 15:00 with today added as a date; a weekly rule at
    // 16:00 and 18:00 whose BYSETPOS keeps only the first.
    const fs::path added = calendar("added-and-picked", Hue::yellow);
    writeShapeFile(
        added / "added.ics",
        shapeCalendarText(shapeEvent("added", "Added",
                                     shapeTimes(today.addDays(-7), "150000", "153000") +
                                         QStringList{"RRULE:FREQ=WEEKLY;COUNT=1",
                                                     "RDATE;VALUE=DATE:" + shapeDayText(today)})));
    static const char* const weekdays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    // Next week, a daily series lasting 26 hours from Monday at 9:00, three times; its
    // Saturday is the ruler's. The week after, a whole-day weekly series lasting ten
    // days, twice from next Monday; a ruler at 8:00 on each of its days.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate nextMonday = monday.addDays(7);
    writeShapeFile(
        ruler / "next-eight.ics",
        shapeCalendarText(shapeEvent("ruler-next-8", "Eight",
                                     shapeTimes(nextMonday.addDays(5), "080000", "083000"))));
    writeShapeFile(
        ruler / "next-noon.ics",
        shapeCalendarText(shapeEvent("ruler-next-12", "Noon",
                                     shapeTimes(nextMonday.addDays(5), "120000", "123000"))));
    for (int day = 7; day < 14; ++day)
        writeShapeFile(
            ruler / ("after-" + std::to_string(day) + ".ics"),
            shapeCalendarText(shapeEvent("ruler-after-" + QString::number(day), "Eight",
                                         shapeTimes(nextMonday.addDays(day), "080000", "083000"))));
    writeShapeFile(calendar("twenty-six-hours", Hue::red) / "audit.ics",
                   shapeCalendarText(shapeEvent("audit", "Audit",
                                                {"DTSTART:" + shapeDayText(nextMonday) + "T090000",
                                                 "DURATION:PT26H", "RRULE:FREQ=DAILY;COUNT=3"})));
    writeShapeFile(
        calendar("ten-days", Hue::green) / "fair.ics",
        shapeCalendarText(shapeEvent("fair", "Fair",
                                     {"DTSTART;VALUE=DATE:" + shapeDayText(nextMonday),
                                      "DTEND;VALUE=DATE:" + shapeDayText(nextMonday.addDays(10)),
                                      "RRULE:FREQ=WEEKLY;COUNT=2"})));
    // Two weeks on, today's weekday: events 10:14-10:16 and 10:15-10:45 under the
    // bookings of writeBookings.
    const QDate booked = today.addDays(14);
    const fs::path under = calendar("under-bookings", Hue::cyan);
    writeShapeFile(
        under / "short.ics",
        shapeCalendarText(shapeEvent("short", "Short", shapeTimes(booked, "101400", "101600"))));
    writeShapeFile(
        under / "long.ics",
        shapeCalendarText(shapeEvent("long", "Long", shapeTimes(booked, "101500", "104500"))));
    writeShapeFile(added / "picked.ics", shapeCalendarText(shapeEvent(
                                             "picked", "Picked",
                                             shapeTimes(today.addDays(-7), "160000", "163000") +
                                                 QStringList{QString("RRULE:FREQ=WEEKLY;BYDAY=") +
                                                             weekdays[today.dayOfWeek() - 1] +
                                                             ";BYHOUR=16,18;BYSETPOS=1;COUNT=4"})));
}

// Into the session's book: two appointments booked on `day` at 10:15 and 10:16.
void writeBookings(const ProgramSession& session, QDate day) {
    JSONFileDefaults defaults(session.configHome() / "Norvalle" / "defaults.json");
    fs::create_directories(session.dataFolder());
    StateStore store(defaults, session.dataFolder());
    ASSERT_FALSE(store.load()) << "the session's book is not new";
    GlobalState state;
    const std::string stamp = timeStampText(std::chrono::system_clock::now(), 0);
    const struct {
        const char* id;
        const char* title;
        const char* time;
    } bookings[] = {{"t-passport", "Passport", "10:15"}, {"t-optician", "Optician", "10:16"}};
    for (const auto& each : bookings) {
        Tracker tracker;
        tracker.id = each.id;
        tracker.title = each.title;
        tracker.category = "health";
        tracker.startDate = CalendarDate::fromComponents(day.year() - 1, 1, 1);
        tracker.rule.schedule = Schedule::interval(DateDuration::make(1, 0, 0, 0));
        tracker.rule.mode = Mode::appointment;
        Occurrence occurrence;
        occurrence.id = std::string(each.id) + "-1";
        occurrence.bookedOn = CalendarDate::fromComponents(day.year() - 1, 1, 1);
        occurrence.appointmentDate =
            CalendarDate::fromComponents(day.year(), day.month(), day.day());
        occurrence.appointmentTime = std::string(each.time);
        state.trackers.insert_or_assign(tracker.id,
                                        Stamped<Tracker>(tracker, stamp, store.deviceId));
        setOccurrences(state, tracker.id, {occurrence}, stamp, store.deviceId);
    }
    ASSERT_TRUE(store.database.sync([&](BookDatabase& book) { return book.storeBook(state); }))
        << "the book was not written";
}

TEST(ProgramCalendarShapes, theWeekShowsTheNewestVersionOfEachEventAndEveryCalendarOfAFile) {
    NORVALLE_ON_VIRTUAL_DISPLAY();
    ProgramSession session("en");
    const QDate today = QDate::currentDate();
    writeShapes(session.dataHome() / "calendars", today);
    writeBookings(session, today.addDays(14));
    auto program = session.launch("program");
    const auto window = waitForProgramWindow(*program, mainWindowTitle, startPatience);
    ASSERT_TRUE(window) << "the program " << endOf(*program) << "\n"
                        << session.errorOutput("program").toStdString();

    // A week is read once its ruler's stripes are drawn.
    QImage picture;
    std::vector<Stripe> ruler;
    const auto readWeek = [&](const QString& name, std::size_t rulerStripes) {
        QElapsedTimer clock;
        clock.start();
        do {
            QThread::msleep(200);
            picture = screenShot(shotPath(name)).copy(window->frame);
            ruler = shapeStripes(picture, Hue::blue);
        } while (ruler.size() != rulerStripes && clock.elapsed() < 30'000);
        std::sort(ruler.begin(), ruler.end(), [](const Stripe& a, const Stripe& b) {
            return a.top != b.top ? a.top < b.top : a.x < b.x;
        });
        return ruler.size() == rulerStripes;
    };
    // Today's week: the ruler's two stripes in today's column.
    ASSERT_TRUE(readWeek("shapes/week.png", 2)) << "see shapes/week.png";
    // The y of a minute of the day, from the ruler's 8:00 and 12:00.
    const auto yOf = [&](int minute) {
        return ruler[0].top + (minute - 480) * (ruler[1].top - ruler[0].top) / 240;
    };
    const auto tops = [&](Hue hue) {
        std::vector<int> found;
        // Those of today's column: each event there stands alone, its stripe under the
        // ruler's.
        for (const Stripe& stripe : shapeStripes(picture, hue))
            if (std::abs(stripe.x - ruler[0].x) <= 6)
                found.push_back(stripe.top);
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto ysOf = [&](std::vector<int> minutes) {
        for (int& minute : minutes)
            minute = yOf(minute);
        return minutes;
    };
    const struct {
        const char* shape;
        Hue hue;
        std::vector<int> minutes;
    } cases[] = {
        {"two versions in one file: the newer, at 13:00", Hue::red, {13 * 60}},
        {"two versions in two files: the newer, at 14:00", Hue::green, {14 * 60}},
        {"a series and its cancellation: one block, no live one beside it",
         Hue::magenta,
         {10 * 60}},
        {"two calendars of one file: both events", Hue::cyan, {10 * 60 + 45, 11 * 60 + 15}},
        {"a date added to a timed series at its time; BYSETPOS's first of a week",
         Hue::yellow,
         {15 * 60, 16 * 60}},
    };
    for (const auto& each : cases) {
        const std::vector<int> found = tops(each.hue);
        const std::vector<int> expected = ysOf(each.minutes);
        ASSERT_EQ(found.size(), expected.size()) << each.shape << ": see shapes/week.png";
        for (std::size_t index = 0; index < found.size(); ++index)
            EXPECT_NEAR(found[index], expected[index], 6) << each.shape;
    }

    // Next week: from Tuesday on, each day of the 26-hour series shows the day before's
    // tail from the top of the grid and its own from 9:00, in a lane or counted by a mark
    // there ("+1", its text dark on the pale mark).
    focusWindow(window->id);
    clickAt(window->frame.topLeft() + QPoint{300, 125});
    pressKeys("ctrl+Right");
    ASSERT_TRUE(readWeek("shapes/next-week.png", 2)) << "see shapes/next-week.png";
    const int gridTop = yOf(7 * 60);
    const int nine = yOf(9 * 60);
    std::vector<Stripe> audit;
    for (const Stripe& stripe : shapeStripes(picture, Hue::red))
        if (stripe.top >= gridTop - 6)
            audit.push_back(stripe);
    std::sort(audit.begin(), audit.end(),
              [](const Stripe& a, const Stripe& b) { return a.x < b.x; });
    ASSERT_GE(audit.size(), 4u) << "the 26-hour series: see shapes/next-week.png";
    EXPECT_NEAR(audit.front().top, nine, 6) << "Monday's, from 9:00";
    std::vector<Stripe> tails;
    for (const Stripe& stripe : audit)
        if (std::abs(stripe.top - gridTop) <= 6)
            tails.push_back(stripe);
    ASSERT_EQ(tails.size(), 3u) << "Tuesday's, Wednesday's and Thursday's tails";
    for (std::size_t day = 0; day + 1 < tails.size(); ++day) {
        const bool inLane = std::any_of(audit.begin(), audit.end(), [&](const Stripe& stripe) {
            return stripe.x > tails[day].x && stripe.x < tails[day + 1].x &&
                   std::abs(stripe.top - nine) <= 6;
        });
        int markInk = 0;
        for (int x = tails[day].x + 8; x < tails[day + 1].x - 4; ++x)
            for (int y = nine - 2; y < nine + 16; ++y) {
                const QRgb pixel = picture.pixel(x, y);
                markInk += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 140 ? 1 : 0;
            }
        EXPECT_TRUE(inLane || markInk > 4)
            << "the 26-hour series' own occurrence on day " << day + 1
            << " of next week, from 9:00: see shapes/next-week.png";
    }

    // The week after: the ten-day series' first occurrence until Wednesday and its second
    // from Monday on, as bars of the whole-day lane just above the hours: two a day until
    // Wednesday, one a day after.
    const int hour = yOf(9 * 60) - yOf(8 * 60);
    pressKeys("ctrl+Right");
    ASSERT_TRUE(readWeek("shapes/week-after.png", 7)) << "see shapes/week-after.png";
    std::sort(ruler.begin(), ruler.end(),
              [](const Stripe& a, const Stripe& b) { return a.x < b.x; });
    const int hoursTop = ruler.front().top - hour;
    for (std::size_t day = 0; day < ruler.size(); ++day) {
        const int x = ruler[day].x + 40;
        int bars = 0;
        int run = 0;
        for (int y = hoursTop - 4; y > hoursTop - 64; --y) {
            const QRgb pixel = picture.pixel(x, y);
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 244) {
                ++run;
                continue;
            }
            bars += run >= 8 ? 1 : 0;
            run = 0;
        }
        bars += run >= 8 ? 1 : 0;
        EXPECT_EQ(bars, day < 3 ? 2 : 1) << "the ten-day series on day " << day
                                         << " of the week after: see shapes/week-after.png";
    }

    // Its day, as wide as the day mode draws it: at 10:25 the two events and the two
    // bookings stand side by side, the long event's stripe in the second; at 10:55, past
    // both events, the two bookings.
    pressKeys("ctrl+1");
    ASSERT_TRUE(readWeek("shapes/booked-day.png", 1)) << "see shapes/booked-day.png";
    const auto rowOf = [&](int minute) { return ruler.front().top + (minute - 480) * hour / 60; };
    const auto runsAt = [&](int minute) {
        const int y = rowOf(minute);
        const QRgb paper = picture.pixel(ruler.front().x - 8, y);
        std::vector<std::pair<int, int>> found;
        for (int x = ruler.front().x - 4; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int difference = std::abs(qRed(pixel) - qRed(paper)) +
                                   std::abs(qGreen(pixel) - qGreen(paper)) +
                                   std::abs(qBlue(pixel) - qBlue(paper));
            if (difference <= 24)
                continue;
            if (!found.empty() && found.back().second >= x - 1)
                found.back().second = x;
            else
                found.push_back({x, x});
        }
        // Only the day's column: the runs up to the first wide gap.
        std::vector<std::pair<int, int>> column;
        for (const auto& run : found)
            if (column.empty() || run.first - column.back().second < 40)
                column.push_back(run);
        return column;
    };
    const auto during = runsAt(10 * 60 + 25);
    ASSERT_GE(during.size(), 4u) << "both events and both bookings: see shapes/booked-day.png";
    bool longStripe = false;
    for (int x = during[1].first; x <= during[1].second; ++x)
        longStripe = longStripe || hasShapeHue(picture.pixel(x, rowOf(10 * 60 + 25)), Hue::cyan);
    EXPECT_TRUE(longStripe) << "the long event in the second lane: see shapes/booked-day.png";
    EXPECT_GE(runsAt(10 * 60 + 55).size(), 2u) << "both bookings: see shapes/booked-day.png";
    expectCleanEnd(*program, session, "program");
}

} // namespace
} // namespace norvalle::e2e
