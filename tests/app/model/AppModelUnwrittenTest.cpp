// A book whose writes fail and then land: the model says so on the window's thread,
// names what is missing and writes it by itself once the disk has room again.
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/BookFaults.hpp"
#include "tests/support/HungBook.hpp"

#include <QCoreApplication>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class AppModelUnwrittenTest : public AppModelFixture {
public:
    // The book's reports reach the model through the event loop. The application ends
    // with the suite, not among the exit handlers.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { application_.reset(); }

protected:
    void SetUp() override {
        AppModelFixture::SetUp();
        makeModel();
        ASSERT_FALSE(model->isBookUnavailable());
    }

    BookDatabase& book() { return model->stateStore().database; }

    // The book's queue run dry and its reports taken on this thread.
    void settle() {
        book().sync([](BookDatabase&) {});
        QCoreApplication::processEvents();
    }

    // A thing with a note long enough that its line needs pages the full disk refuses.
    void addThing(const char* id, const char* title) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker tracker =
                ActionFixture::thing(id, title, Schedule::interval(DateDuration::make(0, 1, 0, 0)));
            tracker.note = std::string(8000, 'n');
            state.trackers.insert_or_assign(id, Stamped<Tracker>(tracker, stamp, device));
        });
    }

    static NewTracker fluJab() {
        NewTracker thing;
        thing.title = "Flu jab";
        thing.category = "health";
        thing.rule.schedule = Schedule::interval(DateDuration::make(1, 0, 0, 0));
        return thing;
    }

private:
    static inline int argc_ = 1;
    static inline char name_[] = "unwritten-test";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QCoreApplication> application_;
};

TEST_F(AppModelUnwrittenTest, AFailedSaveIsToldNamedAndWrittenByItselfOnceTheDiskHasRoom) {
    int& told = count(&AppModel::unwrittenChangesChanged);
    BookFaults::fillDisk(book());
    DiagnosticLines diagnostics;
    addThing("t1", "Water the ficus");
    addThing("t2", "Call the plumber");
    EXPECT_FALSE(model->unwrittenChanges().fault()) << "told on a later turn, never waited for";
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    EXPECT_EQ(*model->unwrittenChanges().fault(), (BookFault{BookFault::Cause::diskFull, folder}));
    EXPECT_GT(told, 0);
    EXPECT_THAT(model->unwrittenNamesOf(model->unwrittenChanges().keys()).titles,
                ElementsAre("Water the ficus", "Call the plumber"));

    // The retries meet the full disk and keep the changes told.
    clock.advance(UnwrittenChanges::retryDelay);
    settle();
    EXPECT_TRUE(model->unwrittenChanges().fault());

    BookFaults::freeDisk(book());
    clock.advance(UnwrittenChanges::retryDelay);
    settle();
    EXPECT_FALSE(model->unwrittenChanges().fault());
    EXPECT_TRUE(model->unwrittenChanges().keys().empty());
    // No retry is left to write or tell anything.
    const auto toldWhenWritten = told;
    clock.advance(UnwrittenChanges::retryDelay * 3);
    settle();
    EXPECT_EQ(told, toldWhenWritten);

    makeModel(); // a new start reads both from the file
    EXPECT_TRUE(model->state().trackers.contains("t1"));
    EXPECT_TRUE(model->state().trackers.contains("t2"));
}

// A toast that says "saved" never stands while the book lacks the change.
TEST_F(AppModelUnwrittenTest, ASavedToastGivesWayToTheUnsavedWordsWhileTheBookLacksChanges) {
    model->showSavedToast({"saved", std::nullopt}, {"not saved yet", std::nullopt},
                          Toast::Button::undo);
    EXPECT_EQ(model->toast()->message, "saved");
    EXPECT_TRUE(model->toast()->tellsDone);

    BookFaults::fillDisk(book());
    addThing("t1", "Water the ficus");
    settle();
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message, "not saved yet") << "the shown toast is taken back";
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    EXPECT_FALSE(model->toast()->tellsDone) << "no success mark on a change not saved";

    model->showSavedToast({"saved again", std::nullopt}, {"still not saved", std::nullopt},
                          Toast::Button::undo);
    EXPECT_EQ(model->toast()->message, "still not saved");
    EXPECT_FALSE(model->toast()->tellsDone);

    BookFaults::freeDisk(book());
    clock.advance(UnwrittenChanges::retryDelay);
    settle();
    ASSERT_FALSE(model->unwrittenChanges().fault());
    model->showSavedToast({"saved", std::nullopt}, {"not saved yet", std::nullopt},
                          Toast::Button::undo);
    EXPECT_EQ(model->toast()->message, "saved");
}

// An action's toast and a new thing's say what they did once the book may have it, and
// "not saved yet" while the book lacks it, as the editor's does.
TEST_F(AppModelUnwrittenTest, ActionAndAddToastsSayNotSavedYetWhileTheBookLacksTheChange) {
    addThing("t1", "Water the ficus");
    settle();
    const auto completed = Action::complete(model->today());
    ASSERT_TRUE(model->applyAction(completed, "t1"));
    ASSERT_TRUE(model->toast());
    EXPECT_THAT(model->toast()->message, ::testing::StartsWith("“Water the ficus” done."));

    BookFaults::fillDisk(book());
    addThing("t2", "Call the plumber");
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    ASSERT_TRUE(model->applyAction(completed, "t2"));
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message, "“Call the plumber” changed, not saved yet.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);

    model->addThing(fluJab(), std::nullopt, {});
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message, "“Flu jab” added, not saved yet.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    BookFaults::freeDisk(book());
}

// A disk that stops answering fails nothing: the book's worker waits in the system call.
// A write the worker has not passed within the bound is told as unanswered, and the toast
// that said it was done takes it back, until the worker passes it.
TEST_F(AppModelUnwrittenTest, AWriteTheDiskLeavesUnansweredTakesBackTheToastUntilItLands) {
    int& told = count(&AppModel::unwrittenChangesChanged);
    addThing("t1", "Water the ficus");
    settle();
    clock.advance(UnwrittenChanges::answerBound * 2);
    EXPECT_FALSE(model->unwrittenChanges().isDiskSilent()) << "a write that landed at once";
    EXPECT_EQ(told, 0);

    HungBook hung(book());
    model->addThing(fluJab(), std::nullopt, {});
    ASSERT_TRUE(model->toast());
    const std::string added = model->toast()->message;
    EXPECT_THAT(added, StartsWith("“Flu jab” added"));
    EXPECT_THAT(added, Not(HasSubstr("not saved")));
    clock.advance(UnwrittenChanges::answerBound - std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->unwrittenChanges().isDiskSilent()) << "still within the bound";
    EXPECT_EQ(model->toast()->message, added);

    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(model->unwrittenChanges().isDiskSilent());
    EXPECT_TRUE(model->unwrittenChanges().lacksChanges());
    EXPECT_FALSE(model->unwrittenChanges().fault());
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(model->toast());
    EXPECT_EQ(model->toast()->message, "“Flu jab” added, not saved yet.");
    EXPECT_EQ(model->toast()->button, Toast::Button::undo);
    ASSERT_TRUE(model->applyAction(Action::complete(model->today()), "t1"));
    EXPECT_EQ(model->toast()->message, "“Water the ficus” changed, not saved yet.")
        << "said at once while the disk is silent";

    hung.answer();
    settle();
    EXPECT_FALSE(model->unwrittenChanges().isDiskSilent());
    EXPECT_FALSE(model->unwrittenChanges().lacksChanges());
    EXPECT_EQ(told, 2);
    model->showSavedToast({"saved", std::nullopt}, {"not saved yet", std::nullopt},
                          Toast::Button::undo);
    EXPECT_EQ(model->toast()->message, "saved");
}

// The lock file removed and taken by another while the model writes the book: the change
// is kept, unsaved, for that cause, and kept aside; opening the book now leaves it to the
// other, the model unavailable, until the lock is free and the retry reads the book as it
// stands, with the change brought back.
TEST_F(AppModelUnwrittenTest, ALockTakenByAnotherStopsTheWritesUntilTheBookIsOpenedAgain) {
    lockBook = [this] { return lockBeforeOpeningBook(folder); };
    makeModel();
    addThing("t1", "Water the ficus");
    settle();
    ASSERT_FALSE(model->unwrittenChanges().fault());

    std::filesystem::remove(folder / "book.lock");
    const int other = ::open((folder / "book.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    addThing("t2", "Call the plumber");
    settle();
    ASSERT_TRUE(model->unwrittenChanges().fault());
    EXPECT_EQ(*model->unwrittenChanges().fault(), (BookFault{BookFault::Cause::lockTaken, folder}));
    EXPECT_THAT(model->unwrittenNamesOf(model->unwrittenChanges().keys()).titles,
                ElementsAre("Call the plumber"));

    EXPECT_FALSE(model->openBookNow());
    EXPECT_TRUE(model->isBookUnavailable());
    ASSERT_TRUE(model->bookUnavailability());
    EXPECT_EQ(model->bookUnavailability()->cause, BookUnavailability::Cause::heldByOtherProgram);

    ::close(other);
    model->reopenBook();
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_TRUE(model->state().trackers.contains("t1"));
    // Kept aside when the lock was taken, brought back once the book opens again.
    EXPECT_TRUE(model->state().trackers.contains("t2"));
    settle();
    EXPECT_FALSE(model->unwrittenChanges().fault());
    model.reset();
    releaseBookLock();
}

} // namespace
} // namespace norvalle
