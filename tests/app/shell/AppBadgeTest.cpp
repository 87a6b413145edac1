/*
 * Keeps the number on the app's badge in step with the model's actionable count. The tests record
 * each number the badge shows and compare the list. The badge shows one number as soon as it is
 * made and later ones only when the event loop turns, so a test has to run the loop before it
 * looks.
 */
#include "app/shell/AppBadge.hpp"

#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/model/listing/ListingThings.hpp"
#include "tests/app/shell/ShellApplication.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listing_things;

class AppBadgeTest : public AppModelFixture {
protected:
    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
    }

    void makeBadge() {
        badge = std::make_unique<AppBadge>(*model,
                                           [this](std::int64_t count) { shown.push_back(count); });
    }

    std::unique_ptr<AppBadge> badge;
    std::vector<std::int64_t> shown;
};

TEST_F(AppBadgeTest, AnUnavailableBookShowsNoBadge) {
    std::filesystem::create_directories(folder / "book.sqlite");
    DiagnosticLines quiet;
    makeModel();
    makeBadge();
    EXPECT_EQ(shown, std::vector<std::int64_t>{0});
}

TEST_F(AppBadgeTest, FollowsTheActionableCountOnceForManyChangesInOneTurn) {
    makeModel();
    makeBadge();
    EXPECT_EQ(shown, std::vector<std::int64_t>{0});

    GlobalState state;
    put(state, thing("t1", "Dentist"));
    model->setState(state);
    put(state, thing("t2", "Optician"));
    model->setState(state);
    EXPECT_EQ(shown.size(), 1u) << "nothing before the next turn";
    testing::runUntil([&] { return shown.size() > 1; }, 1000);
    // The condition never holds, so the loop runs its full time and a surplus count would still
    // reach the list.
    testing::runUntil([] { return false; }, 50);
    auto actionable = model->listing()->lists.actionable;
    EXPECT_EQ(actionable, 2) << "two things long due to book";
    // Two states were set but one count follows: {0, 2} and not {0, 1, 2}.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, actionable}));

    model->setState(GlobalState());
    testing::runUntil([&] { return shown.size() > 2; }, 1000);
    EXPECT_EQ(shown.back(), 0);
}

} // namespace
} // namespace norvalle
