// Reading and canonical writing of a large state-shaped document, beside
// nlohmann::json reading and dumping the same text.
#include "core/json/JSONValue.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace norvalle {
namespace {

// The zero-padded index makes ids of one collection unique and sorts them by index; the suffix
// only varies the text. For collection 0 and index 2, 2 * 7919 = 15838 is 0x3dde, which gives
// "c0-000002-3dde".
std::string recordId(int collection, int index) {
    char id[32];
    std::snprintf(id, sizeof id, "c%d-%06d-%04x", collection, index, (index * 7919) & 0xffff);
    return id;
}

JSONValue recordValue(int collection, int index) {
    JSONValue value = JSONValue::object();
    value.set("id", recordId(collection, index));
    // A hex escape takes in every hex digit after it, so a letter from a to f straight after one
    // of these would need the literal split in two.
    value.set("name", "R\xC3\xA9union d'\xC3\xA9quipe n\xC2\xB0" + std::to_string(index));
    // The quotes and the line feed must be escaped in JSON text, so writers and parsers both go
    // through their escape handling here.
    value.set("notes", "Apporter le caf\xC3\xA9 \xE2\x98\x95 et les \"notes\"\npour la semaine");
    value.set("sortOrder", index);
    // Gives 0.1, 0.35, 0.6, 0.85 and so on: always a fractional part, so the floating-point path
    // is used beside the integer one of sortOrder.
    value.set("weight", index * 0.25 + 0.1);
    value.set("isDone", index % 3 == 0);
    value.set("isPaused", false);
    value.set("due", nullptr);
    value.set("tags", JSONValue::Array{"maison", "\xC3\xA9t\xC3\xA9", "urgent"});
    value.set("minutes", JSONValue::Array{15, 30, 45, 60, 90, 120});
    value.set("schedule", JSONValue::Object{{"kind", "weekly"},
                                            {"interval", 2},
                                            {"days", JSONValue::Array{1, 3, 5}},
                                            {"start", "2026-03-01"}});
    return value;
}

// About 5 MB: collections of stamped records keyed by id.
const JSONValue& largeState() {
    // Built on the first call and kept, since the library may call a benchmark function several
    // times while it settles the iteration count.
    static const JSONValue state = [] {
        JSONValue root = JSONValue::object();
        const char* collections[] = {"things", "occurrences", "people", "categories", "events"};
        for (int c = 0; c < 5; ++c) {
            std::vector<JSONObject::Member> records;
            // Five collections of 2400 make 12,000 records.
            for (int i = 0; i < 2400; ++i) {
                records.emplace_back(recordId(c, i),
                                     JSONValue::Object{{"value", recordValue(c, i)},
                                                       {"updatedAt", "2026-03-01T10:00:00.000Z"},
                                                       {"updatedBy", "mac-0a1b2c3d"}});
            }
            root.set(collections[c], JSONValue(JSONObject(std::move(records))));
        }
        return root;
    }();
    return state;
}

const std::string& largeText() {
    // Both parsers read this one text, so their times compare on identical bytes.
    static const std::string text = largeState().canonicalText();
    return text;
}

// The text is fetched before the loop, which keeps building it off the clock. Freeing each parsed
// value falls inside the loop and is timed.
void ParseOurs(benchmark::State& state) {
    const std::string& text = largeText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(JSONValue::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ParseNlohmann(benchmark::State& state) {
    const std::string& text = largeText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void CanonicalWriteOurs(benchmark::State& state) {
    const JSONValue& value = largeState();
    // Outlives the loop's text so that the rate can use its length; each pass writes the same
    // value, so the last length stands for all.
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = value.canonicalText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The rate counts the bytes dump itself produces, not the length of the text parsed here before
// timing starts.
void DumpNlohmann(benchmark::State& state) {
    const nlohmann::json value = nlohmann::json::parse(largeText());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = value.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(ParseOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(CanonicalWriteOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(DumpNlohmann)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
