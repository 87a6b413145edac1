/*
 * Checks that several handlers share one wait on the app's activity and that the wait ends with
 * the notices object.
 */
#include "app/model/AppActivationNotices.hpp"

#include "tests/support/FakeAppActivity.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(AppActivationNotices, EveryActivationReachesEveryHandlerUntilTheNoticesGo) {
    FakeAppActivity activity(false);
    int first = 0;
    int second = 0;
    {
        AppActivationNotices notices(activity);
        notices.onEveryActivation([&first] { ++first; });
        notices.onEveryActivation([&second] { ++second; });
        EXPECT_EQ(activity.pendingWaits(), 1u);
        // Two rounds, since one would not show that activations are still heard after the first.
        for (int round = 0; round < 2; ++round) {
            activity.setActive(true);
            activity.setActive(false);
        }
        EXPECT_EQ(first, 2);
        EXPECT_EQ(second, 2);
    }
    EXPECT_EQ(activity.pendingWaits(), 0u);
}

} // namespace
} // namespace norvalle
