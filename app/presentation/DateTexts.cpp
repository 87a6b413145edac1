/*
 * Writes days and times of day as localized text. Each day form picks a skeleton and goes through
 * formattedDay, which looks among the kept texts and otherwise has formatted() write the day;
 * hours and times of day go straight to formatted() and are not kept. The month range is put
 * together here from month names and years. keptMutex_ guards the kept texts and is not held while
 * ICU formats.
 */
#include "app/presentation/DateTexts.hpp"

#include "app/clock/ProlepticCalendar.hpp"
#include "app/clock/WallTime.hpp"
#include "app/presentation/DateFormatCache.hpp"
#include "app/presentation/TimeOfDayPattern.hpp"
#include "core/text/UnicodeText.hpp"

#include <unicode/datefmt.h>

namespace norvalle {
namespace {

constexpr double millisecondsPerMinute = 60'000.0;
constexpr double millisecondsPerDay = 86'400'000.0;
// Noon, and the fixed day on which times of day are written: 2001-01-01 (day 11323).
constexpr double noon = 12 * 60 * millisecondsPerMinute;
// 31 years of 365 days make 11,315, and the 8 leap days from 1972 to 2000 bring it to 11,323.
constexpr double fixedDay = 11'323 * millisecondsPerDay;

// Enough for every day of several years in each form; beyond it the kept texts start
// over.
constexpr std::size_t maximumKeptDays = 8192;

using Width = DateTexts::Width;

constexpr std::string_view weekdayDayMonthSkeleton(Width weekday, Width month) {
    if (weekday == Width::wide) {
        return month == Width::wide ? "EEEEdMMMM" : "EEEEdMMM";
    }
    return month == Width::wide ? "EEEdMMMM" : "EEEdMMM";
}

constexpr std::string_view dayMonthSkeleton(Width month) {
    return month == Width::wide ? "dMMMM" : "dMMM";
}

constexpr std::string_view dayMonthYearSkeleton(Width month) {
    return month == Width::wide ? "dMMMMy" : "dMMMy";
}

// Matches the language alone or followed by a separator: "fr_CA" counts, while "frr", another
// language, does not.
bool writesFirstAsOrdinal(std::string_view icuName) {
    return icuName == "fr" || icuName.starts_with("fr_") || icuName.starts_with("fr-");
}

// Plain digits without grouping, whatever numerals the locale uses.
std::string yearText(std::int64_t year) {
    return std::to_string(year);
}

} // namespace

// icuName_ is read from locale_, not from the moved-from parameter; this relies on locale_ being
// declared before icuName_.
DateTexts::DateTexts(DisplayLocale locale)
    : locale_(std::move(locale)), icuName_(locale_.icuName()) {}

std::string DateTexts::formatted(double moment, std::string_view skeleton,
                                 bool ordinalFirst) const {
    const icu::DateFormat* format = DateFormatCache::formatter(icuName_, skeleton);
    // Without a formatter the text is empty, and formattedDay keeps that empty text like any
    // other.
    if (!format) {
        return {};
    }
    // A calendar of this thread's own spares the copy that formatting by moment makes.
    thread_local const std::unique_ptr<icu::GregorianCalendar> calendar =
        prolepticCalendar(*icu::TimeZone::getGMT());
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(moment, status);
    icu::UnicodeString text;
    icu::FieldPosition position(UDAT_DATE_FIELD);
    format->format(*calendar, text, position);
    // The position marks where the day of the month landed in the text: in "1 janvier" it spans 0
    // to 1, so the suffix goes in at 1 and gives "1er janvier". An empty span means no day was
    // written, and nothing is inserted.
    if (ordinalFirst && calendar->get(UCAL_DATE, status) == 1 && U_SUCCESS(status) &&
        position.getEndIndex() > position.getBeginIndex())
        text.insert(position.getEndIndex(), icu::UnicodeString(u"er"));
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string DateTexts::formattedDay(CalendarDate day, std::string_view skeleton) const {
    const std::pair key{skeleton, day.dayNumber};
    {
        // This lock covers the lookup only; a hit is returned as a copy, so it outlives a later
        // clear of the map.
        const std::lock_guard lock(keptMutex_);
        if (const auto kept = keptDays_.find(key); kept != keptDays_.end()) {
            return kept->second;
        }
    }
    // French writes the first of a named month as an ordinal: "le 1er janvier", never
    // "le 1 janvier"; a number alone ("1/01") keeps the cardinal.
    const bool ordinalFirst = writesFirstAsOrdinal(icuName_) &&
                              skeleton.find('d') != std::string_view::npos &&
                              skeleton.find("MMM") != std::string_view::npos;
    // Day 1, 1970-01-02, becomes 86,400,000 + 43,200,000 = 129,600,000 ms, its noon in UTC.
    std::string text = formatted(static_cast<double>(day.dayNumber) * millisecondsPerDay + noon,
                                 skeleton, ordinalFirst);
    // Two threads may miss the same day at once and both format it; emplace then leaves the first
    // text in place, which equals the second.
    const std::lock_guard lock(keptMutex_);
    // Clearing before the insertion keeps the map at 8192 texts or fewer.
    if (keptDays_.size() >= maximumKeptDays) {
        keptDays_.clear();
    }
    keptDays_.emplace(key, text);
    return text;
}

std::string DateTexts::weekdayDayMonthText(CalendarDate day, Width weekday, Width month) const {
    return formattedDay(day, weekdayDayMonthSkeleton(weekday, month));
}

std::string DateTexts::longText(CalendarDate day) const {
    return weekdayDayMonthText(day, Width::wide, Width::wide);
}

std::string DateTexts::shortText(CalendarDate day) const {
    return weekdayDayMonthText(day, Width::abbreviated, Width::abbreviated);
}

std::string DateTexts::dayMonthText(CalendarDate day, Width month) const {
    return formattedDay(day, dayMonthSkeleton(month));
}

std::string DateTexts::longDayMonthText(CalendarDate day) const {
    return dayMonthText(day, Width::wide);
}

std::string DateTexts::shortDayMonthText(CalendarDate day) const {
    return dayMonthText(day, Width::abbreviated);
}

std::string DateTexts::dayMonthYearText(CalendarDate day, Width month) const {
    return formattedDay(day, dayMonthYearSkeleton(month));
}

std::string DateTexts::longDayMonthYearText(CalendarDate day) const {
    return dayMonthYearText(day, Width::wide);
}

std::string DateTexts::shortDayMonthYearText(CalendarDate day) const {
    return dayMonthYearText(day, Width::abbreviated);
}

std::string DateTexts::monthYearText(CalendarDate day) const {
    return formattedDay(day, "MMMMy");
}

std::string DateTexts::shortMonthYearText(CalendarDate day) const {
    return formattedDay(day, "MMMy");
}

std::string DateTexts::capitalizedMonthName(CalendarDate day) const {
    const std::string name = formattedDay(day, "MMMM");
    const std::vector<std::string> characters = text::characters(name);
    if (characters.empty()) {
        return name;
    }
    // The first character can take several bytes in UTF-8, so the rest starts at its byte size:
    // "mars" gives "M" and "ars".
    return text::uppercased(characters.front()) + name.substr(characters.front().size());
}

std::string DateTexts::monthLabel(CalendarDate day, bool narrow) const {
    // L asks for the month's stand-alone form, which some languages spell differently from the M
    // form used beside a day.
    return formattedDay(day, narrow ? "LLLLL" : "LLL");
}

std::string DateTexts::monthRangeText(CalendarDate first, CalendarDate last) const {
    const std::string firstMonth = capitalizedMonthName(first);
    // The year is compared before the month: December 2024 and December 2025 share a month, yet
    // both years must show.
    if (first.year() != last.year()) {
        return firstMonth + " " + yearText(first.year()) + " \u2013 " + capitalizedMonthName(last) +
               " " + yearText(last.year());
    }
    if (first.month() != last.month()) {
        return firstMonth + " \u2013 " + capitalizedMonthName(last) + " " + yearText(last.year());
    }
    return firstMonth + " " + yearText(first.year());
}

std::string DateTexts::hourText(std::int64_t hour) const {
    // "j" stands for the hour in the locale's own 12- or 24-hour clock. Hour 9 is 32,400,000 ms
    // into the fixed day; hour 24 falls on the next day's midnight and is written as such, since
    // only the hour shows.
    return formatted(fixedDay + static_cast<double>(hour) * 60 * millisecondsPerMinute, "j");
}

std::string DateTexts::timeText(std::string_view stored) const {
    const auto time = WallTime::read(stored);
    if (!time) {
        return std::string(stored);
    }
    // "09:30" is 570 minutes, so 34,200,000 ms into the fixed day.
    return formatted(fixedDay + static_cast<double>(time->minutes) * millisecondsPerMinute,
                     timeOfDaySkeleton);
}

} // namespace norvalle
