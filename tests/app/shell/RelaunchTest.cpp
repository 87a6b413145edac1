// The relaunch with the real lock of the book and the real hand-over socket: the new
// copy is started only after this one stopped listening, wrote the book and let go of
// the lock, so that it takes the book instead of handing itself over to a dying copy.

#include "app/shell/Relaunch.hpp"

#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceServer.hpp"
#include "app/shell/QuitController.hpp"
#include "app/storage/BookLock.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/TempFolder.hpp"

#include <QFileInfo>
#include <fstream>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// What a new copy would find at the moment it is started.
struct Start {
    QString program;
    QStringList arguments;
    bool socketAnswers = false;
    std::size_t contactsInBook = 0;
    bool lockFree = false;
};

class RelaunchTest : public ::testing::Test {
protected:
    RelaunchTest() {
        testing::shellApplication();
        std::ofstream(machineId) << "machine-one\n";
        store = std::make_unique<StateStore>(defaults, folder, machineId);
        store->load();
        state.contacts.emplace("c1", Stamped<Contact>(Contact{"c1", "Anne", {}, {}, {}},
                                                      "2025-03-14T09:00:00.000Z", store->deviceId));
        (void)acquireBookLock(folder, {}, 0ms);
        EXPECT_TRUE(server.listen());
        quit.setBook(
            {[] { return false; }, [this]() -> const GlobalState& { return state; }, store.get()});
        QObject::connect(&quit, &QuitController::finished, [this] { ++quitsEnded; });
    }

    ~RelaunchTest() override { releaseBookLock(); }

    bool socketAnswers() { return handOverToRunningCopy(socketName, {{"norvalle:x"}, {}}, 300ms); }

    bool lockFree() { return BookLock::take(folder, 0ms).outcome() == BookLock::Outcome::locked; }

    std::size_t contactsInBook() {
        return SQLiteProbe(folder / "book.sqlite")
            .rows("SELECT id FROM line WHERE tbl = 'contacts'")
            .size();
    }

    // Finishes with a starter that records what the new copy would meet.
    bool finish(std::optional<Start>& started, bool starts = true) {
        return relaunch.finish(
            releaseBookLock, "/opt/norvalle/bin/norvalle", {"-AppleLanguages", "en"},
            [&](const QString& program, const QStringList& arguments) {
                started = Start{program, arguments, socketAnswers(), contactsInBook(), lockFree()};
                return starts;
            });
    }

    TempFolder temp;
    MemoryDefaults defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";
    QString socketName = QString::fromStdString((temp / "instance").string());
    std::unique_ptr<StateStore> store;
    GlobalState state;
    InstanceServer server{socketName};
    QuitController quit{[] { return std::chrono::system_clock::now(); }};
    Relaunch relaunch{server, quit};
    int quitsEnded = 0;
};

TEST_F(RelaunchTest, StartsTheNewCopyLastOnceTheBookIsWrittenAndFree) {
    ASSERT_FALSE(lockFree());
    relaunch.request();
    EXPECT_FALSE(server.isListening());
    EXPECT_FALSE(QFileInfo::exists(socketName));
    EXPECT_TRUE(testing::runUntil([&] { return quitsEnded > 0; }));
    EXPECT_EQ(contactsInBook(), 1u);
    // Until the program's end has let go of the book, nothing is started.
    EXPECT_FALSE(lockFree());

    std::optional<Start> started;
    EXPECT_TRUE(finish(started));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->program, "/opt/norvalle/bin/norvalle");
    EXPECT_EQ(started->arguments, (QStringList{"-AppleLanguages", "en"}));
    EXPECT_FALSE(started->socketAnswers);
    EXPECT_EQ(started->contactsInBook, 1u);
    EXPECT_TRUE(started->lockFree);
}

TEST_F(RelaunchTest, AQuitWithoutARelaunchStartsNothingAndKeepsTheLock) {
    quit.requestQuit();
    std::optional<Start> started;
    EXPECT_TRUE(finish(started));
    EXPECT_FALSE(started);
    EXPECT_FALSE(lockFree());
}

TEST_F(RelaunchTest, ASecondRequestDoesNothingMore) {
    relaunch.request();
    relaunch.request();
    EXPECT_TRUE(testing::runUntil([&] { return quitsEnded > 0; }));
    testing::runUntil([] { return false; }, 50);
    EXPECT_EQ(quitsEnded, 1);
}

// The quit asks about calendar writes that wait and the user stays: this copy goes on,
// found by later launches again, and no new copy starts when it quits later.
TEST_F(RelaunchTest, ARelaunchWhoseQuitTheUserCallsOffStartsNothing) {
    std::function<void(QuitController::CalendarAnswer)> answer;
    quit.setCalendars(
        {[] {
             return WaitingCalendarWrites{{{"Flu jab", "/cal/family", "Family"}}, {}, {}};
         },
         {}});
    quit.setAskCalendarWrites([&](const WaitingCalendarWrites&,
                                  std::function<void(QuitController::CalendarAnswer)> given) {
        answer = std::move(given);
    });
    relaunch.request();
    ASSERT_TRUE(testing::runUntil([&] { return bool(answer); }));
    answer(QuitController::CalendarAnswer::stay);
    EXPECT_TRUE(server.isListening());
    EXPECT_TRUE(QFileInfo::exists(socketName));

    quit.setCalendars({});
    quit.requestQuit();
    EXPECT_TRUE(testing::runUntil([&] { return quitsEnded > 0; }));
    std::optional<Start> started;
    EXPECT_TRUE(finish(started));
    EXPECT_FALSE(started);
}

TEST_F(RelaunchTest, ANewCopyThatDoesNotStartIsReportedAndTheBookStaysFree) {
    relaunch.request();
    DiagnosticLines lines;
    std::optional<Start> started;
    EXPECT_FALSE(finish(started, /*starts=*/false));
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"Relaunch: the new copy did not start"}));
    EXPECT_TRUE(lockFree());
}

TEST(RelaunchArguments, KeepTheRunsArgumentsButItsLinksAndItsLanguage) {
    struct Case {
        QStringList given;
        QStringList kept;
    };
    const Case cases[] = {
        {{}, {}},
        {{"-today", "2025-03-14", "--verbose"}, {"-today", "2025-03-14", "--verbose"}},
        {{"norvalle://signin?code=123", "-today", "2025-03-14"}, {"-today", "2025-03-14"}},
        {{"-AppleLanguages", "fr", "-today", "2025-03-14"}, {"-today", "2025-03-14"}},
        // A link given as a default's value is that value, not a link to open.
        {{"-start", "norvalle:x"}, {"-start", "norvalle:x"}},
        {{"-AppleLanguages"}, {"-AppleLanguages"}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(relaunchArguments(test.given), test.kept) << test.given.join(' ').toStdString();
}

} // namespace
} // namespace norvalle
