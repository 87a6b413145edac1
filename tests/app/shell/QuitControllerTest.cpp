#include "app/shell/QuitController.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A store over a real book, the state the model would hold, and the quit's outcome.
class QuitControllerTest : public ::testing::Test {
protected:
    QuitControllerTest() {
        std::ofstream(machineId) << "machine-one\n";
        store = std::make_unique<StateStore>(defaults, folder, machineId);
        store->load();
        store->clockOffset = -2.5;
        state.contacts.emplace("c1", Stamped<Contact>(Contact{"c1", "Anne", {}, {}, {}},
                                                      "2025-03-14T09:00:00.000Z", store->deviceId));
        QObject::connect(&quit, &QuitController::finished, [this] { ++finished; });
    }

    QuitController::Book book(bool unavailable = false) {
        return {[unavailable] { return unavailable; }, [this] { return state; }, store.get()};
    }

    // The contacts in the book as a fresh reader finds them.
    std::size_t contactsInBook() {
        return SQLiteProbe(folder / "book.sqlite")
            .rows("SELECT id FROM line WHERE tbl = 'contacts'")
            .size();
    }

    TempFolder temp;
    MemoryDefaults defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";
    std::unique_ptr<StateStore> store;
    GlobalState state;
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2024), std::chrono::May,
                                                          std::chrono::day(1))) +
        8h + 30min + 2623ms;
    QuitController quit{[this] { return now; }};
    int finished = 0;
};

TEST_F(QuitControllerTest, EndsAtOnceWithoutSavingBeforeTheWindowOrWithoutABook) {
    for (bool windowShown : {false, true}) {
        QuitController early([this] { return now; });
        int ended = 0;
        QObject::connect(&early, &QuitController::finished, [&] { ++ended; });
        if (windowShown)
            early.setBook(book(/*unavailable=*/true));
        early.requestQuit();
        EXPECT_EQ(ended, 1);
    }
    EXPECT_EQ(contactsInBook(), 0u);
    EXPECT_FALSE(store->lastSavedAt);
}

TEST_F(QuitControllerTest, SavesTheStateAndStampsTheSaveWithTheClockOffset) {
    quit.setBook(book());
    quit.setLastPush([](auto) { return false; });
    quit.requestQuit();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(contactsInBook(), 1u);
    // 08:30:02.623 moved 2.5 s back.
    EXPECT_EQ(store->lastSavedAt, "2024-05-01T08:30:00.123Z");
}

TEST_F(QuitControllerTest, WaitsForTheLastPushAndIgnoresRepeatedRequests) {
    quit.setBook(book());
    int pushes = 0;
    std::function<void()> pushDone;
    quit.setLastPush([&](std::function<void()> done) {
        ++pushes;
        pushDone = std::move(done);
        return true;
    });
    quit.requestQuit();
    quit.requestQuit();
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(finished, 0);
    pushDone();
    EXPECT_EQ(finished, 1);
    quit.requestQuit();
    EXPECT_EQ(finished, 1);
}

TEST_F(QuitControllerTest, AFailedWriteIsNotRecordedAsASave) {
    SQLiteProbe(folder / "book.sqlite")
        .run("CREATE TRIGGER full BEFORE INSERT ON line "
             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    quit.setBook(book());
    DiagnosticLines diagnostics;
    quit.requestQuit();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(store->lastSavedAt);
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_TRUE(diagnostics.lines[0].starts_with("BookDatabase: write failed, "));
}

} // namespace
} // namespace norvalle
