/*
 * Drives a quit from its request to its end over a real SQLite book in a temporary folder. A test
 * hands the controller the parts it needs, such as the book, the defaults, the calendar passes and
 * the question callbacks, calls requestQuit and turns the event loop until a counted signal
 * arrives. Questions are answered by keeping the callback the controller passes and calling it
 * later, as a user would. What happened is read back from the book, from the store's lastSavedAt
 * and from the diagnostic lines. Simulated disks that hang must be let go before the controller
 * that waits for them is destroyed.
 */
#include "app/shell/QuitController.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "app/shell/QuitSignals.hpp"
#include "app/shell/program/QuitRequests.hpp"
#include "app/storage/RescueFile.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/BookFaults.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/HungBook.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <csignal>
#include <fstream>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// A store over a real book, the state the model would hold, and the quit's outcome.
class QuitControllerTest : public ::testing::Test {
protected:
    QuitControllerTest() {
        testing::shellApplication();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the store is built with its path.
        std::ofstream(machineId) << "machine-one\n";
        store = std::make_unique<StateStore>(defaults, folder, machineId);
        store->load();
        // No folder takes a rescue file, unless a test gives one.
        store->setRescuePlaces({});
        // An offset in seconds that is not zero makes a stamp taken from the plain clock differ
        // from a corrected one.
        store->clockOffset = -2.5;
        // The contact is in memory and not yet in the book, so a count of 0 or 1 contacts in the
        // book tells whether a quit saved.
        state.contacts.emplace("c1", Stamped<Contact>(Contact{"c1", "Anne", {}, {}, {}},
                                                      "2025-03-14T09:00:00.000Z", store->deviceId));
        QObject::connect(&quit, &QuitController::finished, [this] { ++finished; });
    }

    // The state is handed over by reference and read when the controller asks, so later changes to
    // it are seen. The store's address is taken at the call: a test that makes a new store has to
    // call book() again.
    QuitController::Book book(bool unavailable = false) {
        return {[unavailable] { return unavailable; },
                [this]() -> const GlobalState& { return state; }, store.get()};
    }

    // The contacts in the book as a fresh reader finds them.
    std::size_t contactsInBook() {
        return SQLiteProbe(folder / "book.sqlite")
            .rows("SELECT id FROM line WHERE tbl = 'contacts'")
            .size();
    }

    // The order of the members matters, as they are destroyed from the last to the first: the
    // controller goes before the clock, state and store it refers to, and the folder goes after
    // the store that has files in it.
    TempFolder temp;
    MemoryDefaults defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";
    std::unique_ptr<StateStore> store;
    GlobalState state;
    // A clock that stands still, at 08:30:02.623. Real time still passes for the waits, whose
    // bounds run out although this value does not move.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2024), std::chrono::May,
                                                          std::chrono::day(1))) +
        8h + 30min + 2623ms;
    QuitController quit{[this] { return now; }};
    int finished = 0;
};

TEST_F(QuitControllerTest, EndsAtOnceWithoutSavingBeforeTheWindowOrWithoutABook) {
    // The first round has no book at all, the second a book that says it is unavailable. Both must
    // end without a save.
    for (bool windowShown : {false, true}) {
        QuitController early([this] { return now; });
        int ended = 0;
        QObject::connect(&early, &QuitController::finished, [&] { ++ended; });
        if (windowShown)
            early.setBook(book(/*unavailable=*/true));
        early.setDefaults(defaults);
        // A change made just before the quit gives the flush something to do, so that the equal
        // counts below mean more than that nothing was written.
        defaults.setBoolean("changed", windowShown);
        early.requestQuit();
        EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }));
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(defaults.flushedWrites, defaults.writes) << "the defaults are on disk";
    }
    // The state holds one contact, so a save in either round would have left a row here.
    EXPECT_EQ(contactsInBook(), 0u);
    EXPECT_FALSE(store->lastSavedAt);
}

TEST_F(QuitControllerTest, SavesTheStateAndStampsTheSaveWithTheClockOffset) {
    quit.setBook(book());
    // False says that there is no push to wait for, so `done` need not be called.
    quit.setLastPush([](auto) { return false; });
    quit.requestQuit();
    EXPECT_TRUE(testing::runUntil([&] { return finished > 0; }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(contactsInBook(), 1u);
    // 08:30:02.623 moved 2.5 s back.
    EXPECT_EQ(store->lastSavedAt, "2024-05-01T08:30:00.123Z");
}

TEST_F(QuitControllerTest, WaitsForTheLastPushAndIgnoresRepeatedRequests) {
    quit.setBook(book());
    int pushes = 0;
    std::function<void()> pushDone;
    // True makes the quit wait until `done` is called. The callback is kept, so the test decides
    // when the push ends.
    quit.setLastPush([&](std::function<void()> done) {
        ++pushes;
        pushDone = std::move(done);
        return true;
    });
    quit.requestQuit();
    quit.requestQuit();
    EXPECT_TRUE(testing::runUntil([&] { return pushes > 0; }));
    // The condition is never met, so this simply runs the event loop for 50 ms, long enough for a
    // second push or an early end to show itself.
    testing::runUntil([] { return false; }, 50);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(finished, 0);
    // The quit ends inside this call, with no further turn of the event loop.
    pushDone();
    EXPECT_EQ(finished, 1);
    // A request after the end is ignored too, so `finished` is emitted once for the whole life of
    // this quit.
    quit.requestQuit();
    EXPECT_EQ(finished, 1);
}

// The calendar passes under way are waited for, the event loop running, before the
// defaults are flushed and the book is written; one that does not end is left behind
// once the bound has passed.
TEST_F(QuitControllerTest, WaitsForTheCalendarPassesWithinABound) {
    enum class Passes { none, endingWhileWaited, neverEnding };
    struct Case {
        const char* name;
        Passes passes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing running", Passes::none, {}},
        {"a pass that ends", Passes::endingWhileWaited, {}},
        {"a pass that never ends",
         Passes::neverEnding,
         {"Quit: calendar copies still being written after 30 ms; the next start writes them "
          "again in the same files"}},
    };
    testing::shellApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument bounds the wait for the calendar passes. It is short here so that the
        // pass that never ends is given up quickly.
        QuitController waiting([this] { return now; }, nullptr, 30ms);
        int ended = 0;
        QObject::connect(&waiting, &QuitController::finished, [&] { ++ended; });
        // The store is shared by the cases, so the stamp of the previous one is cleared before it
        // is used as evidence.
        store->lastSavedAt.reset();
        waiting.setBook(book());
        waiting.setDefaults(defaults);
        int settles = 0;
        std::function<void()> passesDone;
        // The return value tells whether a pass is running. When none is, the quit goes on by
        // itself and never needs `done`.
        waiting.setSettlePasses([&](std::function<void()> done) {
            ++settles;
            passesDone = std::move(done);
            return c.passes != Passes::none;
        });
        DiagnosticLines diagnostics;
        waiting.requestQuit();
        // A second request, even one with nobody to ask, must not settle the passes again: the
        // count stays 1.
        waiting.requestQuit(QuitController::Asker::nobody);
        EXPECT_EQ(settles, 1);
        if (c.passes == Passes::none) {
            EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }));
            EXPECT_TRUE(store->lastSavedAt);
            continue;
        }
        EXPECT_EQ(ended, 0);
        // Nothing has turned the event loop since the request, so the 30 ms bound cannot have
        // taken effect yet.
        EXPECT_FALSE(store->lastSavedAt) << "the book waits for the passes";
        if (c.passes == Passes::endingWhileWaited) {
            QCoreApplication::processEvents();
            EXPECT_EQ(ended, 0);
            // The pass's last act: the links of its copies saved.
            defaults.setString("agenda.copyLinks", "{}");
            // The links were set just before this, so the counts below agree only if the defaults
            // are flushed after the passes end and not when the quit was asked for.
            passesDone();
            EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }));
            EXPECT_EQ(defaults.flushedWrites, defaults.writes) << "the links are on disk";
        }
        // Past the bound, whatever happened before it.
        EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }, 2000));
        // Twice the bound goes by after the end, so a timer still running would fire here. The
        // late or repeated `done` that follows must not end the quit a second time either.
        testing::runUntil([] { return false; }, 60);
        passesDone();
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(store->lastSavedAt);
        EXPECT_EQ(diagnostics.lines, c.lines);
    }
}

// The session manager may end the process once its request returns: the book is written
// before it does, whether the passes were under way at its request or since an earlier
// one began to wait for them.
TEST_F(QuitControllerTest, TheSessionsEndWaitsForNoCalendarPass) {
    const char* const line =
        "Quit: calendar copies still being written as the session ends; the next start writes "
        "them again in the same files";
    testing::shellApplication();
    for (const bool userAskedFirst : {false, true}) {
        SCOPED_TRACE(userAskedFirst ? "during the user's quit" : "the session's end alone");
        // The bound is far longer than the test should take, so an end seen here comes from the
        // session's request and not from the bound.
        QuitController waiting([this] { return now; }, nullptr, 5000ms);
        int ended = 0;
        QObject::connect(&waiting, &QuitController::finished, [&] { ++ended; });
        store->lastSavedAt.reset();
        waiting.setBook(book());
        std::function<void()> passesDone;
        waiting.setSettlePasses([&](std::function<void()> done) {
            passesDone = std::move(done);
            return true;
        });
        DiagnosticLines diagnostics;
        if (userAskedFirst) {
            waiting.requestQuit();
            // The user's quit is now waiting for the passes, which is the state the session's
            // request has to break off.
            EXPECT_FALSE(store->lastSavedAt);
        }
        // The checks that follow turn no event loop in between: the save and the end must both
        // have happened inside this call.
        waiting.requestQuit(QuitController::Asker::nobody, QuitController::Timing::atOnce);
        EXPECT_TRUE(store->lastSavedAt) << "written before the request returns";
        EXPECT_EQ(ended, 1);
        // The pass reports its end after the quit is over, and that must change nothing.
        passesDone();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(diagnostics.lines, std::vector<std::string>{line});
    }
}

TEST_F(QuitControllerTest, AFailedWriteIsNotRecordedAsASave) {
    // The trigger makes inserts into the table fail with the message of a full disk, while the
    // book can still be opened and read.
    SQLiteProbe(folder / "book.sqlite")
        .run("CREATE TRIGGER full BEFORE INSERT ON line "
             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    quit.setBook(book());
    DiagnosticLines diagnostics;
    quit.requestQuit();
    // No question callback was set, so the quit ends without asking although the write failed.
    EXPECT_TRUE(testing::runUntil([&] { return finished > 0; }));
    EXPECT_FALSE(store->lastSavedAt);
    ASSERT_EQ(diagnostics.lines.size(), 2u);
    EXPECT_TRUE(diagnostics.lines[0].starts_with("BookDatabase: write failed, "));
    // The line gives a count and no name because this book has no `namesOf`; the one change is the
    // fixture's contact.
    EXPECT_EQ(diagnostics.lines[1],
              "Quit: not written to the book and lost, 1 change (database or disk is full (INSERT "
              "INTO line (book, tbl, id) VALUES (?1, ?2, ?3))); no folder took a rescue file");
}

// A quit whose write the full disk refuses: the user is asked, and a signal is answered
// on standard error.
class UnwrittenQuitTest : public QuitControllerTest {
protected:
    UnwrittenQuitTest() {
        Tracker tracker;
        tracker.id = "t1";
        tracker.title = "Chose 1000";
        tracker.note = std::string(8000, 'n'); // needs pages the full disk refuses
        state.trackers.emplace(
            "t1", Stamped<Tracker>(tracker, "2025-03-14T09:00:00.000Z", store->deviceId));
        // The disk is filled after the base has loaded the store, so the book exists and it is the
        // quit's write that fails.
        BookFaults::fillDisk(store->database);
        auto withNames = book();
        // Turns the keys of unwritten lines into titles from the current state, so the question
        // and the diagnostics can name them.
        withNames.namesOf = [this](const std::set<std::string>& keys) {
            return unwrittenNames(state, keys);
        };
        quit.setBook(withNames);
        // The question is recorded and left open, and the test answers it when it chooses.
        // `this->answer` is the member, which the parameter of the same name hides.
        quit.setAskUnwritten([this](const QuitController::Unwritten& unwritten,
                                    std::function<void(QuitController::Answer)> answer) {
            asked.push_back(unwritten);
            this->answer = std::move(answer);
        });
    }

    bool thingInBook() {
        return !SQLiteProbe(folder / "book.sqlite")
                    .rows("SELECT id FROM line WHERE tbl = 'trackers'")
                    .empty();
    }

    // One entry is added for each question, so a test waits for a second question by waiting for
    // the size to pass 1.
    std::vector<QuitController::Unwritten> asked;
    std::function<void(QuitController::Answer)> answer;
};

TEST_F(UnwrittenQuitTest, TheUserIsAskedAndTryingAgainOnceTheDiskHasRoomSaves) {
    DiagnosticLines diagnostics;
    quit.requestQuit();
    ASSERT_TRUE(testing::runUntil([&] { return !asked.empty(); }));
    EXPECT_EQ(finished, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fault, (BookFault{BookFault::Cause::diskFull, folder}));
    // Both the tracker and the contact are named, though the tracker alone is the large one:
    // neither of them counts as saved when the write fails.
    EXPECT_EQ(asked[0].names.titles, (std::vector<std::string>{"Chose 1000", "Anne"}));
    EXPECT_EQ(asked[0].names.others, 0u);

    // The answer starts the write again. While the disk is full it leads back to the question and
    // never to a silent end.
    answer(QuitController::Answer::tryAgain);
    EXPECT_TRUE(testing::runUntil([&] { return asked.size() > 1; }))
        << "the disk is still full: asked again";
    EXPECT_EQ(finished, 0);
    // Room is made before the answer, as the write is tried again in response to it.
    BookFaults::freeDisk(store->database);
    answer(QuitController::Answer::tryAgain);
    EXPECT_TRUE(testing::runUntil([&] { return finished > 0; }));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(thingInBook());
    EXPECT_TRUE(store->lastSavedAt);
    // Nothing was lost in the end, so the quit has nothing to say. Lines of the database about the
    // failed tries are allowed.
    for (const auto& line : diagnostics.lines)
        EXPECT_FALSE(line.starts_with("Quit:")) << line;
}

TEST_F(UnwrittenQuitTest, StayingCallsTheQuitOffAndALaterQuitAsksAgain) {
    int calledOff = 0;
    QObject::connect(&quit, &QuitController::calledOff, [&] { ++calledOff; });
    quit.requestQuit();
    ASSERT_TRUE(testing::runUntil([&] { return !asked.empty(); }));
    answer(QuitController::Answer::stay);
    // Staying takes effect inside the answer, and the quit is then no longer under way. That is
    // what lets the next request start afresh, where a repeated request during a quit is ignored.
    EXPECT_EQ(calledOff, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(quit.isQuitting());
    quit.requestQuit();
    EXPECT_TRUE(testing::runUntil([&] { return asked.size() > 1; }));
}

TEST_F(UnwrittenQuitTest, QuittingWithoutThemNamesWhatIsLost) {
    DiagnosticLines diagnostics;
    quit.requestQuit();
    ASSERT_TRUE(testing::runUntil([&] { return !asked.empty(); }));
    answer(QuitController::Answer::quit);
    // The answer ends the run at once and does not try the write again.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(thingInBook());
    EXPECT_FALSE(store->lastSavedAt);
    EXPECT_THAT(
        diagnostics.lines,
        Contains(StartsWith("Quit: not written to the book and lost, \u201cChose 1000\u201d, "
                            "\u201cAnne\u201d (database or disk is full")));
}

// SIGTERM reaches the quit as the program routes it: no one is asked, the book is tried
// once more and what it lacks is said on one line.
TEST_F(UnwrittenQuitTest, ATerminationSignalTriesOnceMoreAndSaysWhatIsLost) {
    testing::shellApplication();
    QuitSignals quitSignals;
    // The signal is routed before it is raised, because the default action of SIGTERM would end
    // the test process.
    routeQuitSignals(quit, quitSignals);
    DiagnosticLines diagnostics;
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(testing::runUntil([&] { return finished > 0; }));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(thingInBook());
    // Exactly these two lines, in this order: one failed try and one loss. A second try would add
    // a line and fail the match.
    EXPECT_THAT(
        diagnostics.lines,
        ElementsAre(StartsWith("BookDatabase: write failed, database or disk is full"),
                    StartsWith("Quit: not written to the book and lost, \u201cChose 1000\u201d")));
}

// Calendar writes that still wait once the passes have settled (refused, or not reached)
// and the book holds their entries: the user is asked whether to quit, the writes kept
// for the next start, or to stay;
// without anyone to ask, one line names them. A queue the passes emptied asks nothing.
TEST_F(QuitControllerTest, CalendarWritesThatWaitAreNamedOnceTheBookHoldsThem) {
    using Answer = QuitController::CalendarAnswer;
    // The second entry has neither a title nor a calendar name. The expected line therefore calls
    // it "a removal" and gives the calendar's path in place of its name.
    const WaitingCalendarWrites waiting{
        {{"Flu jab", "/cal/family", "Family"}, {"", "/cal/work", ""}},
        CalendarWriteFault{FaultCause::folderNotWritable, "/cal/family"},
        "Family"};
    // A refused move of a copy leaves nothing queued, only the fault.
    const WaitingCalendarWrites moved{
        {}, CalendarWriteFault{FaultCause::folderNotWritable, "/cal/family"}, "Family"};
    const std::string line = "Quit: calendar writes kept for the next start: \u201cFlu jab\u201d "
                             "in Family, a removal in /cal/work";
    struct Case {
        const char* name;
        WaitingCalendarWrites writes;
        QuitController::Asker asker;
        // Nullopt means that the question must not come up, either because nothing waits or
        // because there is nobody to ask.
        std::optional<Answer> answer;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing waits", {}, QuitController::Asker::user, std::nullopt, {}},
        {"the user quits", waiting, QuitController::Asker::user, Answer::quitAndKeepThem, {line}},
        {"the user stays", waiting, QuitController::Asker::user, Answer::stay, {}},
        {"a signal", waiting, QuitController::Asker::nobody, std::nullopt, {line}},
        {"a refused move, at a signal",
         moved,
         QuitController::Asker::nobody,
         std::nullopt,
         {"Quit: calendar writes kept for the next start: changes in Family"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuitController asking([this] { return now; });
        int ended = 0;
        int calledOff = 0;
        int resumed = 0;
        QObject::connect(&asking, &QuitController::finished, [&] { ++ended; });
        QObject::connect(&asking, &QuitController::calledOff, [&] { ++calledOff; });
        store->lastSavedAt.reset();
        asking.setBook(book());
        // The first callback tells which writes still wait, the second starts the calendar passes
        // again when the user stays.
        asking.setCalendars({[&] { return c.writes; }, [&] { ++resumed; }});
        std::vector<WaitingCalendarWrites> asked;
        std::function<void(Answer)> answer;
        asking.setAskCalendarWrites(
            [&](const WaitingCalendarWrites& writes, std::function<void(Answer)> given) {
                asked.push_back(writes);
                answer = std::move(given);
            });
        DiagnosticLines diagnostics;
        asking.requestQuit(c.asker);
        if (c.answer) {
            ASSERT_TRUE(testing::runUntil([&] { return !asked.empty(); }));
            EXPECT_EQ(asked[0].writes, c.writes.writes);
            EXPECT_EQ(asked[0].fault, c.writes.fault);
            // The order is checked while the question is still open: the save comes first, so
            // staying or quitting at this point cannot lose an entry from the book.
            EXPECT_TRUE(store->lastSavedAt) << "asked once the book holds their entries";
            answer(*c.answer);
        }
        // An empty answer compares unequal to `stay`, so the cases without a question count as
        // ending.
        const bool stays = c.answer == Answer::stay;
        // runUntil returns whether the condition was met. For a user who stays the expected result
        // is a timeout, kept to 100 ms; the others get up to 5 s to end.
        EXPECT_EQ(testing::runUntil([&] { return ended > 0; }, stays ? 100 : 5000), !stays);
        EXPECT_EQ(asked.size(), c.answer ? 1u : 0u);
        EXPECT_TRUE(store->lastSavedAt);
        EXPECT_EQ(asking.isQuitting(), !stays);
        EXPECT_EQ(resumed, stays ? 1 : 0) << "the calendar passes run again";
        EXPECT_EQ(calledOff, stays ? 1 : 0);
        // Other parts of the program may write lines as well, so the quit's own are picked out
        // before they are compared.
        std::vector<std::string> quitLines;
        for (const std::string& each : diagnostics.lines)
            if (each.starts_with("Quit:"))
                quitLines.push_back(each);
        EXPECT_EQ(quitLines, c.lines);
        if (stays) {
            // After staying, the same controller has to be able to go through the whole quit once
            // more.
            asking.requestQuit();
            ASSERT_TRUE(testing::runUntil([&] { return asked.size() == 2; }))
                << "a later quit asks again";
            answer(Answer::quitAndKeepThem);
            EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }));
        }
    }
}

// The settings' file whose flush a disk that stopped answering holds, until it answers
// (answer(), or the end of the scope).
class HeldFlush {
public:
    // When nothing is to be held, the answer is given at once and wait() returns without blocking.
    explicit HeldFlush(bool holds) {
        if (!holds)
            answer();
    }
    ~HeldFlush() { answer(); }
    void answer() {
        // The exchange lets the first call through and turns later ones into nothing, as a second
        // set_value on a promise throws. A test, its cleanup and the destructor may all call this.
        if (!std::exchange(hasAnswered_, true))
            answer_.set_value();
    }
    // Blocks the calling thread until the answer is given, and returns at once for calls made
    // after that.
    void wait() const { answered_.wait(); }

private:
    std::promise<void> answer_;
    // Built from the promise above it, so it has to stay declared after `answer_`.
    std::shared_future<void> answered_ = answer_.get_future().share();
    bool hasAnswered_ = false;
};

class HeldDefaults : public MemoryDefaults {
public:
    explicit HeldDefaults(const HeldFlush& held) : held_(held) {}
    // The wait comes before the base's flush, so nothing counts as flushed while the disk is held.
    // The controller calls this away from the window's thread, which is why the event loop can go
    // on.
    void flush() override {
        held_.wait();
        MemoryDefaults::flush();
    }

private:
    const HeldFlush& held_;
};

// The book's disk or the settings' stops answering as the quit writes them: the window's
// event loop goes on, and past the notice bound the window is told what the quit waits for,
// with each folder. The user may wait for the disks, quit without them or stay.
TEST_F(QuitControllerTest, AQuitThatWaitsForADiskSaysSoAndMayBeLeftOrCalledOff) {
    using Answer = QuitController::WaitAnswer;
    // What happens once the notice is up: the disks recover by themselves, or the user gives one
    // of the two answers.
    enum class Then { disksAnswer, quitAnyway, stay };
    const std::filesystem::path settingsFolder = "/home/anne/.config/Norvalle";
    struct Case {
        const char* name;
        bool bookHangs;
        bool settingsHang;
        Then then;
        std::string waitLine;
        std::string leftLine;
    };
    const std::string bookDisk = "the disk of the book (folder " + folder.string() + ")";
    const std::string settingsDisk =
        "the disk of the settings (folder /home/anne/.config/Norvalle)";
    const Case cases[] = {
        {"the book's disk answers", true, false, Then::disksAnswer,
         "Quit: waiting for " + bookDisk + " to answer", ""},
        {"quit without the settings' disk", false, true, Then::quitAnyway,
         "Quit: waiting for " + settingsDisk + " to answer",
         "Quit: quit without waiting for " + settingsDisk + "; what they had not taken is lost"},
        {"both hang, the user stays", true, true, Then::stay,
         "Quit: waiting for " + bookDisk + " and " + settingsDisk + " to answer", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldFlush heldFlush(c.settingsHang);
        HeldDefaults heldDefaults(heldFlush);
        // Here the passes' bound is long and the fourth argument, the time before the window is
        // told of a wait, is 30 ms.
        QuitController waiting([this] { return now; }, nullptr, 5000ms, 30ms);
        // Answers both disks before the quit controller goes, whose flush thread waits.
        struct Answers {
            HeldFlush& flush;
            std::optional<HungBook> book;
            // `disks` is declared after the controller and so destroyed before it, also when a
            // failed assertion leaves the test early. Without that, the controller's flush thread
            // would still be blocked when the controller goes.
            ~Answers() {
                flush.answer();
                book.reset();
            }
        } disks{heldFlush, std::nullopt};
        // The book hangs from here on, before the quit is asked for, so its write meets a disk
        // that does not answer.
        if (c.bookHangs)
            disks.book.emplace(store->database);
        int ended = 0;
        int left = 0;
        int resumed = 0;
        QObject::connect(&waiting, &QuitController::finished, [&] { ++ended; });
        QObject::connect(&waiting, &QuitController::leftWithoutWaiting, [&] { ++left; });
        store->lastSavedAt.reset();
        waiting.setBook(book());
        waiting.setDefaults(heldDefaults, settingsFolder);
        waiting.setCalendars({[] { return WaitingCalendarWrites{}; }, [&] { ++resumed; }});
        std::vector<QuitController::DiskWaits> told;
        std::function<void(Answer)> answer;
        waiting.setTellWaits(
            [&](const QuitController::DiskWaits& waits, std::function<void(Answer)> given) {
                told.push_back(waits);
                answer = std::move(given);
            });
        DiagnosticLines diagnostics;
        waiting.requestQuit();
        EXPECT_TRUE(told.empty()) << "told only past the bound";
        ASSERT_TRUE(testing::runUntil([&] { return !told.empty(); }));
        // The expected notice is built from what hangs in this case, so a disk that answers must
        // not be named in it.
        QuitController::DiskWaits expected;
        if (c.bookHangs) {
            expected.book = folder;
            // No folder takes a rescue file here: what the book has not taken would be lost.
            expected.bookChanges = QuitController::KeptOff{};
        }
        if (c.settingsHang)
            expected.settings = settingsFolder;
        EXPECT_EQ(told.back(), expected);
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(diagnostics.lines, std::vector<std::string>{c.waitLine});

        switch (c.then) {
        case Then::disksAnswer:
            disks.book.reset();
            heldFlush.answer();
            EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }));
            // The notice is closed by telling the window once more, with no waits left in it. The
            // last entry is therefore the one to look at.
            EXPECT_TRUE(told.back().empty()) << "the notice closes";
            EXPECT_TRUE(store->lastSavedAt);
            break;
        case Then::quitAnyway:
            answer(Answer::quitAnyway);
            // Leaving a disk behind has its own signal. `finished` is not emitted in that case,
            // which the check after the switch confirms.
            EXPECT_EQ(left, 1);
            EXPECT_EQ(diagnostics.lines.back(), c.leftLine);
            break;
        case Then::stay:
            answer(Answer::stay);
            EXPECT_FALSE(waiting.isQuitting());
            EXPECT_TRUE(told.back().empty()) << "the notice closes";
            EXPECT_EQ(resumed, 1);
            disks.book.reset();
            heldFlush.answer();
            // The disks answer after the user chose to stay, and the writes that then complete
            // must not end the program. An end that came late would show within these 100 ms.
            EXPECT_FALSE(testing::runUntil([&] { return ended > 0; }, 100));
            break;
        }
        EXPECT_EQ(left, c.then == Then::quitAnyway ? 1 : 0);
        if (c.then != Then::disksAnswer) {
            EXPECT_EQ(ended, 0);
        }
    }
}

// The end hands the book the lines the model changed since its last save, not the whole
// state: a line the model never told of is not written, and with nothing new, nothing is
// written at all, even on a disk that takes nothing.
TEST_F(QuitControllerTest, AnEndWritesOnlyTheLinesChangedSinceTheLastSave) {
    // The second contact is in the state but is not noted as changed, so it would reach the book
    // only if the whole state were written.
    state.contacts.emplace("c2", Stamped<Contact>(Contact{"c2", "Bea", {}, {}, {}},
                                                  "2025-03-14T09:00:00.000Z", store->deviceId));
    UnsavedLines& unsaved = store->database.unsavedLines();
    // This takes the book as holding the state as it stands, so what is noted afterwards is all
    // that remains to be written. The keys have the form table/id.
    unsaved.noteHeld();
    unsaved.noteChanged({"contacts/c1"});
    quit.setBook(book());
    quit.requestQuit(QuitController::Asker::nobody);
    ASSERT_TRUE(testing::runUntil([&] { return finished > 0; }));
    EXPECT_EQ(
        SQLiteProbe(folder / "book.sqlite").rows("SELECT id FROM line WHERE tbl = 'contacts'"),
        (std::vector<std::string>{"c1"}));
    EXPECT_TRUE(store->lastSavedAt);
}

TEST_F(QuitControllerTest, AnEndWithNothingNewWritesNothing) {
    store->database.unsavedLines().noteHeld();
    // A full disk and a trigger that refuses inserts stand guard together: a write tried here
    // would fail and leave a diagnostic line.
    BookFaults::fillDisk(store->database);
    SQLiteProbe(folder / "book.sqlite")
        .run("CREATE TRIGGER full BEFORE INSERT ON line "
             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    quit.setBook(book());
    DiagnosticLines diagnostics;
    quit.requestQuit(QuitController::Asker::nobody);
    ASSERT_TRUE(testing::runUntil([&] { return finished > 0; }));
    EXPECT_EQ(contactsInBook(), 0u);
    // An end with nothing to write still counts as a save and gets its stamp.
    EXPECT_TRUE(store->lastSavedAt);
    // The message is built only when the check fails, that is when there is a line, so front() is
    // not called on an empty list.
    EXPECT_TRUE(diagnostics.lines.empty()) << diagnostics.lines.front();
}

// A signal (or the session's end) while the quit asks or waits for a disk ends the run
// within its bound: nobody answers the question any more, and a disk that does not
// answer is left.
TEST_F(QuitControllerTest, ASignalWhileTheQuitAsksOrWaitsEndsTheRun) {
    using Timing = QuitController::Timing;
    enum class Open { calendarQuestion, diskNotice, diskWaitOfASignal };
    struct Case {
        const char* name;
        Open open;
        Timing timing;
        // True when the run ends by leaving a disk behind, and so through `leftWithoutWaiting` in
        // place of `finished`.
        bool leaves;
    };
    const Case cases[] = {
        {"a signal at the calendar question", Open::calendarQuestion, Timing::mayWait, false},
        {"the session's end at the calendar question", Open::calendarQuestion, Timing::atOnce,
         false},
        {"a signal at the disk's notice", Open::diskNotice, Timing::mayWait, true},
        {"the session's end at the disk's notice", Open::diskNotice, Timing::atOnce, true},
        {"a signal's own quit on a hung disk", Open::diskWaitOfASignal, Timing::mayWait, true},
    };
    const WaitingCalendarWrites waiting{{{"Flu jab", "/cal/family", "Family"}}, std::nullopt, ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds are, in order, for the calendar passes, for the notice to the window and for
        // a disk once nobody is there to answer. The last, 100 ms, is what ends the cases with a
        // hung book.
        QuitController ending([this] { return now; }, nullptr, 5000ms, 30ms, 100ms);
        std::optional<HungBook> hung;
        // The calendar question comes after the book's write, so that case needs a disk that
        // works. The other cases need one that hangs.
        if (c.open != Open::calendarQuestion)
            hung.emplace(store->database);
        int ended = 0;
        int left = 0;
        QObject::connect(&ending, &QuitController::finished, [&] { ++ended; });
        QObject::connect(&ending, &QuitController::leftWithoutWaiting, [&] { ++left; });
        ending.setBook(book());
        ending.setCalendars({[&] { return waiting; }, [] {}});
        bool asked = false;
        ending.setAskCalendarWrites(
            [&](const WaitingCalendarWrites&, std::function<void(QuitController::CalendarAnswer)>) {
                asked = true;
            });
        bool told = false;
        ending.setTellWaits([&](const QuitController::DiskWaits& waits,
                                std::function<void(QuitController::WaitAnswer)>) {
            // Once set, this stays set. An empty report closes the notice and must not count as
            // having been told.
            told = told || !waits.empty();
        });
        DiagnosticLines diagnostics;
        if (c.open == Open::diskWaitOfASignal) {
            // Nobody is asked from the start here, so this single request has to reach the bound
            // by itself.
            ending.requestQuit(QuitController::Asker::nobody);
        } else {
            ending.requestQuit();
            ASSERT_TRUE(testing::runUntil([&] { return asked || told; }));
            ending.requestQuit(QuitController::Asker::nobody, c.timing);
        }
        // Either signal counts as the end. The 2 s allowed are well under the 5 s bound of the
        // passes, so that bound cannot be what ends the run.
        EXPECT_TRUE(testing::runUntil([&] { return ended + left > 0; }, 2000));
        EXPECT_EQ(left, c.leaves ? 1 : 0);
        EXPECT_EQ(ended, c.leaves ? 0 : 1);
        if (!c.leaves) {
            EXPECT_THAT(diagnostics.lines,
                        Contains("Quit: calendar writes kept for the next start: \u201cFlu "
                                 "jab\u201d in Family"));
        }
    }
}

// What the book cannot take at the end is kept in the first folder that takes a file,
// synced, with a question whose default quits without losing it; the next start brings
// it into the book and says so once.
TEST_F(UnwrittenQuitTest, WhatTheBookCannotTakeIsKeptAndBroughtInAtTheNextStart) {
    // The first place cannot be used as a folder, so the rescue has to pass over it and go on to
    // the second.
    std::ofstream(temp / "blocked") << "a file where a folder should be";
    const std::vector<std::filesystem::path> places{temp / "blocked", temp / "state"};
    store->setRescuePlaces(places);
    DiagnosticLines diagnostics;
    quit.requestQuit();
    ASSERT_TRUE(testing::runUntil([&] { return !asked.empty(); }));
    ASSERT_TRUE(asked[0].keptIn);
    const std::filesystem::path kept = *asked[0].keptIn;
    EXPECT_EQ(kept.parent_path(), temp / "state");
    EXPECT_EQ(asked[0].names.titles, (std::vector<std::string>{"Chose 1000", "Anne"}));
    // Nothing is lost by this answer, as the file was written before the question was asked.
    answer(QuitController::Answer::quit);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(thingInBook());
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_THAT(diagnostics.lines, Contains("Quit: no rescue file in " +
                                            (temp / "blocked").string() + ": it is not a folder"));
    EXPECT_THAT(diagnostics.lines,
                Contains(StartsWith("Quit: not written to the book (database or disk is full")));

    // The next start, the disk with room again.
    store = std::make_unique<StateStore>(defaults, folder, machineId);
    // The places have to be set before load(), which looks in them for a file to bring in.
    store->setRescuePlaces(places);
    const auto loaded = store->load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->trackers.at("t1").value.title, "Chose 1000");
    EXPECT_TRUE(loaded->contacts.contains("c1"));
    EXPECT_TRUE(thingInBook());
    // The file goes once its lines are in the book; left behind, it would be found again at a
    // later start.
    EXPECT_FALSE(std::filesystem::exists(kept)) << "the book holds them now";
    const auto broughtIn = store->takeBroughtIn();
    ASSERT_TRUE(broughtIn);
    // Two lines: the tracker and the contact.
    EXPECT_EQ(broughtIn->lines, 2u);
    EXPECT_TRUE(broughtIn->held);
    EXPECT_FALSE(store->takeBroughtIn()) << "said once";
}

TEST_F(UnwrittenQuitTest, ASignalWhileTheQuestionIsOpenEndsTheRun) {
    DiagnosticLines diagnostics;
    quit.requestQuit();
    ASSERT_TRUE(testing::runUntil([&] { return !asked.empty(); }));
    // The question is still open and is never answered: this request takes over and ends the run
    // before it returns.
    quit.requestQuit(QuitController::Asker::nobody);
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(
        diagnostics.lines,
        Contains(StartsWith("Quit: not written to the book and lost, \u201cChose 1000\u201d")));
}

// Calendar passes that do not end (a calendar's disk stalled) are named past the notice
// bound, with the calendars' folder; quitting anyway leaves them and writes the book.
TEST_F(QuitControllerTest, CalendarPassesThatDoNotEndAreNamedAndMayBeLeft) {
    // The passes' bound is 5 s and the notice comes after 30 ms, so the user is told long before
    // the passes would be given up.
    QuitController waiting([this] { return now; }, nullptr, 5000ms, 30ms);
    int ended = 0;
    QObject::connect(&waiting, &QuitController::finished, [&] { ++ended; });
    waiting.setBook(book());
    // True without keeping `done` makes passes that can never report their end.
    waiting.setSettlePasses([](std::function<void()>) { return true; });
    waiting.setCalendars({[] { return WaitingCalendarWrites{}; }, [] {},
                          [] { return std::filesystem::path("/home/anne/calendars"); }});
    std::vector<QuitController::DiskWaits> told;
    std::function<void(QuitController::WaitAnswer)> answer;
    waiting.setTellWaits([&](const QuitController::DiskWaits& waits,
                             std::function<void(QuitController::WaitAnswer)> given) {
        told.push_back(waits);
        answer = std::move(given);
    });
    DiagnosticLines diagnostics;
    waiting.requestQuit();
    ASSERT_TRUE(testing::runUntil([&] { return !told.empty(); }, 2000));
    EXPECT_EQ(told[0].calendars, std::filesystem::path("/home/anne/calendars"));
    // The book is not among the waits yet, because its write does not start until the passes are
    // over or left.
    EXPECT_FALSE(told[0].book);
    answer(QuitController::WaitAnswer::quitAnyway);
    // Leaving the passes does not leave the book: it is written, and the run ends through
    // `finished`.
    EXPECT_TRUE(testing::runUntil([&] { return ended > 0; }));
    EXPECT_TRUE(store->lastSavedAt);
    EXPECT_TRUE(told.back().empty()) << "the notice closes";
    // The book's own write may be named too, where it takes longer than the bound.
    EXPECT_THAT(diagnostics.lines, Contains("Quit: waiting for the disk of the calendars (folder "
                                            "/home/anne/calendars) to answer"));
    EXPECT_THAT(diagnostics.lines,
                Contains("Quit: calendar copies still being written as the user quit without "
                         "waiting for them; the next start writes them again in the same files"));
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// Quitting without a book's disk that stopped answering: what the book has not said it
// holds (a save handed and held by the disk, with its calendar write, and a line changed
// since) goes to a rescue file on another disk, which the notice names before the choice;
// with no other disk, the notice names what is lost. Staying takes the file away. The
// next start brings the file in, and a disk that took the write after all leaves nothing
// to bring in twice.
TEST_F(QuitControllerTest, QuittingWithoutTheBooksDiskKeepsWhatItHasNotTakenOnAnother) {
    using Answer = QuitController::WaitAnswer;
    enum class Then { quitAnyway, stay };
    struct Case {
        const char* name;
        // When false, both folders are given the same device number as the book's disk, so neither
        // may take the rescue file.
        bool anotherDisk;
        Then then;
        // The disk took the held write after the quit (the process held by it ends then).
        bool lateAnswer;
    };
    const Case cases[] = {
        {"kept, the disk never answers", true, Then::quitAnyway, false},
        {"kept, the disk answers late", true, Then::quitAnyway, true},
        {"no other disk", false, Then::quitAnyway, false},
        {"the user stays", true, Then::stay, true},
    };
    // Puts a contact into the state alone. Whether the book hears of it is up to the caller,
    // through a save or a note of the change.
    const auto contact = [this](const char* id, const char* name) {
        state.contacts.insert_or_assign(id, Stamped<Contact>(Contact{id, name, {}, {}, {}},
                                                             "2025-03-14T09:00:00.000Z",
                                                             store->deviceId));
    };
    const std::filesystem::path off = temp / "other-disk", asIs = temp / "book-as-is";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is closed before its folder is removed, and the two contacts of the previous
        // case leave the state, so that each case begins with an empty book.
        store.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(off);
        state.contacts.erase("c2");
        state.contacts.erase("c3");
        store = std::make_unique<StateStore>(defaults, folder, machineId);
        store->load();
        // The book's disk is device 1; the other folder is on device 2, or on 1 too.
        store->setRescuePlaces({folder, off}, {1, c.anotherDisk ? 2 : 1}, 1);
        // The fixture's contact is declared held although it was never written. It therefore never
        // reaches the book in this test, and the counts at the end speak of the two new contacts.
        store->database.unsavedLines().noteHeld();
        QuitController waiting([this] { return now; }, nullptr, 5000ms, 30ms);
        auto withNames = book();
        withNames.namesOf = [this](const std::set<std::string>& keys) {
            return unwrittenNames(state, keys);
        };
        waiting.setBook(withNames);
        std::vector<QuitController::DiskWaits> told;
        std::function<void(Answer)> answer;
        waiting.setTellWaits(
            [&](const QuitController::DiskWaits& waits, std::function<void(Answer)> given) {
                told.push_back(waits);
                answer = std::move(given);
            });
        int left = 0;
        QObject::connect(&waiting, &QuitController::leftWithoutWaiting, [&] { ++left; });

        // The book has to hang before the save below, so that the save is handed over but held.
        std::optional<HungBook> hung(std::in_place, store->database);
        // The book as it is, whatever a late answer of its disk writes.
        std::filesystem::remove_all(asIs);
        // Copied before either new contact exists, so this copy stands for a disk that never took
        // the writes.
        std::filesystem::copy(folder, asIs);
        contact("c2", "Bea");
        // The first contact is handed to the book together with its calendar write, and both wait
        // on the hung disk. Having been handed over does not make them held, so the rescue file
        // must include them.
        store->database.saveChanges(restricted(state, std::set<std::string>{"contacts/c2"}),
                                    {"contacts/c2"}, {{"calendar.write/c2", "{\"uid\":\"u2\"}"}});
        contact("c3", "Cleo");
        // The second contact is changed but not yet handed to the book, the other way in which a
        // change can be missing from it.
        store->database.unsavedLines().noteChanged({"contacts/c3"});

        DiagnosticLines diagnostics;
        waiting.requestQuit();
        ASSERT_TRUE(testing::runUntil([&] { return !told.empty(); }));
        ASSERT_TRUE(told.back().bookChanges) << "the notice says where the changes went";
        const QuitController::KeptOff kept = *told.back().bookChanges;
        // Device numbers decide: with 1 and 2 the second folder takes the file, with 1 and 1 no
        // folder does.
        EXPECT_EQ(kept.file.has_value(), c.anotherDisk);
        if (!c.anotherDisk) {
            EXPECT_EQ(kept.lost.titles, (std::vector<std::string>{"Bea", "Cleo"}));
        }
        if (kept.file) {
            EXPECT_EQ(kept.file->parent_path(), off) << "never beside the hung book";
            const auto found = RescueFile::find({off}, folder / "book.sqlite");
            ASSERT_EQ(found.size(), 1u);
            // Both contacts are in the file, the one held in the save and the one changed after
            // it, and the calendar write goes with them as a device entry.
            EXPECT_EQ(found[0].changes.lines.size(), 2u);
            EXPECT_EQ(found[0].changes.device,
                      (DeviceEntryChanges{{"calendar.write/c2", "{\"uid\":\"u2\"}"}}));
        }

        if (c.then == Then::stay) {
            answer(Answer::stay);
            // The file is awaited and not expected to be gone the moment the answer returns.
            EXPECT_TRUE(testing::runUntil([&] {
                return RescueFile::find({off}, folder / "book.sqlite").empty();
            })) << "the file goes: the book takes them once its disk answers";
            // The disk is let go before the next case, which closes the store and removes its
            // folder.
            hung.reset();
            continue;
        }
        answer(Answer::quitAnyway);
        EXPECT_EQ(left, 1);
        EXPECT_EQ(diagnostics.lines.back(),
                  "Quit: quit without waiting for the disk of the book (folder " + folder.string() +
                      "); " +
                      (c.anotherDisk ? "what the book had not taken is kept in " +
                                           kept.file->string() + " for the next start"
                                     : "what they had not taken is lost, \u201cBea\u201d, "
                                       "\u201cCleo\u201d; no folder off the book's disk took a "
                                       "rescue file"));
        // The held writes can now go through to the folder. For a disk that never answers, that is
        // undone below.
        hung.reset();
        // The run ends: the next start, the disk answering.
        store.reset();
        if (!c.lateAnswer) {
            // The copy made before the writes takes the place of the folder, as if the disk had
            // never taken them.
            std::filesystem::remove_all(folder);
            std::filesystem::copy(asIs, folder);
        }
        store = std::make_unique<StateStore>(defaults, folder, machineId);
        // No devices are given at this start: the places are only searched for a file that is
        // already there.
        store->setRescuePlaces({folder, off});
        const GlobalState loaded = store->load().value_or(GlobalState{});
        // The contacts survive through either way, the rescue file or the late answer. They are
        // lost only in the case that has neither.
        const bool keeps = c.anotherDisk || c.lateAnswer;
        EXPECT_EQ(loaded.contacts.contains("c2"), keeps);
        EXPECT_EQ(loaded.contacts.contains("c3"), keeps);
        const auto broughtIn = store->takeBroughtIn();
        // Two lines come in when the file is all there is. After a late answer the book already
        // holds both contacts, so the file adds 0, and without another disk there is no file to
        // read.
        EXPECT_EQ(broughtIn ? broughtIn->lines : 0u, c.anotherDisk && !c.lateAnswer ? 2u : 0u)
            << "a line the book holds already is not brought in again";
        EXPECT_TRUE(RescueFile::find({off}, folder / "book.sqlite").empty());
        // The contacts number 2 and not 3 because the fixture's own was declared held without
        // being written.
        EXPECT_EQ(contactsInBook(), keeps ? 2u : 0u);
    }
}

} // namespace
} // namespace norvalle
