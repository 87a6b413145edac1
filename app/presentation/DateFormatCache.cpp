#include "app/presentation/DateFormatCache.hpp"

#include "app/presentation/ProlepticCalendar.hpp"

#include <map>
#include <mutex>
#include <unicode/datefmt.h>
#include <unicode/locid.h>

namespace norvalle::DateFormatCache {

std::unique_ptr<icu::DateFormat> built(const std::string& localeName, std::string_view skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeName.c_str());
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

std::shared_ptr<const icu::DateFormat> formatter(const std::string& localeName,
                                                 std::string_view skeleton) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const icu::DateFormat>, std::less<>> cache;
    std::string key = localeName;
    key += '\n';
    key += skeleton;
    const std::lock_guard lock(mutex);
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(std::move(key), built(localeName, skeleton)).first;
    }
    return found->second;
}

} // namespace norvalle::DateFormatCache
