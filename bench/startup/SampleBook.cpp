/*
 * Builds the whole book from the thing's index by remainders, with a fixed day, stamp and device,
 * so the same count gives the same content on each run. sampleState makes a thing first, derives
 * its occurrences and anchor from its id, and stores the thing itself last.
 */
#include "bench/startup/SampleBook.hpp"

#include "bench/SampleSchedules.hpp"

#include <string>

namespace norvalle::startup {
namespace {

const std::string stamp = "2026-03-01T10:00:00.000Z";
const std::string device = "mac-0a1b2c3d";

Tracker thing(int index) {
    Tracker tracker;
    tracker.id = "thing-" + std::to_string(index);
    // The accented letters are spelled as UTF-8 bytes, so the titles hold multi-byte text. Titles
    // repeat every 97 things: 5 and 102 share one.
    tracker.title = "Contr\xC3\xB4le n\xC2\xB0" + std::to_string(index % 97);
    tracker.category = index % 3 == 0 ? "health" : "home";
    if (index % 3 == 0) {
        tracker.contactId = "contact-" + std::to_string(index % 7);
    }
    tracker.startDate = sampleToday().addingDays(-3000);
    tracker.rule = Rule{bench::sampleSchedule(index),
                        index % 2 == 0 ? Mode::appointment : Mode::task, index % 21};
    if (index % 5 == 0) {
        tracker.note = "Apporter le carnet";
    }
    return tracker;
}

// Due dates step 40 days apart and stay in the past: for index 0, n of 0, 1 and 2 give 160, 120
// and 80 days before the sample day. The last of the three is the skipped one, and it gets a
// completion day too.
Occurrence closedOccurrence(const Tracker& tracker, int index, int n) {
    Occurrence closed;
    closed.id = tracker.id + "-" + std::to_string(n);
    closed.outcome = n % 3 == 2 ? Outcome::skipped : Outcome::done;
    closed.dueDate = sampleToday().addingDays(-40 * (occurrencesPerThing - n) - index % 30);
    closed.completedOn = closed.dueDate->addingDays(2);
    return closed;
}

Occurrence openOccurrence(const Tracker& tracker, int index) {
    Occurrence open;
    open.id = tracker.id + "-open";
    // Spreads the open occurrences evenly over four kinds. Appointments fall from 20 days before
    // the sample day to 36 after it, since index % 60 is a multiple of 4 here; snoozes end 0 to 14
    // days ahead.
    switch (index % 4) {
    case 0:
        open.appointmentDate = sampleToday().addingDays(index % 60 - 20);
        open.appointmentTime = "09:30";
        break;
    case 1:
        open.snoozedUntil = sampleToday().addingDays(index % 15);
        break;
    case 2:
        open.bookmarkedOn = sampleToday().addingDays(-3);
        break;
    default:
        open.note = "Rappeler avant midi";
        break;
    }
    return open;
}

template <class T> void put(StampedMap<T>& map, const std::string& id, T value) {
    map.emplace(id, Stamped<T>(std::move(value), stamp, device));
}

} // namespace

CalendarDate sampleToday() {
    return CalendarDate::fromComponents(2026, 3, 1);
}

GlobalState sampleState(int thingCount) {
    GlobalState state;
    for (int index = 0; index < thingCount; ++index) {
        Tracker tracker = thing(index);
        for (int n = 0; n + 1 < occurrencesPerThing; ++n) {
            Occurrence closed = closedOccurrence(tracker, index, n);
            put(state.occurrences, closed.id, OccurrenceRecord{tracker.id, closed});
        }
        Occurrence open = openOccurrence(tracker, index);
        put(state.occurrences, open.id, OccurrenceRecord{tracker.id, open});
        AnchorRecord anchor{tracker.id, "birth", sampleToday().addingDays(-(index % 400) - 200)};
        put(state.anchors, tracker.id + ".birth", std::move(anchor));
        // put takes the id by reference and the tracker by move, so passing tracker.id itself
        // would let the key be read after its string was moved away.
        const std::string id = tracker.id;
        put(state.trackers, id, std::move(tracker));
    }
    return state;
}

} // namespace norvalle::startup
