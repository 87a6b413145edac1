/*
 * Times the engine over a made-up book of 10,000 things: the cycles alone, the lists made from
 * cycles worked out beforehand, and the two together, the last also through an input source that
 * can serve several threads. Every benchmark builds the book before its timed loop, so the
 * building is not in the result. One iteration covers the whole book, so the times are per book
 * and not per thing.
 */
#include "bench/SampleSchedules.hpp"
#include "core/agenda/Lists.hpp"
#include "core/calendar/EngineCycle.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace norvalle;

constexpr int thingCount = 10'000;
constexpr int occurrencesPerThing = 20;

// A book of things, each with 19 closed occurrences and, for most, an open one
// with a snooze, a bookmark or an appointment.
std::vector<EngineInput> book() {
    const CalendarDate today = CalendarDate::fromComponents(2025, 3, 1);
    std::vector<EngineInput> inputs;
    inputs.reserve(thingCount);
    for (int index = 0; index < thingCount; ++index) {
        EngineInput input;
        input.today = today;
        Tracker& tracker = input.tracker;
        tracker.id = "thing-" + std::to_string(index);
        tracker.title = "Thing " + std::to_string(index % 97);
        tracker.category = "other";
        if (index % 3 == 0) {
            tracker.contactId = "contact-" + std::to_string(index % 7);
        }
        tracker.startDate = today.addingDays(-3000);
        tracker.rule = Rule{bench::sampleSchedule(index),
                            index % 2 == 0 ? Mode::appointment : Mode::task, index % 21};
        input.anchors["birth"] = today.addingDays(-(index % 400));
        for (int n = 0; n < occurrencesPerThing - 1; ++n) {
            Occurrence closed;
            closed.id = tracker.id + "-" + std::to_string(n);
            closed.outcome = n % 7 == 3 ? Outcome::skipped : Outcome::done;
            // Oldest first, 40 days apart: for index 0, n = 0 falls 800 days before today and n =
            // 18 falls 80 days before. As index % 30 adds at most 29 days and completion comes two
            // days later, the closed history lies wholly between the start date and today.
            closed.dueDate = today.addingDays(-40 * (occurrencesPerThing - n) - index % 30);
            closed.completedOn = closed.dueDate->addingDays(2);
            input.occurrences.push_back(std::move(closed));
        }
        Occurrence open;
        open.id = tracker.id + "-open";
        // A multiple of 4 is even, so appointments are only set on things in appointment mode.
        // Their days run from 20 before today (index 0) to 36 after it (index 56), which gives
        // both past and coming ones.
        switch (index % 4) {
        case 0:
            open.appointmentDate = today.addingDays(index % 60 - 20);
            open.appointmentTime = "09:30";
            break;
        case 1:
            open.snoozedUntil = today.addingDays(index % 15);
            break;
        case 2:
            open.bookmarkedOn = today.addingDays(-3);
            break;
        default:
            open.closes = "none";
            break;
        }
        input.occurrences.push_back(std::move(open));
        inputs.push_back(std::move(input));
    }
    return inputs;
}

void cyclesOfTheBook(benchmark::State& state) {
    const std::vector<EngineInput> inputs = book();
    for (auto _ : state) {
        for (const EngineInput& input : inputs) {
            benchmark::DoNotOptimize(Engine::cycle(input));
        }
    }
}
BENCHMARK(cyclesOfTheBook)->Unit(benchmark::kMillisecond);

void listsOfListedThings(benchmark::State& state) {
    const std::vector<EngineInput> inputs = book();
    std::vector<Engine::ListedThing> things;
    for (const EngineInput& input : inputs) {
        // The cycles run here, outside the timed loop, so only the making of the lists is
        // measured.
        things.push_back(
            Engine::ListedThing::make(input.tracker, Engine::cycle(input), input.occurrences));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::lists(things, inputs.front().today));
    }
}
BENCHMARK(listsOfListedThings)->Unit(benchmark::kMillisecond);

// The whole listing: every cycle, then the lists.
void wholeListing(benchmark::State& state) {
    const std::vector<EngineInput> inputs = book();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::lists(inputs));
    }
}
BENCHMARK(wholeListing)->Unit(benchmark::kMillisecond);

// The whole listing with each input copied into a worker's buffer as it is used,
// on 1 thread and on the machine's (0).
class CopiedInputs final : public Engine::ListingInputs {
public:
    // Keeps a reference, so the book must outlive this object.
    explicit CopiedInputs(const std::vector<EngineInput>& inputs) : inputs_(inputs) {}
    std::size_t size() const override { return inputs_.size(); }
    const Tracker& tracker(std::size_t thing) const override { return inputs_[thing].tracker; }
    // Overwrites the whole buffer, so nothing stays behind of the thing it held before.
    void fill(std::size_t thing, EngineInput& input) const override { input = inputs_[thing]; }

private:
    const std::vector<EngineInput>& inputs_;
};

void wholeListingOnThreads(benchmark::State& state) {
    const std::vector<EngineInput> inputs = book();
    const CopiedInputs things(inputs);
    const Engine::ListingThreads threads{static_cast<std::size_t>(state.range(0)), 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::lists(things, inputs.front().today, threads));
    }
}
// Wall-clock time is used because the library's default, the CPU time of the main thread, would
// leave out work done on other threads.
BENCHMARK(wholeListingOnThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
