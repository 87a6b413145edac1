/*
 * Carries out a store's listings, looks and writes in the calling thread, for stores that do not
 * override them with work done elsewhere. The callback forms call the plain virtual reads and
 * writes and hand over the result before they return, so a caller must be ready for its callback
 * to run inside its own call. Where a read throws CalendarStoreError, the error becomes part of
 * the result or a diagnostic, so one failed read need not cost the rest.
 */
#include "app/services/CalendarStore.hpp"

#include "core/base/Diagnostics.hpp"

#include <algorithm>

namespace norvalle {

void CalendarStore::listEvents(Instant from, Instant to, std::function<void(StoreListing)> listed,
                               ListingPreparation prepare, ListingCallOff callOff) {
    if (callOff.isCalledOff())
        return;
    StoreListing listing;
    try {
        // A failure here leaves the calendars empty but still lets the events be listed, and the
        // listing stays marked complete.
        listing.calendars = calendars();
    } catch (const CalendarStoreError& error) {
        Diagnostics::report("CalendarStore", error.what());
    }
    listing.events = events(from, to);
    listed(prepared(std::move(listing), prepare));
}

StoreListing prepared(StoreListing listing, const ListingPreparation& prepare) {
    if (!prepare)
        return listing;
    // Read before the move below, which gives the listing away.
    const bool complete = listing.complete;
    StoreListing handed;
    handed.complete = complete;
    handed.prepared = prepare(std::move(listing));
    return handed;
}

StoreCalendars CalendarStore::calendarsNow() const {
    StoreCalendars now;
    try {
        now.sources = sources();
        now.calendars = calendars();
        now.defaultCalendarId = defaultCalendarId();
    } catch (const CalendarStoreError& error) {
        // Drops what was read before the failure: if sources() succeeded and calendars() threw,
        // the sources must not stand beside the problem.
        now = StoreCalendars{};
        now.problem = error.what();
    }
    return now;
}

void CalendarStore::listCalendars(std::function<void(StoreCalendars)> listed) {
    listed(calendarsNow());
}

void CalendarStore::requestSave(StoreEvent event, EventSpan span,
                                std::function<void(std::optional<StoreEvent>)> saved) {
    const bool done = save(event, span);
    // save() takes the event by reference and may fill in identifiers, so this same object is
    // handed back.
    saved(done ? std::optional(std::move(event)) : std::nullopt);
}

void CalendarStore::requestWrites(std::function<void(StoreWriting&)> writes,
                                  std::function<void()> done) {
    CallerWriting here(*this);
    writes(here);
    done();
}

std::vector<LiveAnswer>
CalendarStore::liveAnswers(const std::vector<LiveQuestion>& questions) const {
    std::vector<LiveAnswer> answers;
    for (const LiveQuestion& question : questions) {
        LiveAnswer answer;
        std::optional<std::string> calendarId = question.calendarId;
        try {
            std::optional<StoreEvent> found;
            if (question.identifier) {
                found = event(*question.identifier);
                // An event gone by now is dropped, so that the shared id gets its turn below.
                if (found && !refresh(*found))
                    found.reset();
            }
            if (!found && question.externalId)
                for (StoreEvent candidate : eventsWithExternalId(*question.externalId))
                    if (refresh(candidate)) {
                        found = std::move(candidate);
                        break;
                    }
            if (found) {
                // The event may have moved since the question was made: asked with calendar A but
                // found in B, B is looked up. This must come before the event is moved from.
                if (found->calendarId)
                    calendarId = found->calendarId;
                answer.event = StoreLookup<StoreEvent>::found(std::move(*found));
            }
        } catch (const CalendarStoreError& error) {
            answer.event = StoreLookup<StoreEvent>::failure(error.what());
        }
        // Looked up apart from the event, so a failed event read still gets an answer about the
        // calendar the question named.
        if (calendarId) {
            try {
                auto there = calendar(*calendarId);
                answer.calendar = there ? StoreLookup<StoreCalendar>::found(std::move(*there))
                                        : StoreLookup<StoreCalendar>::absent();
            } catch (const CalendarStoreError& error) {
                answer.calendar = StoreLookup<StoreCalendar>::failure(error.what());
            }
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

void CalendarStore::lookLive(std::vector<LiveQuestion> questions,
                             std::function<void(std::vector<LiveAnswer>)> looked) {
    looked(liveAnswers(questions));
}

std::vector<StoreEvent> CalendarStore::eventsOf(const std::string& identifier, Instant from,
                                                Instant to) const {
    auto found = events(from, to);
    // Events without an identifier compare unequal and go too.
    std::erase_if(found,
                  [&](const StoreEvent& event) { return event.eventIdentifier != identifier; });
    return found;
}

} // namespace norvalle
