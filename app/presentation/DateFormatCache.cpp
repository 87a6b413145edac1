#include "app/presentation/DateFormatCache.hpp"

#include "app/clock/ProlepticCalendar.hpp"

#include <map>
#include <mutex>
#include <unicode/datefmt.h>
#include <unicode/locid.h>

namespace norvalle::DateFormatCache {

namespace {

// A locale name and a skeleton, looked up without building texts.
struct Key {
    std::string localeName;
    std::string skeleton;
};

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

} // namespace

std::unique_ptr<icu::DateFormat> built(std::string_view localeName, std::string_view skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(localeName).c_str());
    const auto pattern = icu::UnicodeString::fromUTF8(
        icu::StringPiece(skeleton.data(), static_cast<std::int32_t>(skeleton.size())));
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(pattern, locale, status));
    if (U_FAILURE(status) || !format) {
        // A locale ICU knows nothing of still has the root locale's patterns.
        status = U_ZERO_ERROR;
        format.reset(
            icu::DateFormat::createInstanceForSkeleton(pattern, icu::Locale::getRoot(), status));
    }
    if (!format) {
        return nullptr;
    }
    format->adoptCalendar(prolepticCalendar(*icu::TimeZone::getGMT()).release());
    return format;
}

const icu::DateFormat* formatter(std::string_view localeName, std::string_view skeleton) {
    static std::mutex mutex;
    static std::map<Key, std::unique_ptr<const icu::DateFormat>, KeyOrder> cache;
    const std::lock_guard lock(mutex);
    auto found = cache.find(KeyView{localeName, skeleton});
    if (found == cache.end()) {
        found = cache
                    .emplace(Key{std::string(localeName), std::string(skeleton)},
                             built(localeName, skeleton))
                    .first;
    }
    return found->second.get();
}

} // namespace norvalle::DateFormatCache
