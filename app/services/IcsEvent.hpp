#pragma once

#include "app/services/CalendarStore.hpp"
#include "app/services/IcsTime.hpp"
#include "app/services/LocalCalendar.hpp"

#include <libical/ical.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The text of one event file: a VCALENDAR holding one event, its series and its changed
// occurrences (components with the same UID and a RECURRENCE-ID). Edits change the
// components in place, so properties this code does not know are kept.
class IcsEvent {
public:
    // None, with the reason, when the text is no calendar holding an event with a UID
    // and a start.
    static std::optional<IcsEvent> parse(const std::string& text, const LocalCalendar& calendar,
                                         std::string& reason);
    // A new event file holding `event` under `uid`.
    static IcsEvent make(const std::string& uid, const StoreEvent& event,
                         const LocalCalendar& calendar);

    IcsEvent(const IcsEvent& other);
    IcsEvent(IcsEvent&&) noexcept = default;
    IcsEvent& operator=(IcsEvent&&) noexcept = default;

    std::string text() const;
    std::string uid() const;
    bool repeats() const;

    // Occurrences that overlap [from, to), by start; `occurrenceDate` holds each one's
    // original start. Identifiers and calendar are left for the caller.
    std::vector<StoreEvent> occurrences(Instant from, Instant to) const;
    std::optional<StoreEvent> first() const;
    std::optional<StoreEvent> occurrence(Instant originalStart) const;

    // Writes `event` over the whole event; a repeating one moves by as much as the
    // occurrence `originalStart` moved, and its changed occurrences are dropped.
    void setAll(const StoreEvent& event, Instant originalStart);
    // Writes `event` as the change of one occurrence.
    void setOccurrence(const StoreEvent& event, Instant originalStart);
    // Leaves out one occurrence.
    void exclude(Instant originalStart);
    // Ends the series before `originalStart` (UNTIL, or a smaller COUNT).
    void endBefore(Instant originalStart);
    // The series from `originalStart` on as an event of its own under `uid`, moved as
    // `event` moved that occurrence and holding its values.
    IcsEvent restFrom(Instant originalStart, const std::string& uid, const StoreEvent& event) const;

private:
    struct Free {
        void operator()(icalcomponent* component) const { icalcomponent_free(component); }
    };
    using Component = std::unique_ptr<icalcomponent, Free>;

    IcsEvent(Component root, const LocalCalendar& calendar);
    icalcomponent* master() const;
    std::vector<icalcomponent*> changed() const;
    icalcomponent* changedAt(Instant originalStart) const;
    IcsTimeForm form() const;
    Instant instantOf(icalproperty* property) const;
    std::vector<Instant> starts(Instant from, Instant to, std::size_t enough) const;
    std::vector<Instant> ruleStarts(icalproperty* rule, Instant from, Instant to,
                                    std::size_t enough) const;
    std::vector<Instant> excluded() const;
    std::int64_t ruleCountBefore(icalproperty* rule, Instant originalStart) const;
    StoreEvent occurrenceFrom(icalcomponent* component, Instant originalStart, Instant start) const;
    void write(icalcomponent* component, const StoreEvent& event) const;
    void removeTimesFrom(icalproperty_kind kind, Instant from, bool before);
    void shiftTimes(icalproperty_kind kind, std::chrono::seconds by);
    void removeChanged(Instant from, bool before);

    Component root_;
    LocalCalendar calendar_;
};

} // namespace norvalle
