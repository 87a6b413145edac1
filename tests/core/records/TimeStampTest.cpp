/*
 * Checks stampAfter, which takes a UTC timestamp text of fixed shape and returns the one a
 * millisecond later, or no value for a text it refuses.
 */
#include "core/records/TimeStamp.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

struct StampCase {
    const char* stamp;
    std::optional<std::string> after;
};

// The cases carry into ever larger units: .998 stays within the fraction, .999 moves on the
// second, then the hour, and at the end of a day the date, once into a leap day and once into a
// new year.
TEST(StampAfterTest, MovesOnByOneMillisecond) {
    const StampCase cases[] = {
        {"2025-03-14T09:26:53.123Z", "2025-03-14T09:26:53.124Z"},
        {"2025-03-14T09:26:53.000Z", "2025-03-14T09:26:53.001Z"},
        {"2025-03-14T09:26:53.998Z", "2025-03-14T09:26:53.999Z"},
        {"2025-03-14T09:26:53.999Z", "2025-03-14T09:26:54.000Z"},
        {"2025-03-14T09:59:59.999Z", "2025-03-14T10:00:00.000Z"},
        {"2024-02-28T23:59:59.999Z", "2024-02-29T00:00:00.000Z"},
        {"2024-12-31T23:59:59.999Z", "2025-01-01T00:00:00.000Z"},
        // The fraction reads as a signed decimal integer.
        {"2025-03-14T09:26:53.+12Z", "2025-03-14T09:26:53.013Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stampAfter(c.stamp), c.after) << c.stamp;
    }
}

TEST(StampAfterTest, RefusesOtherTexts) {
    // Length alone does not decide: the text without Z has 24 characters, as many as the accepted
    // ones.
    const char* refused[] = {
        "2025-03-14T09:26:53Z",      // no milliseconds
        "2025-03-14T09:26:53.1234Z", // 25 characters
        "2025-03-14T09:26:53.12Z",   // 23 characters
        "2025-03-14T09:26:53.-01Z",  // negative milliseconds
        "2025-03-14T09:26:53.1a3Z",
        "2025-03-14T09:26:53.1234", // no Z
        "2025-02-30T09:26:53.123Z", // no such day
        "2025-03-14T24:00:00.123Z",
        "2025-03-14T09:60:00.123Z",
        "2025-03-14 09:26:53.123Z",
        "2025-03-14T09:26.53.123Z", // three pieces at the points
        "",
    };
    for (const char* stamp : refused) {
        EXPECT_EQ(stampAfter(stamp), std::nullopt) << stamp;
    }
}

} // namespace
} // namespace norvalle
