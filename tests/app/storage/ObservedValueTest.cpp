// The one write of an observed value: what it stores and when it tells.
#include "app/storage/ObservedValue.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace norvalle {
namespace {

// An observed object with one value that has equality and one that has none.
struct Observed {
    // Has no operator==, so comparing two sheets would not compile; the test that stores one thus
    // also shows that Tell::everyWrite needs no equality.
    struct NoEquality {
        std::string text;
    };

    std::optional<std::string> value;
    std::optional<NoEquality> sheet;
    int told = 0;
    // Copied from value inside the callback, so a call made before the store would leave the old
    // value here.
    std::optional<std::string> seenOnTell;

    void valueChanged() {
        ++told;
        seenOnTell = value;
    }
    void sheetChanged() { ++told; }
};

TEST(ObservedValueTest, AChangeIsToldAfterItIsStoredAndAnEqualValueOnlyWhenEveryWriteIsTold) {
    struct Case {
        const char* label;
        std::optional<std::string> stored;
        std::optional<std::string> written;
        Tell tell;
        int expectedTold;
    };
    const Case cases[] = {
        {"a change", "a", "b", Tell::onChange, 1},
        {"an equal value", "a", "a", Tell::onChange, 0},
        {"from none", std::nullopt, "a", Tell::onChange, 1},
        {"to none", "a", std::nullopt, Tell::onChange, 1},
        {"an equal value, every write told", "a", "a", Tell::everyWrite, 1},
        {"a change, every write told", "a", "b", Tell::everyWrite, 1},
    };
    for (const Case& c : cases) {
        Observed observed;
        observed.value = c.stored;
        // The way of telling is a template argument, so the case's runtime value has to pick
        // between two instantiations; the call without the argument must behave as Tell::onChange.
        const bool told =
            c.tell == Tell::onChange
                ? storeObserved(observed, observed.value, c.written, &Observed::valueChanged)
                : storeObserved<Tell::everyWrite>(observed, observed.value, c.written,
                                                  &Observed::valueChanged);
        EXPECT_EQ(observed.value, c.written) << c.label;
        EXPECT_EQ(observed.told, c.expectedTold) << c.label;
        EXPECT_EQ(told, c.expectedTold == 1) << c.label;
        // Without a call seenOnTell stays empty, while the equal-value case wrote "a", so the
        // comparison holds only after a tell.
        if (c.expectedTold == 1) {
            EXPECT_EQ(observed.seenOnTell, c.written) << c.label << ": told after storing";
        }
    }
}

TEST(ObservedValueTest, AValueWithoutEqualityIsToldOnEveryWrite) {
    Observed observed;
    storeObserved<Tell::everyWrite>(observed, observed.sheet, Observed::NoEquality{"a"},
                                    &Observed::sheetChanged);
    // The same text again: told goes from 1 to 2, where a write told only on change would leave it
    // at 1.
    storeObserved<Tell::everyWrite>(observed, observed.sheet, Observed::NoEquality{"a"},
                                    &Observed::sheetChanged);
    EXPECT_EQ(observed.told, 2);
    EXPECT_EQ(observed.sheet->text, "a");
}

} // namespace
} // namespace norvalle
