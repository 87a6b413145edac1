/*
 * Decides which occurrences the agenda draws itself, which of those appear as done blocks, and
 * which events are then kept out. Each listed thing goes through a Builder, which puts its
 * occurrences among the masked ids, among the masked ids and the done blocks, or in neither;
 * finish then orders the blocks and hands both lists over. The overload for engine inputs computes
 * the cycles first and then takes the same path. hidden is a separate step that follows the links
 * from masked occurrences to own events and calendar uids.
 */
#include "core/bookings/BookingDisplay.hpp"

#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/TimeOfDay.hpp"

#include <algorithm>
#include <map>

namespace norvalle::BookingEvents {

namespace {

// The appointment date must be present, as it is read unchecked; take has returned before this
// point when it is absent. With a clock and a readable time the test is strict to the minute: a
// 10:00 booking (600) has not passed at 600 but has at 601. Lacking either, the whole day must be
// over.
bool hasPassed(const Occurrence& open, CalendarDate today,
               const std::optional<LocalDateTime>& now) {
    CalendarDate date = *open.appointmentDate;
    std::optional<std::int64_t> minutes =
        open.appointmentTime ? parseTimeOfDay(*open.appointmentTime) : std::nullopt;
    if (now && minutes) {
        return date < now->date || (date == now->date && *minutes < now->minutes);
    }
    return date < today;
}

class Builder {
public:
    Builder(CalendarDate today, const std::optional<LocalDateTime>& now)
        : today_(today), now_(now) {}

    void take(const Engine::ListedThing& entry) {
        const std::optional<CalendarDate>& appointment = entry.cycle.appointmentDate;
        for (const Occurrence& occurrence : entry.occurrences) {
            take(entry.tracker.id, appointment, occurrence);
        }
    }

    // Call this last and once, because the done blocks are moved out of the builder.
    Display finish() {
        std::stable_sort(done_.begin(), done_.end(), [](const Done& a, const Done& b) {
            if (a.day != b.day) {
                return a.day < b.day;
            }
            return a.occurrenceId < b.occurrenceId;
        });
        return {std::vector<std::string>(masked_.begin(), masked_.end()), std::move(done_)};
    }

private:
    void take(const std::string& trackerId, const std::optional<CalendarDate>& appointment,
              const Occurrence& occurrence) {
        // Without an appointment, only a completion that records both its day and who did it is
        // drawn, as a block without a time.
        if (!occurrence.appointmentDate) {
            if (occurrence.isDone() && occurrence.completedOn && occurrence.doneBy) {
                masked_.insert(occurrence.id);
                done_.push_back({occurrence.id, trackerId, *occurrence.completedOn, std::nullopt});
            }
            return;
        }
        if (occurrence.isDone()) {
            add(trackerId, occurrence);
            return;
        }
        if (!occurrence.isOpen()) {
            return;
        }
        // Say the cycle's appointment is 10 May and today is 8 May: an open booking on 10 May is
        // masked only, one on 7 May is masked and gets a block, and one on 12 May gets neither.
        if (appointment && *occurrence.appointmentDate == *appointment) {
            masked_.insert(occurrence.id);
        }
        if (hasPassed(occurrence, today_, now_)) {
            add(trackerId, occurrence);
        }
    }

    // Masks and adds together, so that an occurrence with a done block is also among the masked
    // ids.
    void add(const std::string& trackerId, const Occurrence& occurrence) {
        masked_.insert(occurrence.id);
        done_.push_back(
            {occurrence.id, trackerId, *occurrence.appointmentDate, occurrence.appointmentTime});
    }

    CalendarDate today_;
    std::optional<LocalDateTime> now_;
    std::set<std::string> masked_;
    std::vector<Done> done_;
};

} // namespace

Display display(const std::vector<Engine::ListedThing>& entries, CalendarDate today,
                const std::optional<LocalDateTime>& now) {
    Builder builder(today, now);
    for (const Engine::ListedThing& entry : entries) {
        builder.take(entry);
    }
    return builder.finish();
}

Display display(const std::vector<EngineInput>& inputs) {
    // The return below reads the first input, which an empty list does not have.
    if (inputs.empty()) {
        return {};
    }
    std::vector<Engine::ListedThing> entries;
    for (const EngineInput& input : inputs) {
        // Caught per input, so one refusal does not lose the other things.
        try {
            entries.push_back(
                Engine::ListedThing::make(input.tracker, Engine::cycle(input), input.occurrences));
        } catch (const EngineError&) {
            // A thing the engine refuses has no cycle to show.
        }
    }
    return display(entries, inputs.front().today, inputs.front().now);
}

Hidden hidden(const std::vector<std::string>& masked, const std::vector<Done>&,
              const std::vector<Occurrence>& occurrences, const std::vector<Event>& events,
              const std::set<std::string>& extra) {
    std::map<std::string, const Event*> byId;
    std::set<std::string> hiddenEvents;
    for (const Event& event : events) {
        // For a repeated id the first event is kept, since emplace does not overwrite.
        byId.emplace(event.id, &event);
        if (extra.contains(event.id)) {
            hiddenEvents.insert(event.id);
        }
    }
    std::set<std::string> shown(masked.begin(), masked.end());
    std::set<std::string> uids;
    for (const Occurrence& occurrence : occurrences) {
        if (!shown.contains(occurrence.id)) {
            continue;
        }
        // The linked id is hidden even when `events` does not hold that event; only the copy's uid
        // needs the lookup to succeed.
        if (occurrence.eventId) {
            hiddenEvents.insert(*occurrence.eventId);
            auto linked = byId.find(*occurrence.eventId);
            if (linked != byId.end() && linked->second->copyUid) {
                uids.insert(*linked->second->copyUid);
            }
        }
        if (occurrence.calendarEventUid) {
            uids.insert(*occurrence.calendarEventUid);
        }
    }
    return {std::vector<std::string>(hiddenEvents.begin(), hiddenEvents.end()),
            std::vector<std::string>(uids.begin(), uids.end())};
}

} // namespace norvalle::BookingEvents
