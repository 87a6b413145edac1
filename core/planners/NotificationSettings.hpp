#pragma once

#include "core/base/RawValue.hpp"
#include "core/json/JSONValue.hpp"
#include "core/planners/PlannerEnumJSON.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle::NotificationPlanner {

// The periodic summary of open things.
struct Digest {
    enum class Frequency { weekly, monthly, off };

    Frequency frequency = Frequency::weekly;
    // 1 = Monday to 7 = Sunday, for a weekly digest.
    std::optional<std::int64_t> weekday;
    // 1 to 28, for a monthly digest.
    std::optional<std::int64_t> monthday;

    // Weekly on Monday.
    static Digest defaults();

    bool operator==(const Digest&) const = default;
};

struct AppointmentReminders {
    // HH:MM of the reminder on the day before; absent: no such reminder.
    std::optional<std::string> dayBefore;
    // A reminder seven days before, at the reminder time.
    bool weekBefore = false;

    // The day before at 18:00, nothing a week before.
    static AppointmentReminders defaults();

    bool operator==(const AppointmentReminders&) const = default;
};

// Minutes after midnight, both ends included.
struct MinuteSpan {
    std::int64_t first;
    std::int64_t last;

    bool operator==(const MinuteSpan&) const = default;
};

// The times a reminder may take: the daytime, 08:00 to 20:00.
MinuteSpan reminderTimeSpan();
// The times the day-before reminder may take: any minute from the end of the night to the
// last one before it begins, 08:00 to 20:59.
MinuteSpan dayBeforeTimeSpan();

struct Settings {
    // HH:MM at which every request but the day-before reminder fires.
    std::string reminderTime;
    Digest digest;
    AppointmentReminders appointmentReminders;

    // 09:30 with the default digest and appointment reminders; built once and shared.
    static const Settings& defaults();

    // These settings unchanged, or CoreError::invalidSetting naming the first fault:
    // the reminder time, the day-before time, the digest weekday, the digest monthday.
    Settings validated() const;

    bool operator==(const Settings&) const = default;
};

struct Limits {
    // Reminder and needs-input requests one day keeps before they fold into one.
    std::int64_t maxPerDay;
    std::int64_t maxPending;
    // Appointment requests kept ahead of everything else when the plan is cut.
    std::int64_t reservedAppointments;
    std::int64_t horizonDays;

    static Limits defaults();

    bool operator==(const Limits&) const = default;
};

JSONValue toJSON(const Digest& digest);
Digest fromJSON(const JSONValue& json, std::type_identity<Digest>);
JSONValue toJSON(const AppointmentReminders& reminders);
AppointmentReminders fromJSON(const JSONValue& json, std::type_identity<AppointmentReminders>);
// Missing keys take the defaults.
JSONValue toJSON(const Settings& settings);
Settings fromJSON(const JSONValue& json, std::type_identity<Settings>);
JSONValue toJSON(const Limits& limits);
Limits fromJSON(const JSONValue& json, std::type_identity<Limits>);

} // namespace norvalle::NotificationPlanner

template <> struct norvalle::RawValues<norvalle::NotificationPlanner::Digest::Frequency> {
    static constexpr std::string_view name = "Digest.Frequency";
    static constexpr std::array<std::string_view, 3> texts = {"weekly", "monthly", "off"};
};
