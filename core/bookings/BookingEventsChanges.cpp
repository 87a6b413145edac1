/*
 * Works out which own events an action creates, moves or deletes. changes indexes the earlier
 * occurrences and the linked events by id, then passes the later occurrences one by one, in order,
 * to a Rule that collects everything in one result. The Rule compares the slot of an occurrence
 * before and after to see whether it moved. New events are built from the slot, and both new and
 * moved ones get their final day and time from place.
 */
#include "core/bookings/BookingEvents.hpp"

#include <map>

namespace norvalle::BookingEvents {

// An appointment wins over a completion: one booked for 3 May and completed on 5 May keeps its
// slot on 3 May.
std::optional<Moment> slot(const Occurrence& occurrence) {
    if (occurrence.appointmentDate) {
        return Moment{*occurrence.appointmentDate, occurrence.appointmentTime};
    }
    if (occurrence.isDone() && occurrence.completedOn && occurrence.doneBy) {
        return Moment{*occurrence.completedOn, std::nullopt};
    }
    return std::nullopt;
}

std::optional<Event> event(const Occurrence& occurrence, const std::string& eventId,
                           const std::string& title, const std::optional<std::string>& note,
                           const Timing& timing, const std::string& timeZone) {
    std::optional<Moment> moment = slot(occurrence);
    if (!moment) {
        return std::nullopt;
    }
    // The template is whole-day, so place has no earlier length to keep: with a time of 09:00 and
    // a timing of 30 minutes the event runs from 09:00 to 09:30.
    Event templ{eventId,      title,        occurrence.appointmentPlace,
                note,         true,         moment->date,
                std::nullopt, moment->date, std::nullopt,
                std::nullopt, std::nullopt};
    return place(templ, moment->date, moment->time, timing, timeZone);
}

namespace {

// Maps each id to its first item. The pointers refer into `items`, which must outlive the index.
template <class T, class Key>
std::map<std::string, const T*> firstById(const std::vector<T>& items, Key key) {
    std::map<std::string, const T*> index;
    for (const T& item : items) {
        index.emplace(key(item), &item);
    }
    return index;
}

// Holds references and pointers to the arguments of changes, so it must not outlive that call.
class Rule {
public:
    Rule(const std::vector<Occurrence>& before, const std::vector<Event>& events,
         const std::string& title, const std::optional<std::string>& note, const Timing& timing,
         const std::string& timeZone, const std::optional<Moment>& target,
         const std::function<std::string()>& makeEventId)
        : before_(firstById(before, [](const Occurrence& o) { return o.id; })),
          events_(firstById(events, [](const Event& e) { return e.id; })), title_(title),
          note_(note), timing_(timing), timeZone_(timeZone), target_(target),
          makeEventId_(makeEventId) {}

    // Takes the occurrence by value because make may write a new eventId into it before it joins
    // the result. At most one branch applies, but the occurrence is passed on in any case, so the
    // result keeps the order and number of `after`.
    void follow(bool booking, Occurrence next) {
        const Occurrence* old = lookUp(before_, next.id);
        const Event* linked = next.eventId ? lookUp(events_, *next.eventId) : nullptr;
        // Tested before any comparison with the old state, so a booking needs no earlier
        // occurrence under this id.
        if (booking && next.isOpen() && next.appointmentDate) {
            make(next);
        } else if (old && next.isOpen() && !next.appointmentDate && old->appointmentDate) {
            if (next.eventId) {
                result_.deleted.push_back(*next.eventId);
            }
        } else if (old && old->isDone() && next.outcome == Outcome::missed) {
            if (linked) {
                result_.deleted.push_back(*next.eventId);
            }
        } else if (std::optional<Moment> now = slot(next)) {
            // A slot gained counts as a move, and so does a changed time: 3 May 10:00 to 3 May
            // 11:00. Completing a booking whose appointment stays the same does not.
            bool moved = !old || slot(*old) != now;
            if (moved) {
                followMove(next, *now, linked);
            } else if (next.isDone() && !old->isDone() && !linked && !next.calendarEventUid) {
                make(next);
            }
        }
        result_.occurrences.push_back(std::move(next));
    }

    Changes finish() { return std::move(result_); }

private:
    template <class T>
    static const T* lookUp(const std::map<std::string, const T*>& index, const std::string& id) {
        auto found = index.find(id);
        return found == index.end() ? nullptr : found->second;
    }

    void followMove(Occurrence& next, const Moment& now, const Event* linked) {
        if (linked) {
            // The target applies to a booking that is still open; a completion goes to its own
            // slot.
            Moment moment = target_ && next.isOpen() ? *target_ : now;
            result_.events.push_back(place(*linked, moment.date, moment.time, timing_, timeZone_));
        } else if (next.isDone() && !next.calendarEventUid) {
            make(next);
        }
    }

    // The occurrence must have a slot, because the event is dereferenced unchecked. The calls in
    // follow and followMove come after an appointment date or a slot was found.
    void make(Occurrence& occurrence) {
        std::string id = makeEventId_();
        std::optional<Event> made = event(occurrence, id, title_, note_, timing_, timeZone_);
        result_.events.push_back(std::move(*made));
        result_.toCopy.push_back(id);
        occurrence.eventId = id;
    }

    std::map<std::string, const Occurrence*> before_;
    std::map<std::string, const Event*> events_;
    const std::string& title_;
    const std::optional<std::string>& note_;
    const Timing& timing_;
    const std::string& timeZone_;
    const std::optional<Moment>& target_;
    const std::function<std::string()>& makeEventId_;
    Changes result_;
};

} // namespace

Changes changes(const Action& action, const std::vector<Occurrence>& before,
                const std::vector<Occurrence>& after, const std::vector<Event>& events,
                const std::string& title, const std::optional<std::string>& note,
                const Timing& timing, const std::string& timeZone,
                const std::optional<Moment>& target,
                const std::function<std::string()>& makeEventId) {
    Rule rule(before, events, title, note, timing, timeZone, target, makeEventId);
    bool booking = action.kind() == Action::Kind::book;
    for (const Occurrence& next : after) {
        rule.follow(booking, next);
    }
    return rule.finish();
}

} // namespace norvalle::BookingEvents
