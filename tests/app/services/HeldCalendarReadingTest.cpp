// Reading calendars once per version of each file, and listing off the caller's thread.
#include "app/services/HeldEventFiles.hpp"
#include "app/services/LeavableQueue.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <utime.h>

namespace norvalle {
namespace {

// One event of an hour on 5 January 2024, from 09:00 UTC, which is 10:00 in Paris. `extra` goes in
// just before SUMMARY, so it must be empty or made of whole lines that end in CRLF.
std::string heldEventText(const std::string& uid, const std::string& title,
                          const std::string& extra = "") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\nBEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240105T090000Z\r\n" +
           "DTEND:20240105T100000Z\r\n" + extra + "SUMMARY:" + title +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Moves the file's times an hour back, as a file synced earlier has them.
void agedAnHour(const QString& path) {
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    // A failed assertion returns from this helper alone; the calling test is marked failed but
    // runs on.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

class HeldCalendarReading : public testing::Test {
protected:
    // The zone the stores of these tests read in: in January a start of 09:00Z stands at 10:00 on
    // its clock.
    DeviceZone zone{"Europe/Paris"};

    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Home";
        folder = root + "/Personal";
        QDir().mkpath(folder);
    }

    // Files are aged unless asked otherwise, because one written just now is read again at the
    // next call even when unchanged, which would upset a count of readings.
    QString put(const std::string& name, const std::string& text, bool aged = true) {
        auto path = folder + "/" + QString::fromStdString(name);
        writeText(path, text);
        if (aged)
            agedAnHour(path);
        return path;
    }

    QTemporaryDir dir;
    QString root;
    QString folder;
};

TEST_F(HeldCalendarReading, AFileIsReadAgainOnlyWhenItsVersionChanges) {
    auto path = put("a.ics", heldEventText("a", "First"));
    HeldEventFiles files;
    int reads = 0;
    // Counts its calls and fills in the held file, so `reads` tells whether `current` answered
    // from what it held or went back to the disk.
    auto reader = [&](const QString& at, HeldEventFile& held) {
        ++reads;
        held.file = std::make_unique<IcsFile>(IcsFile::parse(readText(at), zone.bridge()));
    };
    auto first = files.current(path, "Europe/Paris", reader);
    EXPECT_EQ(files.current(path, "Europe/Paris", reader), first) << "the same version is held";
    EXPECT_EQ(reads, 1);

    struct Case {
        const char* label;
        std::function<void()> change;
        std::string zoneId = "Europe/Paris";
    } cases[] = {
        {"written in place, longer",
         [&] { writeText(path, heldEventText("a", "Second, longer")); }},
        {"written again by renaming, same size",
         [&] {
             // As many bytes as "Second, longer": both titles have 14 characters. With both files
             // aged by the same hour, size and modification time can come out equal, so the
             // renamed file has to be told from the old one by something else.
             writeText(path + ".new", heldEventText("a", "Third, longer!"));
             QFile::remove(path);
             QFile::rename(path + ".new", path);
         }},
        {"read in another zone", [] {}, "America/New_York"},
    };
    for (auto& each : cases) {
        const int before = reads;
        each.change();
        // Aged after the change too. Otherwise the file would count as just written, and the extra
        // reading could come from its freshness and not from the change under test.
        agedAnHour(path);
        auto now = files.current(path, each.zoneId, reader);
        EXPECT_EQ(reads, before + 1) << each.label;
        EXPECT_NE(now, first) << each.label;
        // The next case is compared with this latest reading, so each step proves a change against
        // the one right before it.
        first = now;
    }
    // A file written within the clock's granularity of its reading may be written again
    // unseen: it is not trusted until that time has passed.
    writeText(path, heldEventText("a", "Fourth, longer!"));
    const int before = reads;
    // The zone stays that of the last case above. The first call reads because the text changed;
    // the second has no reason left but the file's freshness, hence two readings.
    files.current(path, "America/New_York", reader);
    files.current(path, "America/New_York", reader);
    EXPECT_EQ(reads, before + 2);

    QFile::remove(path);
    // A file that is gone raises an error, though a reading of it was held a moment ago. Keeping
    // only an empty set of files then leaves nothing held.
    EXPECT_THROW(files.current(path, "America/New_York", reader), CalendarStoreError);
    files.keepOnly({});
    EXPECT_EQ(files.size(), 0u);
}

TEST_F(HeldCalendarReading, AFileWhoseEventsDoNotRepeatIsKeptAsItsOccurrences) {
    // Two events in one file, one of them with a changed occurrence of its own.
    auto path = put("two.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                               "BEGIN:VEVENT\r\nUID:lunch\r\nDTSTART:20240105T120000Z\r\n"
                               "DTEND:20240105T130000Z\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\n"
                               "BEGIN:VEVENT\r\nUID:talk\r\nDTSTART:20240103T090000Z\r\n"
                               "DTEND:20240103T100000Z\r\nSUMMARY:Talk\r\nEND:VEVENT\r\n"
                               "BEGIN:VEVENT\r\nUID:talk\r\nRECURRENCE-ID:20240103T090000Z\r\n"
                               "DTSTART:20240104T090000Z\r\nDTEND:20240104T100000Z\r\n"
                               "SUMMARY:Talk (moved)\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    VdirCalendarStore store({root}, zone, systemClock());
    auto week = store.events(at("2024-01-01", 0), at("2024-01-08", 0));
    // Two and not three: the changed occurrence takes the place of the talk's own start on the
    // 3rd. By start, the talk now on the 4th comes before the lunch on the 5th.
    ASSERT_EQ(week.size(), 2u);
    EXPECT_EQ(week[0].title, "Talk (moved)");
    // The occurrence keeps the place it had in its series, 09:00Z on the 3rd or 10:00 in Paris,
    // although it now starts a day later. That date is what ties the change to its original.
    EXPECT_EQ(week[0].occurrenceDate, at("2024-01-03", 10));
    EXPECT_EQ(week[1].title, "Lunch");
    // Nothing may remain on the day the talk was moved away from.
    EXPECT_TRUE(store.events(at("2024-01-03", 0), at("2024-01-04", 0)).empty());

    // The lookups by identifier, by external id and by event within a window have to agree with
    // the listing, since they too answer from a file kept as its occurrences.
    auto talk = store.event(*week[0].eventIdentifier);
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->title, "Talk (moved)");
    auto lunch = store.eventsWithExternalId("lunch");
    ASSERT_EQ(lunch.size(), 1u);
    EXPECT_EQ(lunch[0].start, at("2024-01-05", 13));
    EXPECT_EQ(
        store.eventsOf(*week[1].eventIdentifier, at("2024-01-05", 0), at("2024-01-06", 0)).size(),
        1u);
    // Kept as its occurrences, the file still writes as it did.
    auto moved = *talk;
    moved.title = "Talk renamed";
    ASSERT_TRUE(store.save(moved, EventSpan::thisEvent));
    EXPECT_NE(readText(path).find("Talk renamed"), std::string::npos);
    // The lunch shares the file with the talk, so a save that wrote back only the edited event
    // would lose it.
    EXPECT_NE(readText(path).find("UID:lunch"), std::string::npos);
}

TEST_F(HeldCalendarReading, ACalendarOfManyFilesListsInStartOrderWithEachBadFileNamedOnce) {
    constexpr int count = 400;
    for (int i = 0; i < count; ++i) {
        // Starts from 09:00 on 5 January, a minute apart, written in the reverse order.
        auto minute = count - 1 - i;
        char start[32];
        // The first file, i = 0, gets minute 399, which gives 9 + 6 = 15 hours and 39 minutes:
        // 15:39Z, or 16:39 in Paris. The latest start therefore still falls on 5 January, inside
        // the day listed below.
        std::snprintf(start, sizeof start, "DTSTART:20240105T%02d%02d00Z\r\n", 9 + minute / 60,
                      minute % 60);
        auto text = heldEventText("e" + std::to_string(i), "Event " + std::to_string(minute));
        // 26 is the length of the replaced line with its CRLF. The new line is just as long, as
        // hours and minutes are written with two digits.
        text.replace(text.find("DTSTART:20240105T090000Z\r\n"), 26, start);
        put("e" + std::to_string(i) + ".ics", text);
    }
    put("torn.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
    // A named pipe whose name ends like an event file's. Opening one for reading blocks until
    // somebody writes to it, so a store that opened it like a plain file would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.ics").constData(), 0600), 0);

    CapturedDiagnostics diagnostics;
    VdirCalendarStore store({root}, zone, systemClock());
    // The second listing has to give the same 400 events in the same order without naming the bad
    // files again: the count of one below covers both rounds.
    for (int listing = 0; listing < 2; ++listing) {
        auto day = store.events(at("2024-01-05", 0), at("2024-01-06", 0));
        ASSERT_EQ(day.size(), std::size_t(count));
        for (int minute = 0; minute < count; ++minute)
            EXPECT_EQ(day[std::size_t(minute)].title, "Event " + std::to_string(minute));
    }
    for (const char* name : {"torn.ics", "pipe.ics"}) {
        auto named =
            std::count_if(diagnostics.lines().begin(), diagnostics.lines().end(),
                          [&](auto& line) { return line.find(name) != std::string::npos; });
        EXPECT_EQ(named, 1) << name << "\n" << diagnostics.text();
    }
}

TEST_F(HeldCalendarReading, TheStoreListsOnItsWorkerAndAnswersOnItsOwnThread) {
    put("a.ics", heldEventText("a", "Dentist"));
    VdirCalendarStore store({root}, zone, systemClock());
    // What it watches, which its worker lists first.
    ASSERT_TRUE(settledListings(store));
    std::vector<StoreListing> answers;
    std::vector<bool> onOwnThread;
    for (int week = 0; week < 3; ++week)
        store.listEvents(at("2024-01-01", 0), at("2024-01-08", 0), [&](StoreListing listing) {
            // Runs while the store is being settled, and writes to locals of the test by
            // reference. The test must therefore settle the store before these vectors go out of
            // scope.
            onOwnThread.push_back(QThread::currentThread() == store.thread());
            answers.push_back(std::move(listing));
        });
    EXPECT_TRUE(answers.empty()) << "nothing is answered from within the call";
    // Three equal requests count as three listings: they are not merged, and each gets an answer
    // of its own.
    EXPECT_EQ(store.listingsUnderWay(), 3);
    ASSERT_TRUE(settledListings(store));
    ASSERT_EQ(answers.size(), 3u);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(onOwnThread[i]);
        EXPECT_TRUE(answers[i].complete);
        ASSERT_EQ(answers[i].events.size(), 1u);
        EXPECT_EQ(answers[i].events[0].title, "Dentist");
        ASSERT_EQ(answers[i].calendars.size(), 1u);
    }
}

// A lister's work on a listing runs on the worker with each answer, an incomplete one too;
// the lister's thread gets only what the work made of it.
TEST_F(HeldCalendarReading, ThePreparationOfAListingRunsOnTheWorkerWithEachAnswer) {
    put("fine.ics", heldEventText("fine", "Fine"));
    // From 5 November to 1 January this rule has about 4.9 million starts, one a second, before
    // the window asked for even begins. That makes the file too slow for the first answer, which
    // is how the test gets an incomplete one.
    put("slow.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                    "BEGIN:VEVENT\r\nUID:slow\r\nDTSTAMP:20240101T000000Z\r\n"
                    "DTSTART:20231105T080000Z\r\nRRULE:FREQ=SECONDLY;COUNT=100000000\r\n"
                    "SUMMARY:Every second\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    CapturedDiagnostics diagnostics;
    VdirCalendarStore store({root}, zone, systemClock());
    ASSERT_TRUE(settledListings(store));
    struct Made {
        std::vector<std::string> titles;
        bool complete = false;
        bool onWorker = false;
    };
    // Taken here and captured by value, so the work can compare the thread it runs on with the
    // store's own.
    const QThread* own = store.thread();
    std::vector<StoreListing> answers;
    store.listEvents(
        at("2024-01-01", 0), at("2024-01-08", 0),
        [&](StoreListing listing) { answers.push_back(std::move(listing)); },
        [own](StoreListing listing) {
            Made made{{}, listing.complete, QThread::currentThread() != own};
            for (const StoreEvent& event : listing.events)
                made.titles.push_back(event.title);
            // The result travels as `std::any`, which needs a type that can be copied. The answer
            // then has to be read back as exactly `Made`.
            return std::any(made);
        });
    ASSERT_TRUE(settledListings(store));
    ASSERT_EQ(answers.size(), 2u);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // The first answer holds what the quick files gave, the second closes the listing.
        EXPECT_EQ(answers[i].complete, i == 1);
        EXPECT_TRUE(answers[i].events.empty()) << "the work took the listing";
        // Cast through a pointer, a value of another type or a missing one gives null instead of
        // an exception, so the assertion below can report it.
        const Made* made = std::any_cast<Made>(&answers[i].prepared);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->onWorker);
        EXPECT_EQ(made->complete, answers[i].complete);
        // The same titles in both answers: the slow file adds no events even to the complete one.
        EXPECT_EQ(made->titles, std::vector<std::string>{"Fine"});
    }
}

TEST_F(HeldCalendarReading, ASlowFileDelaysOnlyItsOwnEventsAndIsNotWalkedAgainOnceSpent) {
    put("fine.ics", heldEventText("fine", "Fine"));
    // A start every second counted from two months back: more steps than a file may take.
    auto slow =
        put("slow.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                        "BEGIN:VEVENT\r\nUID:slow\r\nDTSTAMP:20240101T000000Z\r\n"
                        "DTSTART:20231105T080000Z\r\nRRULE:FREQ=SECONDLY;COUNT=100000000\r\n"
                        "SUMMARY:Every second\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    CapturedDiagnostics diagnostics;
    VdirCalendarStore store({root}, zone, systemClock());
    std::vector<StoreListing> answers;
    // Settles the store before returning, so the answers of one request are all in when they are
    // counted and cannot mix with those of the next.
    auto ask = [&] {
        store.listEvents(at("2024-01-01", 0), at("2024-01-08", 0),
                         [&](StoreListing listing) { answers.push_back(std::move(listing)); });
        EXPECT_TRUE(settledListings(store));
    };
    ask();
    ASSERT_EQ(answers.size(), 2u) << "the files that were quick first, then all";
    EXPECT_FALSE(answers[0].complete);
    ASSERT_EQ(answers[0].events.size(), 1u);
    EXPECT_EQ(answers[0].events[0].title, "Fine");
    EXPECT_TRUE(answers[1].complete);
    // Complete means that no file is still being waited for, not that each one gave events: the
    // slow file ran out of steps and shows nothing.
    EXPECT_EQ(answers[1].events.size(), 1u);
    // Counts the lines that hold both the file's path and the wording about giving up. The
    // diagnostics are captured across both requests, so a count still at one after the second
    // means it said nothing new.
    auto said = [&] {
        return std::count_if(diagnostics.lines().begin(), diagnostics.lines().end(),
                             [&](const std::string& line) {
                                 return line.find(slow.toStdString()) != std::string::npos &&
                                        line.find("stops following") != std::string::npos;
                             });
    };
    EXPECT_EQ(said(), 1);

    answers.clear();
    ask();
    ASSERT_EQ(answers.size(), 1u) << "a file that spent its share is not walked again";
    EXPECT_TRUE(answers[0].complete);
    EXPECT_EQ(said(), 1) << "and is named once for its version";
}

// An item that holds its queue until it is released.
class HeldItem {
public:
    // The closure copies the shared flags and does not refer to this object, so it can go on
    // running after the queue that held it, and even this object, are gone.
    std::function<void()> item() const {
        return [started = started_, released = released_] {
            *started = true;
            while (!*released)
                std::this_thread::sleep_for(std::chrono::milliseconds{1});
        };
    }
    // Needed before a queue is ended: an item that had not started yet would merely be waiting in
    // line, and nothing would be stuck.
    void waitUntilStarted() const {
        while (!*started_)
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    // Const because only the shared flag changes, not the pointer. A test that leaves an item
    // behind calls this at its end, so the item's thread does not go on polling.
    void release() const { *released_ = true; }

private:
    std::shared_ptr<std::atomic<bool>> started_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

TEST(LeavableQueue, RunsInOrderAndLeavesAStuckItemBehindAtItsEnd) {
    std::vector<int> ran;
    std::mutex mutex;
    std::condition_variable done;
    {
        LeavableQueue queue;
        for (int i = 0; i < 3; ++i)
            queue.async([&, i] {
                // Items run on the queue's thread, so the list is guarded by the mutex that the
                // waiting test also holds while it looks at the size.
                const std::lock_guard lock(mutex);
                ran.push_back(i);
                done.notify_all();
            });
        std::unique_lock lock(mutex);
        // Waits for the three items before the queue goes out of scope, since plain items still
        // queued at its end may be dropped, as the second half shows. There is no time limit: a
        // lost item would hang the test.
        done.wait(lock, [&] { return ran.size() == 3; });
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(LeavableQueue::leftSomethingBehind());

    HeldItem stuck;
    {
        LeavableQueue queue;
        queue.async(stuck.item());
        queue.async([] { ADD_FAILURE() << "an item queued behind the stuck one never runs"; });
        // Makes sure the first item holds the queue when the scope closes. The end must then give
        // up on it and return, and the item behind it must never start.
        stuck.waitUntilStarted();
    }
    EXPECT_TRUE(LeavableQueue::leftSomethingBehind());
    stuck.release();
}

TEST(LeavableQueue, ItsEndRunsTheWritesStillQueuedWithinItsBoundAndNamesTheRest) {
    std::vector<std::string> ran;
    std::mutex mutex;
    // Makes an item that notes its name when run. The name is copied into it, while the list and
    // the mutex are shared by reference and have to outlive the queue.
    auto record = [&](std::string name) {
        return [&, name] {
            const std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    };
    // Holds the queue while the other items are lined up behind it, so that they are still waiting
    // when the end is asked for.
    HeldItem listing;
    {
        LeavableQueue queue;
        queue.async(listing.item());
        queue.asyncWrite("save a", record("save a"));
        queue.async(record("listing"));
        queue.asyncWrite("save b", record("save b"));
        listing.waitUntilStarted();
        listing.release();
        // `end` returns the names of the writes it could not finish. Empty means both saves were
        // made, although they were still queued behind a listing.
        EXPECT_TRUE(queue.end().empty());
        queue.asyncWrite("after the end", record("after the end"));
    }
    // The saves kept their order. The plain item between them was dropped, and so was the write
    // handed in after the end.
    EXPECT_EQ(ran, (std::vector<std::string>{"save a", "save b"}));

    // A write that takes longer than the bound: it and those behind it are named.
    HeldItem stuck;
    LeavableQueue slow(std::chrono::milliseconds{50});
    slow.asyncWrite("save c", stuck.item());
    slow.asyncWrite("save d", [] { ADD_FAILURE() << "a write past the bound never runs"; });
    stuck.waitUntilStarted();
    // The write that was running is named first and marked as such, because it may yet finish; the
    // one behind it is named plainly, as it never began.
    EXPECT_EQ(slow.end(), (std::vector<std::string>{"save c (still under way)", "save d"}));
    stuck.release();
}

// Queues ended against one time wait for their stuck items together: a queue whose end
// comes once that time is past leaves its item behind without waiting its own patience.
TEST(LeavableQueue, AnEndPastTheGivenTimeDoesNotWaitItsOwnPatience) {
    HeldItem sweep;
    LeavableQueue queue;
    queue.async(sweep.item());
    sweep.waitUntilStarted();
    const auto asked = std::chrono::steady_clock::now();
    // `asked` is already past when `end` looks at it, so there is no time left to wait.
    EXPECT_TRUE(queue.end(asked).empty()) << "a read under way is no write";
    // Waiting the queue's own patience would take at least the whole of it. Half leaves room for a
    // slow machine and still tells the two apart.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, LeavableQueue::patience / 2);
    EXPECT_TRUE(LeavableQueue::leftSomethingBehind());
    sweep.release();
}

} // namespace
} // namespace norvalle
