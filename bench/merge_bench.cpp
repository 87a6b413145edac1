// Merging three device states of 100,000 records each, where every device changed
// its own tenth of the records after the states last met.
#include "core/merge/Merge.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {
namespace {

constexpr int recordCount = 100'000;
const std::string baseStamp = "2026-03-01T10:00:00.000Z";
const std::string baseDevice = "mac-0a1b2c3d";

std::string recordId(const char* prefix, int index) {
    char id[40];
    std::snprintf(id, sizeof id, "%s-%06d-%04x", prefix, index, (index * 7919) & 0xffff);
    return id;
}

Tracker thing(int index) {
    Tracker tracker;
    tracker.id = recordId("thing", index);
    tracker.title = "Contr\xC3\xB4le annuel n\xC2\xB0" + std::to_string(index);
    tracker.category = "health";
    tracker.contactId = recordId("contact", index % 1000);
    tracker.startDate = CalendarDate::unchecked(2025, 1 + index % 12, 1 + index % 28);
    tracker.note = "Apporter le carnet";
    return tracker;
}

OccurrenceRecord occurrence(int index, int thingCount) {
    Occurrence value;
    value.id = recordId("occ", index);
    value.dueDate = CalendarDate::unchecked(2025, 1 + index % 12, 1 + index % 28);
    // One open occurrence per thing; the others are done.
    if (index >= thingCount) {
        value.outcome = Outcome::done;
        value.completedOn = value.dueDate;
    }
    return OccurrenceRecord{recordId("thing", index % thingCount), value};
}

// One record of the state by its running index: 10% contacts, 20% things, 50%
// occurrences, 10% anchors, 10% settings.
void putRecord(GlobalState& state, int index, const std::string& at, const std::string& by,
               const std::string& edit) {
    const int slot = index % 10;
    const int n = index / 10;
    const int thingCount = recordCount / 5;
    if (slot == 0) {
        Contact contact{recordId("contact", n), "Camille" + edit, "Martin", "Lyon", {}};
        state.contacts.insert_or_assign(contact.id, Stamped<Contact>(contact, at, by));
    } else if (slot <= 2) {
        Tracker value = thing(n * 2 + slot - 1);
        value.title += edit;
        state.trackers.insert_or_assign(value.id, Stamped<Tracker>(value, at, by));
    } else if (slot <= 7) {
        OccurrenceRecord value = occurrence(n * 5 + slot - 3, thingCount);
        value.occurrence.note = edit.empty() ? std::nullopt : std::optional(edit);
        state.occurrences.insert_or_assign(value.occurrence.id,
                                           Stamped<OccurrenceRecord>(value, at, by));
    } else if (slot == 8) {
        AnchorRecord value{recordId("thing", n), "birthday" + edit,
                           CalendarDate::unchecked(1990, 1 + n % 12, 1 + n % 28)};
        state.anchors.insert_or_assign(value.trackerId + "." + value.key,
                                       Stamped<AnchorRecord>(value, at, by));
    } else {
        state.settings.insert_or_assign(recordId("setting", n),
                                        Stamped<std::string>("value" + edit, at, by));
    }
}

const std::vector<GlobalState>& deviceStates() {
    static const std::vector<GlobalState> states = [] {
        GlobalState base;
        for (int index = 0; index < recordCount; ++index) {
            putRecord(base, index, baseStamp, baseDevice, "");
        }
        std::vector<GlobalState> devices(3, base);
        for (int device = 0; device < 3; ++device) {
            const std::string by = "mac-0000000" + std::to_string(device);
            const std::string at = "2026-03-02T1" + std::to_string(device) + ":00:00.000Z";
            // Each device changed a different tenth of the records.
            for (int index = device; index < recordCount; index += 10) {
                putRecord(devices[device], (index / 10) * 10 + (index * 3 + device) % 10, at, by,
                          " edited on " + by);
            }
        }
        return devices;
    }();
    return states;
}

void BM_MergeThreeDeviceStates(benchmark::State& state) {
    const std::vector<GlobalState>& states = deviceStates();
    for (auto _ : state) {
        GlobalState merged = Merge::merge(states);
        benchmark::DoNotOptimize(merged);
    }
    state.SetItemsProcessed(state.iterations() * 3 * recordCount);
}
BENCHMARK(BM_MergeThreeDeviceStates)->Unit(benchmark::kMillisecond);

// The same merge of states the caller gives up, as the sync passes hand over: the
// surviving records move out of them. Copying the states in and freeing what is left
// of them are not timed.
void BM_MergeThreeOwnedDeviceStates(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GlobalState> states = deviceStates();
        state.ResumeTiming();
        {
            GlobalState merged = Merge::merge(std::move(states));
            benchmark::DoNotOptimize(merged);
        }
        state.PauseTiming();
        states.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 3 * recordCount);
}
BENCHMARK(BM_MergeThreeOwnedDeviceStates)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace norvalle
