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
    void SetUp() override {
        AppModelFixture::SetUp();
        loadsBeforeTheModel = true;
    }
};

TEST_F(AppModelStartedLoadTest, ALoadThatFailsLeavesTheModelUnavailableUntilARetry) {
    std::filesystem::create_directories(folder / "book.sqlite");
    DiagnosticLines diagnostics;
    makeModel();
    EXPECT_THAT(diagnostics.lines, Contains(StartsWith("AppModel: the book does not open, ")));
    EXPECT_TRUE(model->isBookUnavailable());
    EXPECT_EQ(model->calendarsRevision(), 0) << "nothing started";

    std::filesystem::remove(folder / "book.sqlite");
    model->reopenBook();
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_EQ(model->calendarsRevision(), 1);
}

TEST_F(AppModelStartedLoadTest, TheLocksRefusalKeepsTheBookUnopenedUntilARetryTakesTheLock) {
    const BookUnavailability heldElsewhere{BookUnavailability::Cause::openElsewhere,
                                           BookFault{BookFault::Cause::unreadable, folder}, 4242};
    std::optional<BookUnavailability> refusal = heldElsewhere;
    int lockCalls = 0;
    lockBook = [&] {
        ++lockCalls;
        return BookLockCheck{refusal, std::nullopt};
    };
    makeModel();
    EXPECT_EQ(lockCalls, 1) << "asked once, before the load";
    EXPECT_TRUE(model->isBookUnavailable());
    ASSERT_TRUE(model->bookUnavailability());
    EXPECT_EQ(*model->bookUnavailability(), heldElsewhere);
    EXPECT_FALSE(std::filesystem::exists(folder / "book.sqlite")) << "never opened";

    refusal.reset();
    model->reopenBook();
    EXPECT_EQ(lockCalls, 2);
    EXPECT_FALSE(model->isBookUnavailable());
    EXPECT_TRUE(std::filesystem::exists(folder / "book.sqlite"));
}

} // namespace
} // namespace norvalle
