#pragma once

// A commit over a real book in a temporary folder, with a virtual wall clock, a state
// owner that counts its assignments and a sync notice that counts changes.

#include "app/model/state/Commit.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace norvalle {

struct CountingStateOwner : StateOwner {
    GlobalState current;
    int assignments = 0;

    const GlobalState& state() const override { return current; }
    using StateOwner::setState;
    void setState(GlobalState state) override {
        current = std::move(state);
        ++assignments;
    }
    void editState(const LineKeys&, const std::function<void(GlobalState&)>& edit) override {
        edit(current);
        ++assignments;
    }
};

struct CountingChangeNotice : LocalChangeNotice {
    int changes = 0;
    void noteChange() override { ++changes; }
};

class CommitFixture : public ::testing::Test {
public:
    static constexpr const char* deviceId = "mac-0000aaaa";

    TempFolder temp;
    MemoryDefaults defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";
    std::unique_ptr<StateStore> store;
    CountingStateOwner owner;
    CountingChangeNotice notice;
    // The device entries a commit hands to the book with its change.
    DeviceEntryStage stage;
    // The virtual wall clock; each reading moves it on by `step`.
    std::chrono::system_clock::time_point now = at("2025-03-14T09:26:53.120Z");
    std::chrono::milliseconds step{0};
    std::unique_ptr<Commit> commit;
    // Told of each commit's changed lines, as the change wrapper is.
    Commit::Written written;

    void SetUp() override {
        writeFile(machineId, "machine-one\n");
        defaults.setString("deviceId", deviceId);
        defaults.setString("deviceMachine", *DeviceIdentity::machineFingerprint(machineId));
        openStore();
    }

    void openStore() {
        commit.reset();
        store.reset();
        store = std::make_unique<StateStore>(defaults, folder, machineId);
        owner.current = store->load().value_or(GlobalState());
        commit = std::make_unique<Commit>(
            owner, *store, stage, [this] { return read(); }, notice,
            [this](const GlobalState& before, const LineKeys& changed) {
                if (written)
                    written(before, changed);
            });
    }

    // The book as a new start reads it (after every queued write).
    GlobalState reopenedBook() {
        openStore();
        return owner.current;
    }

    std::chrono::system_clock::time_point read() {
        auto reading = now;
        now += step;
        return reading;
    }

    // A UTC time of the stamp form, as a time point.
    static std::chrono::system_clock::time_point at(const std::string& stamp) {
        std::tm utc{};
        ::strptime(stamp.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
        auto seconds = std::chrono::system_clock::from_time_t(::timegm(&utc));
        return seconds + std::chrono::milliseconds(std::stoi(stamp.substr(20, 3)));
    }
};

} // namespace norvalle
