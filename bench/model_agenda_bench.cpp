// The agenda's derived data rebuilt and a week of the grid's reads, for 10,000 things
// of which 1,000 hold an open booking with its own event this week, the listing cached;
// the argument is how many done appointments each thing keeps: none, or a history of 5
// (50,000 in the book), one every 3 months, the things' latest spread over the 91 days
// up to yesterday, so that the week read holds about 440 of them.
#include "app/model/AppModel.hpp"
#include "app/model/agenda/DerivedAgenda.hpp"
#include "bench/BenchModel.hpp"
#include "bench/ThingBook.hpp"

#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

using bench::BenchModel;

constexpr int things = 10'000;
constexpr int bookedThings = 1'000;
const CalendarDate monday = CalendarDate::parse("2025-03-10");
const CalendarDate yesterday = CalendarDate::parse("2025-03-13");

GlobalState makeState(int doneOccurrencesPerThing) {
    GlobalState state;
    const std::string stamp = "2025-01-01T08:00:00.000Z";
    const std::string device = "mac-0123456789abcdef";
    auto put = [&](const std::string& trackerId, Occurrence occurrence) {
        bench::putOccurrence(state, trackerId, std::move(occurrence), stamp, device);
    };
    for (int thing = 0; thing < things; ++thing) {
        Tracker tracker = bench::bookThing(thing);
        tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 3, 0, 0));
        tracker.rule.mode = Mode::appointment;
        for (int index = 0; index < doneOccurrencesPerThing; ++index) {
            Occurrence done;
            done.id = tracker.id + "-done-" + std::to_string(index);
            done.outcome = Outcome::done;
            done.completedOn = yesterday.addingDays(-(index * 91 + thing % 91));
            done.appointmentDate = done.completedOn;
            done.appointmentTime = "08:30";
            put(tracker.id, std::move(done));
        }
        if (thing < bookedThings) {
            Event event;
            event.id = "event-" + std::to_string(thing);
            event.title = tracker.title;
            event.startDate = event.endDate = monday.addingDays(thing % 7);
            event.startTime = "10:00";
            event.endTime = "11:00";
            event.tz = "Europe/Paris";
            Occurrence booked;
            booked.id = tracker.id + "-booked";
            booked.bookedOn = CalendarDate::parse("2025-03-01");
            booked.appointmentDate = event.startDate;
            booked.appointmentTime = "10:00";
            booked.eventId = event.id;
            put(tracker.id, std::move(booked));
            state.events.emplace(event.id, Stamped<Event>(event, stamp, device));
        }
        state.trackers.emplace(tracker.id, Stamped<Tracker>(tracker, stamp, device));
    }
    return state;
}

void DerivedRebuildAndAWeekOfGridReads(benchmark::State& run) {
    BenchModel bench("2025-03-14");
    AppModel& model = bench.model();
    model.setState(makeState(int(run.range(0))));
    model.listing();
    const std::vector<CalendarDate> week = model.weekDays();

    std::size_t read = 0;
    for (auto _ : run) {
        // A stored link makes the derived data stale; the listing stays cached.
        model.agendaLinks().saveBookingLinks();
        for (const CalendarDate day : week) {
            read += model.gridEvents(day).size() + model.wholeDayEvents(day).size();
            read += model.slotsOn(day).size() + model.doneSlots(day).size();
        }
    }
    benchmark::DoNotOptimize(read);
    run.counters["bookings"] = double(model.derived().openBookings.size());
    run.counters["done"] = double(model.listing()->display.done.size());
    std::size_t doneInWeek = 0;
    for (const CalendarDate day : week)
        doneInWeek += model.doneSlots(day).size();
    run.counters["doneInWeek"] = double(doneInWeek);
    run.counters["masked"] = double(model.listing()->display.masked.size());
}
BENCHMARK(DerivedRebuildAndAWeekOfGridReads)
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The record alone built as after an edit of the state, whose occurrences are then walked
// again (the listing's renewal, which an edit also costs, left out).
void DerivedBuildWalkingTheOccurrences(benchmark::State& run) {
    BenchModel bench("2025-03-14");
    AppModel& model = bench.model();
    model.setState(makeState(int(run.range(0))));
    const std::shared_ptr<const Listing> listing = model.listing();
    AgendaLinks& links = model.agendaLinks();

    for (auto _ : run) {
        const Derived derived =
            Derived::build({model.state(), listing, links.bookingLinks(), links.copyLinks(),
                            WallTime{9 * 60}, 1, 1, model.today()});
        benchmark::DoNotOptimize(derived.openBookings.data());
    }
}
BENCHMARK(DerivedBuildWalkingTheOccurrences)
    ->Arg(0)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
} // namespace norvalle
