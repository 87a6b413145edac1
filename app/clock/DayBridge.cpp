// The day bridge over ICU's proleptic Gregorian calendar.
#include "app/clock/DayBridge.hpp"

#include "app/clock/ProlepticCalendar.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <cmath>
#include <map>
#include <mutex>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace norvalle {
namespace {

// ICU's UDate counts milliseconds since 1970 as a double, while an Instant counts whole seconds.
constexpr double millisecondsPerSecond = 1000.0;

UDate udate(Instant moment) {
    return static_cast<UDate>(secondsOf(moment)) * millisecondsPerSecond;
}

// Floors, so a moment before 1970 falls to the earlier second as later ones do: -1500 ms gives -2,
// where a plain cast would give -1.
Instant instantOf(UDate date) {
    return instantFromSeconds(static_cast<std::int64_t>(std::floor(date / millisecondsPerSecond)));
}

// The zone ICU knows by that identifier; none for an unknown one.
std::unique_ptr<icu::TimeZone> knownZone(const std::string& zoneId) {
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
    // For an identifier it doesn't know, ICU returns its "unknown" zone rather than null, and that
    // zone reads like GMT; without this test a misspelt name would pass as known.
    if (!zone || *zone == icu::TimeZone::getUnknown()) {
        return nullptr;
    }
    return zone;
}

} // namespace

DayBridge::DayBridge(const std::string& zoneId) : DayBridge(orUtc(known(zoneId))) {}

// DayBridge declares a copy constructor and no move, so the returned bridge is a clone of the one
// in the optional.
DayBridge DayBridge::orUtc(std::optional<DayBridge> bridge) {
    if (bridge) {
        return std::move(*bridge);
    }
    // ICU owns the object getGMT() points to, so a clone is handed over for the unique_ptr to
    // delete.
    return DayBridge(std::unique_ptr<icu::TimeZone>(icu::TimeZone::getGMT()->clone()));
}

// The calendar is built from *zone_, so zone_ must stay declared before prototype_ in the class.
DayBridge::DayBridge(std::unique_ptr<icu::TimeZone> zone)
    : zone_(std::move(zone)), prototype_(prolepticCalendar(*zone_)) {}

std::optional<DayBridge> DayBridge::known(const std::string& zoneId) {
    const DayBridge* bridge = shared(zoneId);
    return bridge ? std::optional<DayBridge>(*bridge) : std::nullopt;
}

// Looks the identifier up under the lock and keeps the answer, a failed one too, as an empty
// optional, so an unknown name costs ICU one search. The pointer is used after the lock is
// released: map nodes don't move on later inserts, and readings work on clones of the prototype.
const DayBridge* DayBridge::shared(const std::string& zoneId) {
    static std::mutex lock;
    // Entries are never taken out: what they hold stays where it is for the process.
    static std::map<std::string, std::optional<DayBridge>, std::less<>> looked;
    const std::lock_guard<std::mutex> guard(lock);
    auto found = looked.find(zoneId);
    if (found == looked.end()) {
        auto zone = knownZone(zoneId);
        std::optional<DayBridge> bridge;
        if (zone) {
            // The constructor from a zone is private and out of emplace's reach, so the bridge is
            // made here and copied in.
            bridge.emplace(DayBridge(std::move(zone)));
        }
        found = looked.emplace(zoneId, std::move(bridge)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// Takes just the identifier from the detected zone and goes through the table by name, so a host
// zone ICU can't name ends as UTC.
DayBridge DayBridge::deviceZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    std::string text;
    id.toUTF8String(text);
    return DayBridge(text);
}

DayBridge::DayBridge(const DayBridge& other)
    : zone_(other.zone_->clone()), prototype_(other.calendar()) {}

// Replaces the members inside the same object, so a reference to this bridge stays good and reads
// in the new zone; DeviceZone::adopt relies on it.
DayBridge& DayBridge::operator=(const DayBridge& other) {
    if (this != &other) {
        zone_.reset(other.zone_->clone());
        prototype_ = other.calendar();
    }
    return *this;
}

// Defined here because the header only forward-declares the ICU classes, and unique_ptr needs the
// complete types to delete them.
DayBridge::~DayBridge() = default;

// Each reading gets its own clone: setting a time or fields changes a calendar, and the prototype
// must stay untouched for readers on other threads.
std::unique_ptr<icu::GregorianCalendar> DayBridge::calendar() const {
    return std::unique_ptr<icu::GregorianCalendar>(prototype_->clone());
}

std::unique_ptr<icu::GregorianCalendar> DayBridge::calendarAt(Instant moment) const {
    auto calendar = this->calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(moment), status);
    return calendar;
}

WallTime DayBridge::wallTime(Instant moment) const {
    // Whole division drops the seconds: 09:41:59 is 34919 seconds, which gives minute 581, or
    // 09:41.
    return WallTime{read(moment).seconds / 60};
}

DayBridge::Reading DayBridge::read(Instant moment) const {
    auto calendar = calendarAt(moment);
    UErrorCode status = U_ZERO_ERROR;
    const std::int64_t hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const std::int64_t minute = calendar->get(UCAL_MINUTE, status);
    const std::int64_t second = calendar->get(UCAL_SECOND, status);
    // ICU calls do nothing once the status holds a failure, so one check covers the three reads.
    if (U_FAILURE(status)) {
        return {};
    }
    // Built from the clock's fields, not from the time elapsed since midnight: 03:30 is 12600 even
    // on a day that skipped an hour.
    return {day(moment), (hour * 60 + minute) * 60 + second};
}

Instant DayBridge::moment(WallTime time, Instant day) const {
    if (time.minutes < 0 || time.minutes >= EngineConfig::minutesPerDay) {
        return day;
    }
    auto calendar = this->calendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(udate(day), status);
    // Only the time fields are set, so the date stays the one `day` has in this zone; 570 minutes
    // sets 9 and 30.
    calendar->set(UCAL_HOUR_OF_DAY, static_cast<std::int32_t>(time.minutes / 60));
    calendar->set(UCAL_MINUTE, static_cast<std::int32_t>(time.minutes % 60));
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate result = calendar->getTime(status);
    return U_SUCCESS(status) ? instantOf(result) : day;
}

Instant DayBridge::instant(CalendarDate day, std::int64_t hour, std::int64_t minute,
                           std::int64_t second) const {
    return instantIn(*calendar(), day, hour, minute, second);
}

Instant DayBridge::instantAsWritten(CalendarDate day, std::int64_t hour, std::int64_t minute,
                                    std::int64_t second) const {
    auto calendar = this->calendar();
    // ICU's "last" reads a skipped time with the offset that held before the transition.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    // With a gap from 02:00 to 03:00 and UTC+1 before it, 02:30 is read as 01:30 UTC, which the
    // clock shows as 03:30.
    return instantIn(*calendar, day, hour, minute, second);
}

Instant DayBridge::instantIn(icu::GregorianCalendar& calendar, CalendarDate day, std::int64_t hour,
                             std::int64_t minute, std::int64_t second) {
    // Wipes the time the clone carries, so that fields not set below count as zero.
    calendar.clear();
    // The extended year runs through zero and below without an era, which the plain year field
    // would need.
    calendar.set(UCAL_EXTENDED_YEAR, static_cast<std::int32_t>(day.year()));
    calendar.set(UCAL_MONTH, static_cast<std::int32_t>(day.month() - 1));
    calendar.set(UCAL_DATE, static_cast<std::int32_t>(day.day()));
    // The calendar is lenient: fields past their range run on into the next ones.
    calendar.set(UCAL_HOUR_OF_DAY, static_cast<std::int32_t>(hour));
    calendar.set(UCAL_MINUTE, static_cast<std::int32_t>(minute));
    calendar.set(UCAL_SECOND, static_cast<std::int32_t>(second));
    UErrorCode status = U_ZERO_ERROR;
    const UDate result = calendar.getTime(status);
    if (U_FAILURE(status)) {
        // Without an answer from ICU the wall time is taken as UTC: day number 1 at 02:30:00 gives
        // 86400 + 9000 = 95400.
        return instantFromSeconds(day.dayNumber * 86400 + (hour * 60 + minute) * 60 + second);
    }
    return instantOf(result);
}

Instant DayBridge::instant(const LocalDateTime& wallTime) const {
    return instant(wallTime.date, wallTime.minutes / 60, wallTime.minutes % 60);
}

Instant DayBridge::startOfDay(CalendarDate day) const {
    // A skipped midnight moves to the gap's end and a repeated one gives its first moment, by the
    // options set on the prototype.
    return instant(day, 0, 0);
}

Instant DayBridge::addingDays(Instant moment, std::int64_t days) const {
    // Returns early because reading the moment back would turn the second pass of a repeated hour
    // into the first.
    if (days == 0) {
        return moment;
    }
    // Read back through instant(), as every wall time is: ICU's own add keeps the
    // offset the moment had where the new day repeats its time, giving the second of
    // the two.
    const Reading reading = read(moment);
    const std::int64_t hour = reading.seconds / 3600;      // [0, 23]
    const std::int64_t minute = reading.seconds / 60 % 60; // [0, 59]
    const std::int64_t second = reading.seconds % 60;      // [0, 59]
    return instant(reading.day.addingDays(days), hour, minute, second);
}

CalendarDate DayBridge::day(Instant moment) const {
    auto calendar = calendarAt(moment);
    UErrorCode status = U_ZERO_ERROR;
    const std::int64_t year = calendar->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so January is read as 0 and becomes 1 here; instantIn() and noon()
    // subtract it again.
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
        // Unlike instantIn(), a failure here gives the present moment, cut to whole seconds.
        return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    }
    return instantOf(result);
}

// Gives the identifier of the zone in use, so a bridge that fell back to UTC doesn't return the
// name it was asked for.
std::string DayBridge::zoneId() const {
    icu::UnicodeString id;
    zone_->getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

} // namespace norvalle
