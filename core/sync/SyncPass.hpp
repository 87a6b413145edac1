#pragma once

#include "core/cloud/FileStorage.hpp"
#include "core/journal/SyncSkip.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/DeviceFile.hpp"
#include "core/records/GlobalState.hpp"
#include "core/sync/SyncMemory.hpp"
#include "core/sync/SyncReport.hpp"

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace norvalle {

// Synchronises the whole state through one file per device: reads the files of the
// other devices that changed since they were last merged, merges them into the own
// state, writes the own file back only when its content would change (guarded by its
// entity tag, merging again after a lost race) and deletes the merged files of removed
// devices. Every storage call is awaited before the next; the cancellation token is
// looked at between calls (PassCancelled).
class SyncPass {
public:
    // The first look at a stored file; all three members are required.
    struct Header {
        std::string format;
        std::int64_t version = 0;
        std::string deviceId;

        bool operator==(const Header&) const = default;
    };

    using ReadOutcome = std::variant<DeviceFile, SyncSkip>;

    // Attempts of one pass whose write may lose the race for the own file.
    static constexpr int maxAttempts = 3;
    static constexpr const char* etagMismatchCode = "etag_mismatch";

    SyncPass(FileStorage& storage, std::string deviceId)
        : storage_(storage), deviceId_(std::move(deviceId)) {}

    // `now` becomes the written file's writtenAt. Fails with the storage's error, the
    // encoder's or codec's error, or PassCancelled; nothing is kept from a failed pass.
    SyncReport run(const GlobalState& state, const SyncMemory& memory, const std::string& now,
                   std::stop_token cancel = {}) const;

    // "devices/" + deviceId + ".bin".
    static std::string fileName(std::string_view deviceId);

    // The stored bytes of a file found under `name`, or why it cannot be used. Never throws.
    static ReadOutcome readDeviceFile(std::string_view data, std::string_view name);

    // Lowercase hexadecimal SHA-256 of the state's JSON text with sorted keys.
    static std::string stateDigest(const GlobalState& state);

private:
    struct Attempt;

    void readFiles(SyncReport& report, Attempt& attempt, const std::stop_token& cancel) const;
    void readFile(SyncReport& report, Attempt& attempt, const std::string& name) const;
    void writeOwnFile(SyncReport& report, const Attempt& attempt, const std::string& digest,
                      const std::string& now) const;
    void removeMergedFiles(SyncReport& report, const FileListing& listing,
                           const std::stop_token& cancel) const;

    FileStorage& storage_;
    std::string deviceId_;
};

SyncPass::Header fromJSON(const JSONValue& json, std::type_identity<SyncPass::Header>);

} // namespace norvalle
