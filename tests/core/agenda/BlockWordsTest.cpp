/*
 * Checks which words a block shows at a given height. blockWordsLayout takes the title's line
 * count, the start minute, the block's height and the measured line heights, and returns the form
 * of the words with a number of title lines. Title with the time below it is chosen whenever it
 * fits; otherwise the start minute decides between the two shorter forms.
 */
#include "core/agenda/BlockWords.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

// One title line and the time need 16 + 2 + 14 = 32; two title lines need 48.
constexpr BlockLineHeights heights{16, 14, 2};

TEST(BlockWords, LayoutByHeightTitleLinesAndStart) {
    struct Case {
        std::int64_t titleLines;
        std::int64_t startMinute;
        double height;
        BlockWordsLayout expected;
    };
    // When title and time do not fit, the starts 600 and 0, both full hours, give the title alone,
    // while 615 puts the time first. The line count is then the height over 16, rounded down but
    // at least 1: 47.9 gives 2 and 5 gives 1.
    const Case cases[] = {
        {1, 600, 32, {BlockWords::titleThenTime, 1}},
        {1, 600, 31.9, {BlockWords::titleOnly, 1}},
        {2, 600, 40, {BlockWords::titleOnly, 2}},
        {2, 600, 47, {BlockWords::titleOnly, 2}},
        {2, 600, 48, {BlockWords::titleThenTime, 2}},
        {2, 600, 50, {BlockWords::titleThenTime, 2}},
        {4, 600, 48, {BlockWords::titleThenTime, 2}}, // more than two lines count as two
        {4, 600, 47, {BlockWords::titleOnly, 2}},
        {0, 600, 32, {BlockWords::titleThenTime, 1}}, // no line counts as one
        {-3, 600, 32, {BlockWords::titleThenTime, 1}},
        {1, 615, 20, {BlockWords::timeThenTitle, 1}},
        {1, 0, 20, {BlockWords::titleOnly, 1}},
        {1, 615, 5, {BlockWords::timeThenTitle, 1}}, // below one line still one
        {3, 615, 47.9, {BlockWords::timeThenTitle, 2}},
        {1, 615, 31, {BlockWords::timeThenTitle, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blockWordsLayout(c.titleLines, c.startMinute, c.height, heights), c.expected)
            << c.titleLines << " lines, start " << c.startMinute << ", height " << c.height;
    }
}

TEST(BlockWords, ShortBlockLineCountIsNotCappedAtTwo) {
    // A tall block that still misses the time line: title lines fill the height.
    const BlockLineHeights tallTime{10, 100, 0};
    // Title and time would need 10 + 0 + 100 = 110, so the title stands alone. 45 / 10 rounds down
    // to 4, although the title was given as one line.
    EXPECT_EQ(blockWordsLayout(1, 600, 45, tallTime), (BlockWordsLayout{BlockWords::titleOnly, 4}));
}

TEST(BlockWords, UnmeasuredOrNonFiniteHeightsGiveOneLine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        BlockLineHeights lines;
        double height;
        BlockWordsLayout expected;
    };
    // In the last case title and time need about 1e300, twice the height, and dividing by 1e-300
    // overflows to infinity. Converting that to an integer is undefined in C++, so the count has
    // to be capped first.
    const Case cases[] = {
        {{0, 14, 2}, 10, {BlockWords::titleOnly, 1}},
        {{-5, 14, 2}, 10, {BlockWords::titleOnly, 1}},
        {{nan, 14, 2}, 10, {BlockWords::titleOnly, 1}},
        {{16, 14, 2}, nan, {BlockWords::titleOnly, 1}},
        {{16, 14, 2}, -infinity, {BlockWords::titleOnly, 1}},
        {{16, 14, 2}, infinity, {BlockWords::titleThenTime, 1}},
        {{1e-300, 1e300, 0},
         1e300 / 2,
         {BlockWords::titleOnly, std::numeric_limits<std::int64_t>::max()}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blockWordsLayout(1, 0, c.height, c.lines), c.expected) << c.height;
    }
}

TEST(BlockWords, JSONForms) {
    EXPECT_EQ(JSONValue::encoding(BlockWords::timeThenTitle), JSONValue("timeThenTitle"));
    EXPECT_EQ(JSONValue("titleOnly").decoded<BlockWords>(), BlockWords::titleOnly);
    // Names are matched by case, so a capital T is an unknown value.
    EXPECT_THROW(JSONValue("TitleOnly").decoded<BlockWords>(), JSONDecodingError);

    const JSONValue json = JSONValue::parse(R"({"titleLine":16,"timeLine":14,"gap":2})");
    EXPECT_EQ(json.decoded<BlockLineHeights>(), heights);
    EXPECT_EQ(JSONValue::encoding(heights), json);
    EXPECT_THROW(JSONValue::parse(R"({"titleLine":16,"timeLine":14})").decoded<BlockLineHeights>(),
                 JSONDecodingError);
}

} // namespace
} // namespace norvalle
