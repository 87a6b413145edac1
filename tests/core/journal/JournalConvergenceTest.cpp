/*
 * Plays random edits and syncs of several devices against a test service that keeps disturbing the
 * journal, then checks that all devices agree. Each edit changes the device's state and is also
 * kept as a separate small state. The merge of those separate writes is the expected result, and
 * it does not depend on how the journal passed them on. Call play first, then settle, then
 * expectConverged, because devices may still differ right after play.
 */
#include "core/journal/CloudJournal.hpp"
#include "core/journal/JournalPass.hpp"
#include "core/merge/Merge.hpp"
#include "tests/support/cloud/ServiceLimits.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace norvalle {
namespace {

// Three devices of one account edit and delete at random and sync in random order
// through the HTTPS test service, while the service starts new epochs, voids and
// trims batches and fails some requests. In the end every device holds the merge of
// every write any device made.
class Convergence {
public:
    // Each seed gets an account of its own, so several runs can share one service without seeing
    // each other's journals. The address also appears in failure messages and names the seed to
    // repeat.
    Convergence(testing::TestCloudService& service, std::uint64_t seed)
        : service_(service), random_(seed), email_("seed" + std::to_string(seed) + "@example.org") {
        service_.addAccount(email_, "correct horse battery");
        const auto limits = testing::ServiceLimits::described();
        limits_ = JournalLimits{limits.maxBatchBytes, limits.maxSnapshotBytes};
        for (int n = 0; n < 3; ++n) {
            Device device;
            device.id = "mac-0000000" + std::to_string(n + 1);
            device.client = service_.client(service_.signIn(email_, device.id));
            devices_.push_back(std::move(device));
        }
    }

    void play(int steps) {
        for (int step = 0; step < steps; ++step) {
            Device& device = devices_[pick(3)];
            // The number of edits, 0 to 3, is drawn once at the start of the loop. With 0 the
            // device still syncs, so it can read without having anything new to send.
            for (int edits = pick(4); edits > 0; --edits) {
                edit(device);
            }
            disturbService();
            sync(device);
        }
    }

    // Every device syncs in turn until all hold the same state.
    void settle() {
        // One round is not enough, because a device that syncs early in it cannot have read what a
        // later device sends. No new disturbance is added during these rounds.
        for (int round = 0; round < 4; ++round) {
            for (Device& device : devices_) {
                sync(device);
            }
        }
    }

    void expectConverged() const {
        const GlobalState expected = Merge::merge(writes_);
        for (const Device& device : devices_) {
            EXPECT_EQ(device.state, expected) << email_ << " " << device.id;
            // The remembered account must match too, since later passes compare the state against
            // it to find out what to send.
            EXPECT_EQ(device.memory.account, expected) << email_ << " " << device.id;
        }
    }

private:
    struct Device {
        std::string id;
        // Only a filler that makes the struct constructible; the constructor of Convergence puts a
        // signed-in client in its place.
        CloudClient client{"", {}, {}, nullptr};
        GlobalState state;
        JournalMemory memory = JournalMemory::initial();
    };

    // Gives 0 to count - 1, both included, so count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // One clock serves all devices and moves on by a millisecond per call, so no two writes of a
    // run tie and the later edit wins on every device. A clock of 1 gives 00:00:00.001 and 1500
    // gives 00:00:01.500. The hour wraps after 86,400,000 calls, far more than a run makes.
    std::string stamp() {
        ++clock_;
        char text[32];
        std::snprintf(text, sizeof text, "2025-03-14T%02d:%02d:%02d.%03dZ", clock_ / 3'600'000 % 24,
                      clock_ / 60'000 % 60, clock_ / 1000 % 60, clock_ % 1000);
        return text;
    }

    // A new or changed contact, or a deletion; each write is also kept on its own.
    void edit(Device& device) {
        const std::string id = "c" + std::to_string(pick(12));
        const std::string at = stamp();
        GlobalState write;
        // One edit in four is a deletion, also of contacts this device does not hold. Both
        // branches remove the other form of the key, so the device has either a record or a
        // tombstone for it.
        if (pick(4) == 0) {
            device.state.contacts.erase(id);
            device.state.tombstones.insert_or_assign("contacts/" + id, Tombstone{at, device.id});
            write.tombstones.emplace("contacts/" + id, Tombstone{at, device.id});
        } else {
            const Stamped<Contact> record(Contact{id, "Name " + at, {}, {}, {}}, at, device.id);
            device.state.tombstones.erase("contacts/" + id);
            device.state.contacts.insert_or_assign(id, record);
            write.contacts.emplace(id, record);
        }
        writes_.push_back(std::move(write));
    }

    void disturbService() {
        // Half of the twelve values do nothing. One starts an epoch, two void a batch, one trims
        // and two plan a failing request.
        switch (pick(12)) {
        case 0:
            service_.newEpoch(email_);
            break;
        case 1:
        case 2:
            if (const std::int64_t head = service_.head(email_); head > 0) {
                // Batches are numbered from 1, so the choice runs from 1 up to and including the
                // head.
                service_.voidBatch(email_, 1 + pick(static_cast<int>(head)));
            }
            break;
        case 3: {
            // A service trims only what a stored snapshot holds.
            const auto listing = devices_[0].client.journal(service_.head(email_));
            if (listing.snapshotSeq > 0) {
                service_.trimThrough(email_, listing.snapshotSeq);
            }
            break;
        }
        case 4:
        case 5: {
            static const char* paths[] = {"journal", "journal/snapshot"};
            service_.addFault({.path = paths[pick(2)], .status = 503, .code = "unavailable"});
            break;
        }
        default:
            break;
        }
    }

    void sync(Device& device) {
        CloudJournal storage(device.client);
        // The pass is made anew for each sync, so whatever a device knows about the journal has to
        // come from its memory.
        JournalPass pass(storage, device.id, settings_, limits_, 1);
        try {
            JournalReport report = pass.run(device.state, device.memory, stamp(), false);
            // A held pass is run again with confirmation, using the same state and memory. That
            // works because neither is replaced until the final report is there.
            if (report.massDeletion) {
                report = pass.run(device.state, device.memory, stamp(), true);
            }
            // State and memory come from the same report and are replaced together. Taking only
            // one of them would leave a cursor or an account that does not fit the state.
            device.state = std::move(report.state);
            device.memory = std::move(report.memory);
        } catch (const CloudError& error) {
            // A failed pass keeps the last stored memory; the next pass repeats it.
            EXPECT_EQ(error.code(), "unavailable") << email_;
        }
    }

    testing::TestCloudService& service_;
    std::mt19937_64 random_;
    std::string email_;
    JournalSettings settings_{5, 0.5, 1500, 0.5};
    JournalLimits limits_;
    std::vector<Device> devices_;
    std::vector<GlobalState> writes_;
    int clock_ = 0;
};

TEST(JournalConvergence, ThreeDevicesEndWithTheSameStateOverManySeeds) {
    testing::TestCloudService service;
    // Twelve seeds with 24 steps each go through one service, which meets the accounts one after
    // another.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Convergence run(service, seed);
        run.play(24);
        run.settle();
        run.expectConverged();
    }
}

} // namespace
} // namespace norvalle
