/*
 * Implements the journal storage interface by handing each call straight to a cloud client that it
 * holds by value, with no caching or retrying of its own.
 */
#pragma once

#include "core/cloud/CloudClient.hpp"
#include "core/journal/JournalStorage.hpp"

namespace norvalle {

// The account's journal through the cloud client. Failures pass unchanged.
class CloudJournal : public JournalStorage {
public:
    explicit CloudJournal(CloudClient client) : client_(std::move(client)) {}

    // The reference points into this object, so it must not be used after the journal is gone.
    const CloudClient& client() const { return client_; }

    JournalListing list(std::int64_t after) override { return client_.journal(after); }
    std::int64_t append(const std::string& batch) override { return client_.appendJournal(batch); }
    std::optional<JournalSnapshot> readSnapshot() override { return client_.readSnapshot(); }
    void writeSnapshot(std::int64_t seq, std::int64_t epoch, const std::set<std::int64_t>& skipped,
                       const std::string& snapshot) override {
        client_.writeSnapshot(seq, epoch, skipped, snapshot);
    }

private:
    CloudClient client_;
};

} // namespace norvalle
