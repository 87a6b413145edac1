/*
 * Builds ICU date formatters from skeletons and keeps them for the process. A lookup locks the
 * formatter map and, on a miss, builds the formatter while still holding that lock; building takes
 * a second lock, that of the pattern generators. Code that needs both must keep this order. The
 * map goes on owning each formatter and hands out a plain pointer to const.
 */
#include "app/presentation/DateFormatCache.hpp"

#include "app/clock/ProlepticCalendar.hpp"

#include <map>
#include <mutex>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace norvalle::DateFormatCache {

namespace {

// A locale name and a skeleton, looked up without building texts.
struct Key {
    std::string localeName;
    std::string skeleton;
};

// Compares Key and KeyView through the same pair of views, locale name first and then skeleton, so
// a lookup by view finds the place where the owning key was stored.
struct KeyOrder {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, std::string_view>(a.localeName, a.skeleton) <
               std::pair<std::string_view, std::string_view>(b.localeName, b.skeleton);
    }
};

struct KeyView {
    std::string_view localeName;
    std::string_view skeleton;
};

// The pattern DateFormat::createInstanceForSkeleton writes a skeleton with, from one
// pattern generator per locale: ICU's own cache builds a generator for every skeleton
// it meets, which costs five times the formatter.
icu::UnicodeString bestPattern(const icu::Locale& locale, const icu::UnicodeString& skeleton,
                               UErrorCode& status) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    // getBestPattern is not a const call, so the lock covers the use of the shared generator as
    // well as its creation.
    const std::lock_guard lock(mutex);
    std::unique_ptr<icu::DateTimePatternGenerator>& generator = generators[locale.getName()];
    if (!generator) {
        generator.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
        // The map entry stays behind as null, so the next call for this locale tries again.
        if (U_FAILURE(status)) {
            generator.reset();
            return {};
        }
    }
    return generator->getBestPattern(
        icu::DateTimePatternGenerator::staticGetSkeleton(skeleton, status), status);
}

std::unique_ptr<icu::DateFormat> forSkeleton(const icu::UnicodeString& skeleton,
                                             const icu::Locale& locale, UErrorCode& status) {
    const icu::UnicodeString pattern = bestPattern(locale, skeleton, status);
    if (U_FAILURE(status))
        return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

} // namespace

std::unique_ptr<icu::DateFormat> built(std::string_view localeName, std::string_view skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(localeName).c_str());
    const auto pattern = icu::UnicodeString::fromUTF8(
        icu::StringPiece(skeleton.data(), static_cast<std::int32_t>(skeleton.size())));
    std::unique_ptr<icu::DateFormat> format = forSkeleton(pattern, locale, status);
    // ICU calls return at once when handed a failure code, so the status is cleared before the
    // second attempt.
    if (U_FAILURE(status) || !format) {
        // A locale ICU knows nothing of still has the root locale's patterns.
        status = U_ZERO_ERROR;
        format = forSkeleton(pattern, icu::Locale::getRoot(), status);
    }
    if (!format) {
        return nullptr;
    }
    // The formatter takes ownership of the calendar, hence release().
    format->adoptCalendar(prolepticCalendar(*icu::TimeZone::getGMT()).release());
    return format;
}

const icu::DateFormat* formatter(std::string_view localeName, std::string_view skeleton) {
    static std::mutex mutex;
    static std::map<Key, std::unique_ptr<const icu::DateFormat>, KeyOrder> cache;
    const std::lock_guard lock(mutex);
    auto found = cache.find(KeyView{localeName, skeleton});
    if (found == cache.end()) {
        // A failed build is stored as null too, so later calls for the same pair return null
        // without another attempt.
        found = cache
                    .emplace(Key{std::string(localeName), std::string(skeleton)},
                             built(localeName, skeleton))
                    .first;
    }
    // Nothing erases entries and map nodes do not move, so the pointer stays valid after the lock
    // is released.
    return found->second.get();
}

} // namespace norvalle::DateFormatCache
