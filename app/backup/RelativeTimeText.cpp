// Relative times through ICU's relative date-time formatter of the display locale.
#include "app/backup/RelativeTimeText.hpp"

#include <map>
#include <memory>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

namespace norvalle {

namespace {

struct Step {
    std::int64_t seconds; // the unit's length
    URelativeDateTimeUnit unit;
};

// Largest first; months and years at their mean lengths.
constexpr Step steps[] = {
    {31'556'952, UDAT_REL_UNIT_YEAR}, {2'629'746, UDAT_REL_UNIT_MONTH},
    {604'800, UDAT_REL_UNIT_WEEK},    {86'400, UDAT_REL_UNIT_DAY},
    {3'600, UDAT_REL_UNIT_HOUR},      {60, UDAT_REL_UNIT_MINUTE},
};

// Making a formatter reads the locale's data: one per locale and thread is kept, as a
// list of devices writes one text per row.
const icu::RelativeDateTimeFormatter* formatterFor(const std::string& icuName) {
    thread_local std::map<std::string, std::unique_ptr<icu::RelativeDateTimeFormatter>> kept;
    auto found = kept.find(icuName);
    if (found == kept.end()) {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::RelativeDateTimeFormatter>(
            icu::Locale(icuName.c_str()), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE,
            status);
        found = kept.emplace(icuName, U_SUCCESS(status) ? std::move(made) : nullptr).first;
    }
    return found->second.get();
}

} // namespace

std::string relativeTimeText(const DisplayLocale& locale,
                             std::chrono::system_clock::time_point then,
                             std::chrono::system_clock::time_point now) {
    const std::int64_t elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(now - then).count();
    const std::int64_t size = elapsed < 0 ? -elapsed : elapsed;
    double offset = double(-elapsed);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Step& step : steps)
        if (size >= step.seconds) {
            // Whole units, towards zero: 88 seconds ago is 1 minute ago.
            offset = -double(elapsed / step.seconds);
            unit = step.unit;
            break;
        }
    const icu::RelativeDateTimeFormatter* formatter = formatterFor(locale.icuName());
    std::string result;
    if (!formatter)
        return result;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    formatter->format(offset, unit, text, status);
    if (U_SUCCESS(status))
        text.toUTF8String(result);
    return result;
}

} // namespace norvalle
