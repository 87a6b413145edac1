#pragma once

#include "core/json/JSONValue.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// One stored file of the account with its entity tag.
struct FileEntry {
    std::string name;
    std::string deviceId;
    std::int64_t size = 0;
    std::string etag;
    std::string updatedAt;
    bool deviceRemoved = false;

    friend bool operator==(const FileEntry&, const FileEntry&) = default;
};

// The account's files and the service's clock from the answer's "Date" header.
struct FileListing {
    std::vector<FileEntry> files;
    std::optional<std::chrono::system_clock::time_point> serverDate;
};

// One stored daily version of a device's state.
struct VersionEntry {
    std::string deviceId;
    std::string source;
    std::string day;
    std::int64_t size = 0;

    friend bool operator==(const VersionEntry&, const VersionEntry&) = default;
};

FileEntry fromJSON(const JSONValue& json, std::type_identity<FileEntry>);
VersionEntry fromJSON(const JSONValue& json, std::type_identity<VersionEntry>);

} // namespace norvalle
