// The lists of seeded random books against a plain reading of their rules: every
// list a filter of the things stably sorted in the agenda order, each place taken
// by the first thing of its id, completions stably sorted newest first. The books
// come as listed things with hand-made cycles, and as engine inputs whose cycles
// the engine works out.
#include "core/agenda/Lists.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>

namespace norvalle {
namespace {

using Engine::ListedThing;
using Ids = std::vector<std::string>;

// A fixed day keeps the books and the expected lists independent of the clock.
const CalendarDate agreementToday = day("2025-03-01");

bool isActionable(Status status) {
    return status == Status::toBook || status == Status::toDo || status == Status::overdue;
}
// Excludes upcoming: a thing to place is actionable and not snoozed, while an upcoming one is
// either scheduled or snoozed. No cycle passes both, so joining the two lists never repeats a
// place.
bool toPlace(const Cycle& cycle) {
    return isActionable(cycle.status) && !cycle.snoozed;
}
// A snoozed actionable thing counts whatever its urgency, even with none; a scheduled one counts
// only with the urgency month.
bool upcoming(const Cycle& cycle) {
    return (cycle.status == Status::scheduled && cycle.urgency == Urgency::month) ||
           (isActionable(cycle.status) && cycle.snoozed);
}

// Expects the things in agenda order, because that order settles completions of the same day.
std::vector<DoneTime> plainDoneTimes(const std::vector<const ListedThing*>& ordered) {
    // The cutoff itself is left out: with today at 2025-03-01 it is 2024-03-01, so 2024-03-02 is
    // the earliest day taken.
    const CalendarDate cutoff = agreementToday.addingMonths(-12);
    std::vector<DoneTime> times;
    for (const ListedThing* thing : ordered) {
        for (const Occurrence& occurrence : thing->occurrences) {
            if (occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff &&
                *occurrence.completedOn <= agreementToday) {
                times.push_back({occurrence.id, thing->tracker.id, *occurrence.completedOn, false});
            }
        }
        // A presumed completion is added after the thing's recorded ones and so follows them on an
        // equal day. It is held to the cutoff but not to today, so a presumed day in the future
        // stays in.
        const Cycle& cycle = thing->cycle;
        if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff) {
            times.push_back(
                {"presumed-" + thing->tracker.id, thing->tracker.id, *cycle.presumedDoneOn, true});
        }
    }
    // Only the days are compared. Stability keeps equal days in the order they were pushed: by
    // agenda place, then by position within the thing.
    std::stable_sort(times.begin(), times.end(),
                     [](const DoneTime& a, const DoneTime& b) { return a.day > b.day; });
    return times;
}

std::vector<std::string> plannedIds(const std::vector<const ListedThing*>& ordered) {
    std::vector<const ListedThing*> booked;
    std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(booked),
                 [](const ListedThing* thing) { return thing->cycle.status == Status::booked; });
    // A booking without a day counts as today, and one without a time as the empty text, which
    // sorts before any other. No day with "08:00" becomes (2025-03-01, "08:00") and stands before
    // (2025-03-01, "09:30"). Times compare as texts, not as clock values.
    const auto key = [](const ListedThing* thing) {
        return std::make_pair(thing->cycle.appointmentDate.value_or(agreementToday),
                              thing->cycle.appointmentTime.value_or(""));
    };
    std::stable_sort(booked.begin(), booked.end(),
                     [&](const ListedThing* a, const ListedThing* b) { return key(a) < key(b); });
    Ids ids;
    for (const ListedThing* thing : booked) {
        ids.push_back(thing->tracker.id);
    }
    return ids;
}

// Works the lists out the slow, literal way, as the expectation for Engine::lists. It orders the
// things once, puts the first thing of each id in the places of that id, and then reads each list
// as a filter over the result.
Lists plainLists(const std::vector<ListedThing>& things) {
    std::vector<std::size_t> order(things.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Positions are sorted instead of the things, so that the given order remains readable for
    // finding the first thing of an id.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ListedThing::precedes(things[a], things[b]);
    });
    std::map<std::string, std::size_t> firstOfId;
    for (std::size_t index = 0; index < things.size(); ++index) {
        // emplace leaves an existing entry alone, so the lowest index of an id wins.
        firstOfId.emplace(things[index].tracker.id, index);
    }
    std::vector<const ListedThing*> ordered;
    for (std::size_t position : order) {
        // Each place keeps the rank of its own thing but shows the first thing of that id. If
        // index 0 and index 3 are both "t1", both places point at index 0, and the cycle of index
        // 3 affects only where its place stands. The pointers reach into the argument, which has
        // to outlive them.
        ordered.push_back(&things[firstOfId.at(things[position].tracker.id)]);
    }
    // Keeps agenda order, and an id with two places appears twice when its first thing passes the
    // filter.
    const auto ids = [&](auto keep) {
        Ids kept;
        for (const ListedThing* thing : ordered) {
            if (keep(thing->cycle)) {
                kept.push_back(thing->tracker.id);
            }
        }
        return kept;
    };
    // The upcoming part matters for a snoozed actionable thing without urgency, which would
    // otherwise drop out.
    const auto laterOn = [](const Cycle& c) { return !toPlace(c) && (c.urgency || upcoming(c)); };
    const auto urgencyIn = [&](std::initializer_list<Urgency> urgencies) {
        return ids([&](const Cycle& c) {
            return c.urgency &&
                   std::find(urgencies.begin(), urgencies.end(), *c.urgency) != urgencies.end();
        });
    };
    // Takes the left list by value, so a list already stored in the result can be passed without
    // being changed.
    const auto joined = [](Ids a, const Ids& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    Lists lists;
    lists.toPlace = ids(toPlace);
    lists.upcoming = ids(upcoming);
    // Four runs: bookmarked to place, bookmarked upcoming, then the same two without a bookmark. A
    // bookmarked upcoming thing thus stands before an unmarked one that is to be placed now.
    lists.bands = joined(joined(ids([](const Cycle& c) { return c.bookmarked && toPlace(c); }),
                                ids([](const Cycle& c) { return c.bookmarked && upcoming(c); })),
                         joined(ids([](const Cycle& c) { return !c.bookmarked && toPlace(c); }),
                                ids([](const Cycle& c) { return !c.bookmarked && upcoming(c); })));
    // Compares enumerators, so late and now have to rank below month in Urgency for their things
    // to land here.
    lists.coming.soon = ids([&](const Cycle& c) {
        return laterOn(c) && (upcoming(c) || (c.urgency && *c.urgency <= Urgency::month));
    });
    lists.coming.quarter = ids([&](const Cycle& c) {
        return laterOn(c) && !upcoming(c) && c.urgency == Urgency::quarter;
    });
    lists.coming.later = ids(
        [&](const Cycle& c) { return laterOn(c) && !upcoming(c) && c.urgency == Urgency::later; });
    lists.done = DoneTimes{};
    for (const DoneTime& time : plainDoneTimes(ordered)) {
        lists.done.push_back(time);
    }
    const Ids waiting = ids([](const Cycle& c) { return c.status == Status::needsInput; });
    lists.moment = joined(lists.toPlace, waiting);
    lists.planned = plannedIds(ordered);
    // Status decides only by exclusion: things that need input or are booked stay out, while an
    // ended one that still has an urgency stays in.
    lists.estimated = ids([&](const Cycle& c) {
        return laterOn(c) && !toPlace(c) && c.status != Status::needsInput &&
               c.status != Status::booked;
    });
    // Sorts by urgency alone, whatever the status; late and now share the first part, and a thing
    // without urgency is in none.
    lists.todo = {urgencyIn({Urgency::late, Urgency::now}), urgencyIn({Urgency::month}),
                  urgencyIn({Urgency::quarter}), urgencyIn({Urgency::later})};
    lists.year = ids(
        [](const Cycle& c) { return c.status != Status::ended && c.status != Status::dismissed; });
    // Counts places rather than distinct ids, and includes the things waiting for input.
    lists.actionable = static_cast<std::int64_t>(lists.moment.size());
    lists.headline.toPlace = static_cast<std::int64_t>(lists.toPlace.size());
    lists.headline.late = static_cast<std::int64_t>(
        ids([](const Cycle& c) { return toPlace(c) && c.status == Status::overdue; }).size());
    // The strict comparison leaves an equal date with the thing that comes first in the agenda
    // order. Upcoming things without an action date are passed over.
    for (const ListedThing* thing : ordered) {
        const std::optional<CalendarDate> date = thing->cycle.actionDate;
        if (upcoming(thing->cycle) && date &&
            (!lists.headline.nextDate || *date < *lists.headline.nextDate)) {
            lists.headline.nextId = thing->tracker.id;
            lists.headline.nextDate = date;
        }
    }
    return lists;
}

// Small pools, so that ids, texts and days tie often; texts that agree in their
// first 15 bytes, and one text composed and decomposed.
class RandomBooks {
public:
    // One generator runs through all books of a test, so a book depends on each draw before it.
    // Adding or reordering a draw changes the books that follow, and repeating book 57 means
    // generating the earlier ones too.
    explicit RandomBooks(std::uint64_t seed) : random_(seed) {}

    // Makes 0 to 29 things whose fields are drawn without regard to each other, so the books also
    // hold odd mixtures such as an ended cycle with an appointment.
    std::vector<ListedThing> listedThings() {
        std::vector<ListedThing> things(static_cast<std::size_t>(below(30)));
        // Ten things draw from the eleven ids "t0" to "t10", which makes repeated ids common.
        const int ids = 1 + static_cast<int>(things.size());
        for (ListedThing& thing : things) {
            thing.tracker = onceTask("t" + std::to_string(below(ids)));
            dress(thing.tracker);
            Cycle& cycle = thing.cycle;
            // This cast and the one for urgency rely on enumerators that run from 0 without gaps.
            // A status added at the end would stay out of the books until the bound grows.
            cycle = Cycle::make(thing.tracker.id, static_cast<Status>(below(9)));
            if (chance()) {
                cycle.urgency = static_cast<Urgency>(below(5));
            }
            cycle.snoozed = chance();
            cycle.bookmarked = chance();
            cycle.dueDate = someDay(400, 400);
            cycle.actionDate = someDay(10, 40);
            cycle.appointmentDate = someDay(5, 5);
            if (chance()) {
                cycle.appointmentTime = pick(times);
            }
            cycle.presumedDone = chance();
            // One draw in twenty lies far in the future, to reach the missing upper limit on
            // presumed days. The others go back up to 420 days, past the cutoff 365 days ago.
            cycle.presumedDoneOn =
                below(20) == 0 ? std::optional(agreementToday.addingDays(3000)) : someDay(420, 10);
            for (int count = below(6); count > 0; --count) {
                thing.occurrences.push_back(occurrence());
            }
        }
        return things;
    }

    // Leaves the cycles to the engine, and may draw inputs that it refuses; the test has to allow
    // for that.
    std::vector<EngineInput> inputs() {
        std::vector<EngineInput> inputs(static_cast<std::size_t>(below(30)));
        const int ids = 1 + static_cast<int>(inputs.size());
        for (EngineInput& input : inputs) {
            input.today = agreementToday;
            input.tracker = onceTask("t" + std::to_string(below(ids)));
            dress(input.tracker);
            input.tracker.startDate = agreementToday.addingDays(-below(900));
            input.tracker.rule =
                Rule{schedule(), chance() ? Mode::task : Mode::appointment, below(20)};
            if (below(10) == 0) {
                input.tracker.state = chance() ? TrackerState::paused : TrackerState::dismissed;
            }
            // The name matches the anchored schedule below. Half the inputs lack the value, so
            // such schedules are met with and without it.
            if (chance()) {
                input.anchors["birth"] = agreementToday.addingDays(-below(600));
            }
            for (int count = below(8); count > 0; --count) {
                input.occurrences.push_back(occurrence());
            }
        }
        return inputs;
    }

private:
    static constexpr const char* titles[] = {"A",
                                             "B",
                                             "Renew",
                                             "Renew the passport of A",
                                             "Renew the passport of B",
                                             "e\xCC\x81tude",
                                             "\xC3\xA9tude",
                                             ""};
    static constexpr const char* persons[] = {"c1", "c2", "contact-aaaaaaaaaaaaaaa-A",
                                              "contact-aaaaaaaaaaaaaaa-B"};
    static constexpr const char* times[] = {"09:30", "08:00", "", "09:30 at the front desk A",
                                            "09:30 at the front desk B"};

    // Gives 0 to bound - 1. The bound has to be at least 1, since the distribution requires its
    // lower end not to exceed its upper one.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool chance() { return below(2) == 0; }
    // The pool size is deduced from the array, so a pool can grow without a change at its calls.
    template <std::size_t size> const char* pick(const char* const (&pool)[size]) {
        return pool[below(static_cast<int>(size))];
    }
    // A day within `before` days before and `after` days after today, or none.
    std::optional<CalendarDate> someDay(int before, int after) {
        if (below(4) == 0) {
            return std::nullopt;
        }
        // someDay(5, 10) draws 0 to 15 and subtracts 5, which gives -5 to 10 days with both ends
        // included.
        return agreementToday.addingDays(below(before + after + 1) - before);
    }

    // Sets a contact in a third of the draws and a group in a third of the rest, never both; about
    // four in nine have no person.
    void dress(Tracker& tracker) {
        tracker.title = pick(titles);
        if (below(3) == 0) {
            tracker.contactId = pick(persons);
        } else if (below(3) == 0) {
            tracker.groupId = pick(persons);
        }
    }

    Schedule schedule() {
        switch (below(5)) {
        case 0:
            return Schedule::interval(DateDuration::make(0, 1, 0, 0));
        case 1:
            return Schedule::interval(DateDuration::make(0, 0, 2, 0));
        case 2:
            return Schedule::seasonal(MonthDay::make(11, 1), MonthDay::make(2, 28));
        case 3:
            return Schedule::anchor("birth", DateDuration::make(0, 6, 0, 0), chance());
        default:
            return Schedule::once();
        }
    }

    Occurrence occurrence() {
        // Only twelve ids for all occurrences, so ids repeat and the closes drawn below often
        // names an occurrence that exists.
        Occurrence occurrence = occurrenceWithId("o" + std::to_string(below(12)));
        if (below(4) != 0) {
            occurrence.outcome = static_cast<Outcome>(below(3));
        }
        occurrence.completedOn = someDay(420, 20);
        occurrence.dueDate = someDay(420, 60);
        if (below(4) == 0) {
            occurrence.anchorValue = someDay(600, 0);
        }
        // Appointment, snooze and bookmark are drawn only while there is no outcome; an occurrence
        // with an outcome may instead close another id, which need not be present.
        if (!occurrence.outcome) {
            occurrence.appointmentDate = someDay(10, 10);
            if (occurrence.appointmentDate && chance()) {
                occurrence.appointmentTime = std::string(pick(times));
            }
            occurrence.snoozedUntil = someDay(5, 10);
            occurrence.bookmarkedOn = someDay(5, 0);
        } else if (below(5) == 0) {
            occurrence.closes = "o" + std::to_string(below(12));
        }
        return occurrence;
    }

    std::mt19937_64 random_;
};

TEST(ListsAgreement, ListedThingsAsTheRulesRead) {
    RandomBooks books(20);
    for (int book = 0; book < 3000; ++book) {
        const std::vector<ListedThing> things = books.listedThings();
        // ASSERT stops at the first differing book, whose number is then in the message.
        ASSERT_EQ(Engine::lists(things, agreementToday), plainLists(things)) << "book " << book;
    }
}

// The listing straight from inputs gives what the listed things made from them give.
TEST(ListsAgreement, InputsAsTheirListedThings) {
    RandomBooks books(21);
    for (int book = 0; book < 3000; ++book) {
        const std::vector<EngineInput> inputs = books.inputs();
        std::vector<ListedThing> things;
        for (const EngineInput& input : inputs) {
            // An input the engine refuses, such as one with two open occurrences, adds no thing
            // here. The listing from inputs must likewise pass over it and keep the rest, or the
            // comparison below fails.
            try {
                things.push_back(
                    ListedThing::make(input.tracker, Engine::cycle(input), input.occurrences));
            } catch (const EngineError&) {
            }
        }
        ASSERT_EQ(Engine::lists(inputs), plainLists(things)) << "book " << book;
    }
}

} // namespace
} // namespace norvalle
