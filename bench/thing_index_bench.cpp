// Grouping a state by thing and making every thing's engine input from the groups,
// over 10,000 things with four occurrences and one anchor each, under two shapes of
// ids: short ids whose records follow one another thing by thing in the state's
// order (as the start-up benchmark's book), and random ids of the program's own shape
// (36 characters), whose records lie scattered among the other things'.
#include "core/records/ThingIndex.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <string>

namespace norvalle {
namespace {

constexpr int thingCount = 10'000;
constexpr int occurrencesPerThing = 4;
const CalendarDate today = CalendarDate::fromComponents(2026, 3, 1);

std::string randomId(std::mt19937_64& random) {
    char text[37];
    std::snprintf(text, sizeof text, "%08llX-%04llX-%04llX-%04llX-%012llX",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFF),
                  static_cast<unsigned long long>(random() & 0xFFFF),
                  static_cast<unsigned long long>(random() & 0xFFFF),
                  static_cast<unsigned long long>(random() & 0xFFFF),
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFF));
    return text;
}

GlobalState book(bool randomIds) {
    GlobalState state;
    std::mt19937_64 random(20);
    const auto idOf = [&](const std::string& sequential) {
        return randomIds ? randomId(random) : sequential;
    };
    for (int index = 0; index < thingCount; ++index) {
        Tracker tracker;
        tracker.id = idOf("thing-" + std::to_string(index));
        tracker.title = "Thing " + std::to_string(index % 97);
        tracker.startDate = today.addingDays(-3000);
        for (int n = 0; n < occurrencesPerThing; ++n) {
            Occurrence occurrence;
            occurrence.id = idOf(tracker.id + "-" + std::to_string(n));
            if (n + 1 < occurrencesPerThing) {
                occurrence.outcome = Outcome::done;
                occurrence.dueDate = today.addingDays(-40 * (occurrencesPerThing - n));
                occurrence.completedOn = occurrence.dueDate->addingDays(2);
            }
            const std::string id = occurrence.id;
            state.occurrences.emplace(
                id, Stamped<OccurrenceRecord>(OccurrenceRecord{tracker.id, std::move(occurrence)},
                                              "2026-01-01T08:00:00.000Z", "mac-0a1b2c3d"));
        }
        state.anchors.emplace(idOf(tracker.id + ".birth"),
                              Stamped<AnchorRecord>(AnchorRecord{tracker.id, "birth", today},
                                                    "2026-01-01T08:00:00.000Z", "mac-0a1b2c3d"));
        const std::string id = tracker.id;
        state.trackers.emplace(
            id, Stamped<Tracker>(std::move(tracker), "2026-01-01T08:00:00.000Z", "mac-0a1b2c3d"));
    }
    return state;
}

void GroupTheState(benchmark::State& run) {
    const GlobalState state = book(run.range(0) != 0);
    for (auto _ : run)
        benchmark::DoNotOptimize(ThingIndex(state));
}
BENCHMARK(GroupTheState)->ArgName("randomIds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void MakeEveryInput(benchmark::State& run) {
    const GlobalState state = book(run.range(0) != 0);
    const ThingIndex index(state);
    for (auto _ : run) {
        std::vector<EngineInput> inputs;
        inputs.reserve(state.trackers.size());
        for (const auto& [key, record] : state.trackers)
            inputs.push_back(index.input(record.value, today, std::nullopt));
        benchmark::DoNotOptimize(inputs);
    }
}
BENCHMARK(MakeEveryInput)->ArgName("randomIds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
