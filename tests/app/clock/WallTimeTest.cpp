/*
 * Pins the conversion between a count of minutes since midnight and its clock text, in both
 * directions. Writing pads to two digits and keeps counting past a day, while reading takes looser
 * digit forms but refuses whatever falls outside 00:00 to 23:59. The last test joins the two by
 * sending each minute of one day through text and back.
 */
#include "app/clock/WallTime.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace norvalle {
namespace {

TEST(WallTime, WritesTwoDigitHoursAndMinutesWithoutWrapping) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"},    {5, "00:05"},    {9, "00:09"},     {59, "00:59"},   {60, "01:00"},
        {570, "09:30"},  {599, "09:59"},  {600, "10:00"},   {1080, "18:00"}, {1439, "23:59"},
        {1440, "24:00"}, {1530, "25:30"}, {6000, "100:00"}, {-30, "-00:30"},
    };
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(WallTime{minutes}.text(), text) << minutes;
    }
}

TEST(WallTime, ReadsHoursAndMinutesLeniently) {
    // Empty parts between colons are skipped, so "9::30" and ":9:30:" still hold two numbers,
    // while "12:30:00" holds three and gives nothing. The minus in "-0:30" is lost because the
    // hour is still 0, which leaves 30; "-1:30" has an hour below 0 and is refused.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"9:30", 570},
        {"09:30", 570},
        {"009:30", 570},
        {"+9:30", 570},
        {"9:5", 545},
        {"23:59", 1439},
        {"00:00", 0},
        {"-0:30", 30},
        {"9::30", 570},
        {":9:30:", 570},
        {"12:30:", 750},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"9:60", std::nullopt},
        {"-1:30", std::nullopt},
        {"12:-5", std::nullopt},
        {"12:30:00", std::nullopt},
        {"9:30:15", std::nullopt},
        {"12", std::nullopt},
        {":", std::nullopt},
        {"", std::nullopt},
        {" 9:30", std::nullopt},
        {"9h30", std::nullopt},
        {"+-9:30", std::nullopt},
        {"99999999999999999999:00", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) {
        const auto read = WallTime::read(std::string_view(text));
        EXPECT_EQ(read ? std::optional(read->minutes) : std::nullopt, minutes)
            << '"' << text << '"';
    }
    EXPECT_EQ(WallTime::read(std::nullopt), std::nullopt);
}

TEST(WallTime, EveryWrittenTimeOfDayReadsBack) {
    for (std::int64_t minutes = 0; minutes < 1440; ++minutes) {
        ASSERT_EQ(WallTime::read(WallTime{minutes}.text()), WallTime{minutes}) << minutes;
    }
    // A loose form is not kept: "9:5" reads as 9 * 60 + 5 = 545 and is written back padded.
    EXPECT_EQ(WallTime::read("9:5")->text(), "09:05");
}

} // namespace
} // namespace norvalle
