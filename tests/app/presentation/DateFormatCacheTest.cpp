/*
 * Compares the cached date formatters with ones made directly by ICU, over a grid of locales and
 * skeletons. Formatters are compared by their pattern text, which patternOf() extracts. The cache
 * is checked through both its entries, formatter() and built(), and a last test shows by pointer
 * identity that formatters are kept.
 */
#include "app/presentation/DateFormatCache.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>

namespace norvalle {
namespace {

std::string patternOf(const icu::DateFormat* format) {
    // The cast gives null for a null formatter as well as for one of another class, so both read
    // "(none)".
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format);
    if (!simple)
        return "(none)";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string text;
    pattern.toUTF8String(text);
    return text;
}

// ICU's own formatter of a skeleton, built the way the cache does not build it.
std::string icuPattern(const char* localeName, const char* skeleton) {
    // ICU calls do nothing when handed a failed status, so it must start as success.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton(
        icu::UnicodeString::fromUTF8(skeleton), icu::Locale(localeName), status));
    // The failure text differs from "(none)", so a failure on both sides does not pass for a
    // match.
    return U_SUCCESS(status) ? patternOf(format.get()) : "(failed)";
}

TEST(DateFormatCache, WritesEachSkeletonWithThePatternIcuChoosesForItsLocale) {
    // One pattern generator serves every skeleton of a locale: the patterns stay ICU's,
    // in locales that order, spell and pad the fields differently.
    const char* locales[] = {"fr_FR", "en_US", "en_GB", "de_DE", "ja_JP", "ar_EG", "zz_ZZ"};
    const char* skeletons[] = {"EEEEdMMM", "EEEdMMMM", "dMMMMy", "dMMMy", "MMMMy",
                               "MMMy",     "LLL",      "LLLLL",  "MMMM",  "EEEE",
                               "d",        "j",        "jmm",    "Hm",    "yMMMd"};
    for (const char* locale : locales) {
        for (const char* skeleton : skeletons) {
            EXPECT_EQ(patternOf(DateFormatCache::formatter(locale, skeleton)),
                      icuPattern(locale, skeleton))
                << locale << " " << skeleton;
            EXPECT_EQ(patternOf(DateFormatCache::built(locale, skeleton).get()),
                      icuPattern(locale, skeleton))
                << locale << " " << skeleton;
        }
    }
}

// The same pointer comes back for the same pair, so a caller must not delete it. A change of
// locale or of skeleton alone gives another formatter.
TEST(DateFormatCache, KeepsOneFormatterPerLocaleAndSkeleton) {
    const icu::DateFormat* first = DateFormatCache::formatter("fr_FR", "EEEdMMM");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DateFormatCache::formatter("fr_FR", "EEEdMMM"), first);
    EXPECT_NE(DateFormatCache::formatter("fr_FR", "jmm"), first);
    EXPECT_NE(DateFormatCache::formatter("en_US", "EEEdMMM"), first);
}

} // namespace
} // namespace norvalle
