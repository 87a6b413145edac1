/*
 * Runs two tables of formats through the functions that put texts into numbered places.
 * filledFormat replaces %1, %2 and so on by position, counting from one, and leaves every other
 * percent as typed. filledSentence fills the same places and also folds a full stop doubled where
 * a text meets the format.
 */
#include "core/text/FormatFill.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle::text {
namespace {

struct FillCase {
    const char* why;
    const char* format;
    std::vector<std::string> texts;
    const char* expected;
};

// The filled result is not scanned again: the %2 that "Call %2 back" brings in survives, though a
// second text exists.
TEST(FormatFill, FillsEachPlaceOnceAndKeepsWhatNamesNoText) {
    const FillCase cases[] = {
        {"places in order", "%1 at %2", {"Tue", "9:30"}, "Tue at 9:30"},
        {"places by position", "%2, %1", {"a", "b"}, "b, a"},
        {"a place inside a text stays as typed",
         "“%1” on %2",
         {"Call %2 back", "Mon"},
         "“Call %2 back” on Mon"},
        {"a place beyond the texts stays", "%1 and %3", {"x"}, "x and %3"},
        {"a lone percent stays", "100% %1", {"done"}, "100% done"},
        {"a trailing percent stays", "%1 %", {"a"}, "a %"},
        {"no texts", "plain", {}, "plain"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(filledFormat(test.format, test.texts), test.expected) << test.why;
    }
}

// Folding is one pass over pairs: "%1.." with "." makes three stops, which become two and not one.
TEST(FormatFill, NeverDoublesAFullStopThatATextBrings) {
    const FillCase cases[] = {
        {"title ending in a stop before the format's stop",
         "“%1” done on %2.",
         {"Oil.", "Sat"},
         "“Oil.” done on Sat."},
        {"day ending in a stop at the end", "Late since %1.", {"4 janv."}, "Late since 4 janv."},
        {"the format's own stop after another text stays", "%1. %2", {"One", "Two"}, "One. Two"},
        {"no stop after the text: nothing changes", "“%1” done", {"Oil."}, "“Oil.” done"},
        {"a text that is only a stop folds every pair", "%1..", {"."}, ".."},
        {"every occurrence, not only the first", "%1. %1.", {"a."}, "a. a."},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(filledSentence(test.format, test.texts), test.expected) << test.why;
    }
}

} // namespace
} // namespace norvalle::text
