/*
 * Checks a text that may be absent and whose copies share one stored string. The tests go from
 * reading it like a std::optional, through copying, moving and resetting, to comparison with the
 * functions of TextEquality.hpp and use from several threads. Absent and empty stay distinct
 * throughout.
 */
#include "core/text/SharedText.hpp"

#include "core/text/TextEquality.hpp"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace norvalle {
namespace {

TEST(SharedTextTest, ReadsLikeAnOptionalText) {
    const SharedText none;
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(none, std::nullopt);
    EXPECT_NE(none, "");
    EXPECT_EQ(none.value_or("fallback"), "fallback");
    EXPECT_THROW((void)none.value(), std::bad_optional_access);
    EXPECT_EQ(std::optional<std::string>(none), std::nullopt);

    const SharedText empty = std::string();
    EXPECT_TRUE(empty.has_value());
    EXPECT_NE(empty, none);
    EXPECT_EQ(empty, "");

    const SharedText time = "09:30";
    EXPECT_EQ(*time, "09:30");
    EXPECT_EQ(time->size(), 5u);
    EXPECT_EQ(time, std::string("09:30"));
    EXPECT_EQ(time, std::optional<std::string>("09:30"));
    EXPECT_NE(time, std::optional<std::string>());
    EXPECT_NE(none, std::optional<std::string>(""));
    EXPECT_EQ(none, std::optional<std::string>());
    EXPECT_EQ(std::optional<std::string>(time), "09:30");
}

TEST(SharedTextTest, CopiesShareTheTextAndAssignmentReplacesIt) {
    SharedText first = "note";
    SharedText copy = first;
    // Equal addresses prove that the copy refers to the same stored string, not to an equal one.
    EXPECT_EQ(&*copy, &*first);
    // Assignment must give first another string instead of writing into the shared one, or copy
    // would read "other" too.
    first = "other";
    EXPECT_EQ(*copy, "note");
    EXPECT_EQ(*first, "other");
    SharedText moved = std::move(copy);
    EXPECT_EQ(*moved, "note");
    moved.reset();
    EXPECT_FALSE(moved.has_value());
    moved = std::optional<std::string>("back");
    EXPECT_EQ(moved, "back");
    moved = std::nullopt;
    EXPECT_FALSE(moved);
}

TEST(SharedTextTest, ComparesAndHashesUnderCanonicalEquivalenceAsRecordTexts) {
    const SharedText composedText = "caf\xC3\xA9";
    const SharedText decomposedText = "cafe\xCC\x81";
    // The operators compare bytes, so the two spellings of é differ here, while sameText and
    // textHash must treat them as one.
    EXPECT_NE(composedText, decomposedText);
    EXPECT_TRUE(text::sameText(composedText, decomposedText));
    EXPECT_EQ(text::textHash(composedText), text::textHash(decomposedText));
    EXPECT_FALSE(text::sameText(composedText, SharedText()));
    EXPECT_TRUE(text::sameText(SharedText(), SharedText()));
    // Ordinary hashes may collide, but here an absent text and an empty one are required to hash
    // apart.
    EXPECT_NE(text::textHash(SharedText()), text::textHash(SharedText("")));
}

TEST(SharedTextTest, CopiesAreReleasedSafelyOnSeveralThreads) {
    const SharedText text = std::string(100, 'x');
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // Capturing by value gives each thread its own SharedText, so only the stored string and
        // its bookkeeping are shared.
        threads.emplace_back([text] {
            for (int copy = 0; copy < 10000; ++copy) {
                SharedText held = text;
                ASSERT_EQ(held->size(), 100u);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(text->size(), 100u);
}

} // namespace
} // namespace norvalle
