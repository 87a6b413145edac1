// Reading, canonical writing and device-file coding of a state of 100,000 records.
#include "core/calendar/TrackerJSON.hpp"
#include "core/records/DeviceFileCodec.hpp"
#include "core/records/GlobalState.hpp"

#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

// Each field cycles with i at its own period, and days stop at 28 so that every month is valid.
// For example, 100 gives 2025-05-17T04:40:01.100Z.
std::string stamp(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "2025-%02d-%02dT%02d:%02d:%02d.%03dZ", 1 + i % 12, 1 + i % 28,
                  i % 24, i % 60, (i / 60) % 60, i % 1000);
    return text;
}

// The total comes from 30,000 trackers, 40,000 occurrences and 10,000 each of contacts, events and
// anchors. Everything follows from the loop counter, so runs measure the same data.
GlobalState makeState() {
    GlobalState state;
    const std::string device = "mac-0123456789abcdef";
    for (int i = 0; i < 30000; ++i) {
        Tracker tracker;
        tracker.id = "tracker-" + std::to_string(i);
        tracker.title = "Thing number " + std::to_string(i);
        tracker.category = i % 3 ? "health" : "home";
        tracker.startDate = CalendarDate::fromComponents(2024, 1 + i % 12, 1 + i % 28);
        // A nonzero remainder means no note, so one tracker in five has one: 0, 5, 10 and so on.
        tracker.note = i % 5 ? std::nullopt : std::optional<std::string>("a note");
        state.trackers.emplace(tracker.id, Stamped<Tracker>(tracker, stamp(i), device));
    }
    for (int i = 0; i < 40000; ++i) {
        Occurrence occurrence;
        occurrence.id = "occurrence-" + std::to_string(i);
        // The remainder keeps the reference within the trackers made above: occurrence 30005
        // belongs to tracker-5, so the first 10,000 trackers have two occurrences and the others
        // one.
        OccurrenceRecord record{"tracker-" + std::to_string(i % 30000), occurrence};
        state.occurrences.emplace(occurrence.id,
                                  Stamped<OccurrenceRecord>(record, stamp(i), device));
    }
    for (int i = 0; i < 10000; ++i) {
        std::string id = "contact-" + std::to_string(i);
        state.contacts.emplace(
            id, Stamped<Contact>(Contact{id, "Name", "Family", {}, {}}, stamp(i), device));
    }
    for (int i = 0; i < 10000; ++i) {
        Event event;
        event.id = "event-" + std::to_string(i);
        event.title = "Appointment";
        event.allDay = true;
        event.startDate = CalendarDate::fromComponents(2025, 1 + i % 12, 1 + i % 28);
        event.endDate = event.startDate;
        state.events.emplace(event.id, Stamped<Event>(event, stamp(i), device));
    }
    for (int i = 0; i < 10000; ++i) {
        std::string id = "tracker-" + std::to_string(i) + ".birth";
        state.anchors.emplace(
            id, Stamped<AnchorRecord>(AnchorRecord{"tracker-" + std::to_string(i), "birth",
                                                   CalendarDate::fromComponents(2000, 1, 1)},
                                      stamp(i), device));
    }
    return state;
}

// Built on the first call and kept until the program ends, so the benchmarks share one state and
// may hold references to it.
const GlobalState& state() {
    static const GlobalState value = makeState();
    return value;
}

// The first call also builds the state. Benchmarks call this before their timed loop, so that
// neither cost falls into the first iteration.
const std::string& canonicalText() {
    static const std::string text = JSONValue::encoding(state()).canonicalText();
    return text;
}

// Times the parse and the decoding into records together; set against parseOnly, it shows what the
// decoding adds. The state is declared inside the loop, so destroying it counts as well.
void readState(benchmark::State& run) {
    const std::string& text = canonicalText();
    for (auto _ : run) {
        GlobalState read = JSONValue::parse(text).decoded<GlobalState>();
        benchmark::DoNotOptimize(read);
    }
    // Total bytes over all iterations, from which the library works out a throughput beside the
    // time.
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}

// Times building the JSON value from the state as well as writing it out; canonicalOnly times the
// writing alone.
void writeCanonicalState(benchmark::State& run) {
    const GlobalState& value = state();
    // Each iteration writes the same state, so the length of the shared text serves for all of
    // them.
    std::size_t size = canonicalText().size();
    for (auto _ : run) {
        std::string text = JSONValue::encoding(value).canonicalText();
        benchmark::DoNotOptimize(text);
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * size));
}

// The throughput is counted in bytes of canonical text going in, not in bytes of payload coming
// out.
void encodeDeviceFile(benchmark::State& run) {
    const std::string& text = canonicalText();
    for (auto _ : run) {
        std::string payload = DeviceFileCodec::encode(text);
        benchmark::DoNotOptimize(payload);
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}

void decodeDeviceFile(benchmark::State& run) {
    const std::string& text = canonicalText();
    // Encoded once outside the loop, so only the decoding is timed. The rate below uses the text's
    // size, not the payload's, which keeps it comparable with encodeDeviceFile.
    std::string payload = DeviceFileCodec::encode(text);
    for (auto _ : run) {
        std::string bytes = DeviceFileCodec::decode(payload);
        benchmark::DoNotOptimize(bytes);
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}

// The parts that bound the figures above: the JSON parse alone, the canonical
// writer alone and decompression alone.
void parseOnly(benchmark::State& run) {
    const std::string& text = canonicalText();
    for (auto _ : run) {
        JSONValue v = JSONValue::parse(text);
        benchmark::DoNotOptimize(v);
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}
void canonicalOnly(benchmark::State& run) {
    // Parsed before the loop, so the iterations reuse one value and time nothing but the writer
    // and the release of its string.
    JSONValue v = JSONValue::parse(canonicalText());
    for (auto _ : run) {
        std::string t = v.canonicalText();
        benchmark::DoNotOptimize(t);
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * canonicalText().size()));
}
// Works on the same payload as decodeDeviceFile, so the gap between the two is what decode does
// besides inflating.
void inflateOnly(benchmark::State& run) {
    std::string payload = DeviceFileCodec::encode(canonicalText());
    for (auto _ : run) {
        auto t = DeviceFileCodec::inflate(payload);
        benchmark::DoNotOptimize(t);
    }
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * canonicalText().size()));
}

// The unit only sets how times are reported; the library still chooses how many iterations to run.
BENCHMARK(readState)->Unit(benchmark::kMillisecond);
BENCHMARK(writeCanonicalState)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeDeviceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeDeviceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(canonicalOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(inflateOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
