/*
 * Supplies the default notification settings and limits, checks settings against their permitted
 * ranges, and converts the settings and limits to and from JSON. The time windows come from
 * EngineConfig, so the checks move with those constants. Reading JSON fills missing top-level keys
 * from the defaults but checks no range. That is the job of validated(), which a caller has to run
 * as a separate step on what it has read.
 */
#include "core/planners/NotificationSettings.hpp"

#include "core/base/CoreError.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/planners/PlannerEnumJSON.hpp"

namespace norvalle::NotificationPlanner {
namespace {

// Text that parseTimeOfDay cannot read counts as out of range. Both ends are accepted: for a span
// of 480 to 1200 minutes, "20:00" passes and "20:01" does not.
bool readsWithin(const std::string& text, MinuteSpan span) {
    const std::optional<std::int64_t> minutes = parseTimeOfDay(text);
    return minutes && *minutes >= span.first && *minutes <= span.last;
}

// A missing value lies outside every range, so a weekly digest without a weekday is refused just
// like one with weekday 8.
bool within(const std::optional<std::int64_t>& value, std::int64_t first, std::int64_t last) {
    return value && *value >= first && *value <= last;
}

} // namespace

MinuteSpan reminderTimeSpan() {
    const auto [daytimeStart, daytimeEnd] = EngineConfig::daytimeMinutes;
    return {daytimeStart, daytimeEnd};
}

MinuteSpan dayBeforeTimeSpan() {
    const auto [nightStart, nightEnd] = EngineConfig::nightMinutes;
    // The night runs over midnight, so the permitted span goes from its end in the morning to the
    // minute before its start in the evening. A night from 1260 (21:00) to 480 (08:00) gives 480
    // to 1259.
    return {nightEnd, nightStart - 1};
}

Digest Digest::defaults() {
    return Digest{Frequency::weekly, 1, std::nullopt};
}

AppointmentReminders AppointmentReminders::defaults() {
    return AppointmentReminders{std::string(EngineConfig::defaultAppointmentReminderTime), false};
}

const Settings& Settings::defaults() {
    static const Settings settings{std::string(EngineConfig::defaultReminderTime),
                                   Digest::defaults(), AppointmentReminders::defaults()};
    return settings;
}

Limits Limits::defaults() {
    // All four fields have the same integer type and are filled by position, so a swapped pair
    // would still compile.
    return Limits{EngineConfig::defaultMaxPerDay, EngineConfig::defaultMaxPending,
                  EngineConfig::defaultReservedAppointments, EngineConfig::defaultHorizonDays};
}

Settings Settings::validated() const {
    if (!readsWithin(reminderTime, reminderTimeSpan())) {
        throw CoreError::invalidSetting("reminderTime " + reminderTime);
    }
    // An absent time turns the day-before reminder off and passes. A present one has its own,
    // later window: 20:30 is accepted here but refused as reminderTime.
    const std::optional<std::string>& dayBefore = appointmentReminders.dayBefore;
    if (dayBefore && !readsWithin(*dayBefore, dayBeforeTimeSpan())) {
        throw CoreError::invalidSetting("dayBefore " + *dayBefore);
    }
    // Only the day field that the frequency uses is checked. A weekly digest may carry any
    // monthday, and one that is off may carry anything in both.
    if (digest.frequency == Digest::Frequency::weekly && !within(digest.weekday, 1, 7)) {
        throw CoreError::invalidSetting("digest weekday");
    }
    if (digest.frequency == Digest::Frequency::monthly && !within(digest.monthday, 1, 28)) {
        throw CoreError::invalidSetting("digest monthday");
    }
    return *this;
}

JSONValue toJSON(const Digest& digest) {
    JSONValue json = JSONValue::object();
    setMember(json, "frequency", digest.frequency);
    setOptionalMember(json, "weekday", digest.weekday);
    setOptionalMember(json, "monthday", digest.monthday);
    return json;
}

Digest fromJSON(const JSONValue& json, std::type_identity<Digest>) {
    // A digest that is present gets no help from Digest::defaults(): a weekly one without a
    // weekday is read without one, and validated() then refuses it.
    return Digest{requiredMember<Digest::Frequency>(json, "frequency"),
                  optionalMember<std::int64_t>(json, "weekday"),
                  optionalMember<std::int64_t>(json, "monthday")};
}

JSONValue toJSON(const AppointmentReminders& reminders) {
    JSONValue json = JSONValue::object();
    setOptionalMember(json, "dayBefore", reminders.dayBefore);
    setMember(json, "weekBefore", reminders.weekBefore);
    return json;
}

AppointmentReminders fromJSON(const JSONValue& json, std::type_identity<AppointmentReminders>) {
    return AppointmentReminders{optionalMember<std::string>(json, "dayBefore"),
                                requiredMember<bool>(json, "weekBefore")};
}

JSONValue toJSON(const Settings& settings) {
    JSONValue json = JSONValue::object();
    setMember(json, "reminderTime", settings.reminderTime);
    setMember(json, "digest", settings.digest);
    setMember(json, "appointmentReminders", settings.appointmentReminders);
    return json;
}

Settings fromJSON(const JSONValue& json, std::type_identity<Settings>) {
    const Settings& fallback = Settings::defaults();
    // Fallbacks apply to each key as a whole, so a missing digest brings the entire default
    // digest, while a present one is read by its own fromJSON.
    return Settings{memberOr(json, "reminderTime", fallback.reminderTime),
                    memberOr(json, "digest", fallback.digest),
                    memberOr(json, "appointmentReminders", fallback.appointmentReminders)};
}

JSONValue toJSON(const Limits& limits) {
    JSONValue json = JSONValue::object();
    setMember(json, "maxPerDay", limits.maxPerDay);
    setMember(json, "maxPending", limits.maxPending);
    setMember(json, "reservedAppointments", limits.reservedAppointments);
    setMember(json, "horizonDays", limits.horizonDays);
    return json;
}

Limits fromJSON(const JSONValue& json, std::type_identity<Limits>) {
    const Limits fallback = Limits::defaults();
    return Limits{memberOr(json, "maxPerDay", fallback.maxPerDay),
                  memberOr(json, "maxPending", fallback.maxPending),
                  memberOr(json, "reservedAppointments", fallback.reservedAppointments),
                  memberOr(json, "horizonDays", fallback.horizonDays)};
}

} // namespace norvalle::NotificationPlanner
