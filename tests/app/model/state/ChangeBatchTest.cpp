/*
 * Checks that steps noted while a batch is open are told as one call of the callback, made when
 * the outermost handle leaves its scope, and that a step noted outside a batch is told at once.
 */
#include "app/model/state/ChangeBatch.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ChangeBatchTest, StepsOfNestedBatchesAreToldOnceWhenTheOutermostCloses) {
    int told = 0;
    ChangeBatch batch([&told] { ++told; });
    {
        const auto outer = batch.open();
        batch.note();
        {
            const auto inner = batch.open();
            batch.note();
        }
        EXPECT_EQ(told, 0) << "the inner batch closing tells nothing";
        batch.note();
    }
    EXPECT_EQ(told, 1);
    { const auto quiet = batch.open(); }
    EXPECT_EQ(told, 1) << "a batch with no step tells nothing";
    batch.note();
    EXPECT_EQ(told, 2) << "a step with no batch open is told at once";
}

} // namespace
} // namespace norvalle
