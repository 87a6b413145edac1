#pragma once

#include "core/records/DeviceFile.hpp"
#include "core/records/DeviceFileCodec.hpp"
#include "core/sync/SyncPass.hpp"
#include "tests/core/merge/MergeFixtures.hpp"

#include <cstdint>
#include <string>

// Stored device files for the tests of the sync pass and of restore.
namespace norvalle::mergeFixtures {

// The compressed document of `state` as `deviceId` writes it, with the given format
// name and version.
inline std::string deviceFile(const std::string& deviceId, const GlobalState& state,
                              std::int64_t version = 1,
                              const std::string& format = "norvalle.device") {
    DeviceFile file{format, version, deviceId, "2025-01-01T09:00:00.000Z", state};
    return DeviceFileCodec::encode(toJSON(file).canonicalText());
}

// A state holding one contact named after its identifier.
inline GlobalState contactState(const std::string& id, const std::string& at = t1,
                                const std::string& by = "mac-0000bbbb") {
    return withContact(contact(id, "Name " + id, at, by));
}

} // namespace norvalle::mergeFixtures
