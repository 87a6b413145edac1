#include "app/services/IcsSystemZones.hpp"
#include "app/services/IcsTimePrivate.hpp"
#include "app/services/IcsWallSeconds.hpp"

namespace norvalle {

namespace {

CalendarDate dateOf(const icaltimetype& time) {
    return CalendarDate::unchecked(time.year, time.month, time.day);
}

// What the clock of `calendar` shows at `instant`, as libical writes it.
icaltimetype wallTime(Instant instant, const DayBridge& calendar, bool isDate) {
    const DayBridge::Reading reading = calendar.read(instant);
    icaltimetype time = icaltime_null_time();
    time.year = int(reading.day.year());
    time.month = int(reading.day.month());
    time.day = int(reading.day.day());
    time.is_date = isDate ? 1 : 0;
    if (!isDate) {
        time.hour = int(reading.seconds / 3600);
        time.minute = int(reading.seconds / 60 % 60);
        time.second = int(reading.seconds % 60);
    }
    return time;
}

// The system's zone (as ICU knows it) that `tzid` names: by its identifier; else, unless
// the file defines a zone of its own by that name, by the identifier that differs from it
// only in case, else as a Windows zone name. Some programs write TZID=AMERICA/NEW_YORK,
// and mail servers TZID=Eastern Standard Time, without a VTIMEZONE.
const DayBridge* systemZoneOf(const std::string& tzid, icalcomponent* root) {
    if (const auto* exact = DayBridge::shared(tzid))
        return exact;
    if (root && icalcomponent_get_timezone(root, tzid.c_str()))
        return nullptr;
    if (const auto* inAnyCase = icsSystemZoneInAnyCase(tzid))
        return inAnyCase;
    return icsSystemZoneOfWindowsName(tzid);
}

// The moment of the wall time `time` in a zone of the file. libical reads a time the
// clock skips with the offset after the gap (02:30 becomes 01:30); it is read here with
// the one before it, as every other wall time of a file is. libical's moment lies
// before the gap, so its offset is the one before it.
Instant instantInOwnZone(icaltimetype time, icaltimezone* own) {
    time.zone = nullptr;
    const auto read = std::int64_t(icaltime_as_timet_with_zone(time, own));
    const auto wall = wallSecondsOf(time);
    const auto shown = wallSecondsOf(icaltime_from_timet_with_zone(time_t(read), 0, own));
    const bool skipped = shown < wall && wall - shown < secondsPerDay;
    if (!skipped)
        return instantFromSeconds(read);
    auto atRead = icaltime_from_timet_with_zone(time_t(read), 0, icaltimezone_get_utc_timezone());
    int isDaylight = 0;
    const int offsetBefore = icaltimezone_get_utc_offset_of_utc_time(own, &atRead, &isDaylight);
    return instantFromSeconds(wall - offsetBefore);
}

icalproperty* newTimeProperty(icalproperty_kind kind, icaltimetype time, const IcsTimeForm& form) {
    auto* property = icalproperty_new(kind);
    if (kind == ICAL_RDATE_PROPERTY) {
        icaldatetimeperiodtype value{};
        value.time = time;
        value.period = icalperiodtype_null_period();
        icalproperty_set_value(property, icalvalue_new_datetimeperiod(value));
    } else {
        icalproperty_set_value(property, icalvalue_new_datetimedate(time));
    }
    if (time.is_date)
        icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
    else if (form.kind == IcsTimeForm::Kind::zoned)
        icalproperty_add_parameter(property, icalparameter_new_tzid(form.tzid.c_str()));
    return property;
}

} // namespace

IcsTimeForm icsTimeFormOf(icalproperty* property) {
    auto time = icsTimeOf(property);
    if (time.is_date)
        return {IcsTimeForm::Kind::date, {}};
    if (icaltime_is_utc(time))
        return {IcsTimeForm::Kind::utc, {}};
    if (auto* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
        if (const char* tzid = icalparameter_get_tzid(parameter); tzid && *tzid)
            return {IcsTimeForm::Kind::zoned, tzid};
    return {IcsTimeForm::Kind::floating, {}};
}

icaltimetype icsTimeOf(icalproperty* property) {
    auto* value = icalproperty_get_value(property);
    if (!value)
        return icaltime_null_time();
    if (icalvalue_isa(value) == ICAL_DATETIMEPERIOD_VALUE) {
        auto period = icalvalue_get_datetimeperiod(value);
        return icaltime_is_null_time(period.time) ? period.period.start : period.time;
    }
    if (icalvalue_isa(value) == ICAL_PERIOD_VALUE)
        return icalvalue_get_period(value).start;
    return icalvalue_get_datetime(value);
}

Instant icsInstant(icaltimetype time, const IcsTimeForm& form, icalcomponent* root,
                   const DayBridge& calendar) {
    if (time.is_date)
        return calendar.startOfDay(dateOf(time));
    // libical's icaltime_as_timet gives -1 before 1902: UTC is reckoned here.
    if (icaltime_is_utc(time) || form.kind == IcsTimeForm::Kind::utc)
        return instantFromSeconds(wallSecondsOf(time));
    if (form.kind == IcsTimeForm::Kind::zoned) {
        if (auto* zone = systemZoneOf(form.tzid, root))
            return zone->instantAsWritten(dateOf(time), time.hour, time.minute, time.second);
        if (auto* own = icalcomponent_get_timezone(root, form.tzid.c_str()))
            return instantInOwnZone(time, own);
    }
    return calendar.instantAsWritten(dateOf(time), time.hour, time.minute, time.second);
}

bool icsKnowsZone(const std::string& tzid, icalcomponent* root) {
    return systemZoneOf(tzid, root) || icalcomponent_get_timezone(root, tzid.c_str());
}

icaltimetype icsTime(Instant instant, const IcsTimeForm& form, icalcomponent* root,
                     const DayBridge& calendar) {
    auto seconds = secondsOf(instant);
    switch (form.kind) {
    case IcsTimeForm::Kind::date:
        return wallTime(instant, calendar, true);
    case IcsTimeForm::Kind::utc: {
        auto utc = icaltime_null_time();
        utc.zone = icaltimezone_get_utc_timezone();
        return wallTimeAt(seconds, utc);
    }
    case IcsTimeForm::Kind::zoned:
        if (auto* zone = systemZoneOf(form.tzid, root))
            return wallTime(instant, *zone, false);
        if (auto* own = icalcomponent_get_timezone(root, form.tzid.c_str())) {
            auto time = icaltime_from_timet_with_zone(time_t(seconds), 0, own);
            time.zone = nullptr;
            return time;
        }
        break;
    case IcsTimeForm::Kind::floating:
        break;
    }
    return wallTime(instant, calendar, false);
}

void setIcsTime(icalcomponent* component, icalproperty_kind kind, icaltimetype time,
                const IcsTimeForm& form) {
    while (auto* old = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, old);
        icalproperty_free(old);
    }
    addIcsTime(component, kind, time, form);
}

void addIcsTime(icalcomponent* component, icalproperty_kind kind, icaltimetype time,
                const IcsTimeForm& form) {
    icalcomponent_add_property(component, newTimeProperty(kind, time, form));
}

} // namespace norvalle
