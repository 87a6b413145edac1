// The book's load begun before the model, as the program begins it: the model takes the
// load's state, or its failure, or the lock's refusal, as it takes its own load's.
#include "tests/app/model/AppModelFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;

class AppModelStartedLoadTest : public AppModelFixture {
protected:
    // The flag is set after the fixture's own set-up and before a test calls makeModel, which is
    // when it is read.
    void SetUp() override {
        AppModelFixture::SetUp();
        loadsBeforeTheModel = true;
    }
};

// A book that holds one setting, and a model made over it that has not taken it yet.
class AppModelNotTakenLoadTest : public AppModelStartedLoadTest {
protected:
    // The first model writes the setting and is let go, so that the second finds it in the book.
    // takesStartedLoad is turned off only between the two, which leaves the second model's load
    // begun but waiting for the test.
    void SetUp() override {
        AppModelStartedLoadTest::SetUp();
        makeModel();
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            setSetting(state, "share.name", "Ada", stamp, device);
        });
        model.reset();
        takesStartedLoad = false;
        makeModel();
    }
};

TEST_F(AppModelNotTakenLoadTest, TheModelHoldsNoBookAndStartsNothingUntilItTakesTheLoad) {
    EXPECT_TRUE(model->state().settings.empty());
    EXPECT_FALSE(model->isBookUnavailable());
    // The revision serves as the sign of a start: 0 before the model has started, 1 after.
    EXPECT_EQ(model->calendarsRevision(), 0) << "nothing started";

    model->takeStartedLoad();
    ASSERT_TRUE(model->state().settings.contains("share.name"));
    EXPECT_EQ(model->calendarsRevision(), 1);
    // A second take finds nothing left to take; a repeated start would raise the revision to 2.
    model->takeStartedLoad();
    EXPECT_EQ(model->calendarsRevision(), 1) << "taken once";
}

TEST_F(AppModelNotTakenLoadTest, AWriteBeforeTheLoadIsTakenTakesItFirst) {
    // Were this applied to the still empty state, either the later load would wipe the theme or
    // the book would lose the name. Both settings must therefore be there already, before
    // takeStartedLoad is called.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "theme", "dark", stamp, device);
    });
    const auto bothSettings = [](const GlobalState& state) {
        return state.settings.contains("share.name") && state.settings.contains("theme");
    };
    EXPECT_TRUE(bothSettings(model->state()));
    model->takeStartedLoad();
    EXPECT_TRUE(bothSettings(model->state())) << "the write is not undone by the load";

    // Switched back on so that this model takes its load by itself and shows what was really
    // stored.
    takesStartedLoad = true;
    makeModel();
    EXPECT_TRUE(bothSettings(model->state())) << "and both are in the book";
}

TEST_F(AppModelStartedLoadTest, ALoadThatFailsLeavesTheModelUnavailableUntilARetry) {
    // A folder at the book's path makes the opening fail, whichever side begins the load.
    std::filesystem::create_directories(folder / "book.sqlite");
    // Made before the model, since the failure is reported while the model is being made.
    DiagnosticLines diagnostics;
    makeModel();
    EXPECT_THAT(diagnostics.lines, Contains(StartsWith("AppModel: the book does not open, ")));
    EXPECT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(model->calendarsRevision(), 0) << "nothing started";

    // The folder is empty, so remove can take it away and leave the path free for the retry.
    std::filesystem::remove(folder / "book.sqlite");
    model->reopenBook();
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_EQ(model->calendarsRevision(), 1);
}

TEST_F(AppModelStartedLoadTest, TheLocksRefusalKeepsTheBookUnopenedUntilARetryTakesTheLock) {
    const BookUnavailability heldElsewhere{BookUnavailability::Cause::openElsewhere,
                                           BookFault{BookFault::Cause::unreadable, folder}, 4242};
    // The lock callback reads this by reference on each call, so emptying it later lets the next
    // attempt succeed without a new callback.
    std::optional<BookUnavailability> refusal = heldElsewhere;
    int lockCalls = 0;
    // Has to be in place before makeModel, which asks for the lock.
    lockBook = [&] {
        ++lockCalls;
        return BookLockCheck{refusal, std::nullopt};
    };
    makeModel();
    EXPECT_EQ(lockCalls, 1) << "asked once, before the load";
    EXPECT_TRUE(model->isBookUnavailable());
    ASSERT_TRUE(model->bookUnavailability());
    // The refusal reaches the caller unchanged, its cause and details included.
    EXPECT_EQ(*model->bookUnavailability(), heldElsewhere);
    EXPECT_FALSE(std::filesystem::exists(folder / "book.sqlite")) << "never opened";

    refusal.reset();
    // The retry goes through the lock again before it opens the book, hence the second call; the
    // file comes into being only now.
    model->reopenBook();
    EXPECT_EQ(lockCalls, 2);
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_TRUE(std::filesystem::exists(folder / "book.sqlite"));
}

} // namespace
} // namespace norvalle
