#include "app/clock/DayBridge.hpp"

#include "app/clock/ProlepticCalendar.hpp"

#include <cmath>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace norvalle {
namespace {

constexpr double millisecondsPerSecond = 1000.0;

UDate udate(Instant moment) {
    return static_cast<UDate>(secondsOf(moment)) * millisecondsPerSecond;
}

Instant instant(UDate date) {
    return instantFromSeconds(static_cast<std::int64_t>(std::floor(date / millisecondsPerSecond)));
}

} // namespace

DayBridge::DayBridge(const std::string& zoneId)
    : zone_(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId))) {
    if (*zone_ == icu::TimeZone::getUnknown()) {
        zone_.reset(icu::TimeZone::getGMT()->clone());
    }
}

DayBridge DayBridge::deviceZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    std::string text;
    id.toUTF8String(text);
    return DayBridge(text);
}

DayBridge::DayBridge(const DayBridge& other) : zone_(other.zone_->clone()) {}

DayBridge& DayBridge::operator=(const DayBridge& other) {
    if (this != &other) {
        zone_.reset(other.zone_->clone());
    }
    return *this;
}

DayBridge::~DayBridge() = default;

std::unique_ptr<icu::GregorianCalendar> DayBridge::calendar() const {
    return prolepticCalendar(*zone_);
}

WallTime DayBridge::wallTime(Instant moment) const {
    auto calendar = this->calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(moment), status);
    const std::int64_t hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const std::int64_t minute = calendar->get(UCAL_MINUTE, status);
    return U_SUCCESS(status) ? WallTime{hour * 60 + minute} : WallTime{0};
}

Instant DayBridge::moment(WallTime time, Instant day) const {
    if (time.minutes < 0 || time.minutes >= 24 * 60) {
        return day;
    }
    auto calendar = this->calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(day), status);
    calendar->set(UCAL_HOUR_OF_DAY, static_cast<std::int32_t>(time.minutes / 60));
    calendar->set(UCAL_MINUTE, static_cast<std::int32_t>(time.minutes % 60));
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate result = calendar->getTime(status);
    return U_SUCCESS(status) ? instant(result) : day;
}

CalendarDate DayBridge::day(Instant moment) const {
    auto calendar = this->calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(moment), status);
    const std::int64_t year = calendar->get(UCAL_EXTENDED_YEAR, status);
    const std::int64_t month = calendar->get(UCAL_MONTH, status) + 1;
    const std::int64_t dayOfMonth = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status)) {
        return CalendarDate{};
    }
    try {
        return CalendarDate::fromComponents(year, month, dayOfMonth);
    } catch (const std::exception&) {
        return CalendarDate{};
    }
}

Instant DayBridge::noon(CalendarDate day) const {
    auto calendar = this->calendar();
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, static_cast<std::int32_t>(day.year()));
    calendar->set(UCAL_MONTH, static_cast<std::int32_t>(day.month() - 1));
    calendar->set(UCAL_DATE, static_cast<std::int32_t>(day.day()));
    calendar->set(UCAL_HOUR_OF_DAY, 12);
    UErrorCode status = U_ZERO_ERROR;
    const UDate result = calendar->getTime(status);
    if (U_FAILURE(status)) {
        return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    }
    return instant(result);
}

std::string DayBridge::zoneId() const {
    icu::UnicodeString id;
    zone_->getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

} // namespace norvalle
