#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// The document in which one device hands its whole synchronised state to others.
struct DeviceFile {
    static constexpr std::string_view formatName = "norvalle.device";
    static constexpr std::int64_t currentVersion = 1;

    std::string format;
    std::int64_t version = 0;
    std::string deviceId;
    // Set by the writer; not interpreted here.
    std::string writtenAt;
    GlobalState state;

    // A document of the current format and version.
    static DeviceFile make(std::string deviceId, std::string writtenAt, GlobalState state);

    bool operator==(const DeviceFile&) const = default;
};

// All five members required; "format" and "version" are not checked here.
constexpr auto jsonMembersOf(std::type_identity<DeviceFile>) {
    return std::tuple{
        jsonMember("format", &DeviceFile::format),
        jsonMember("version", &DeviceFile::version),
        jsonMember("deviceId", &DeviceFile::deviceId),
        jsonMember("writtenAt", &DeviceFile::writtenAt),
        jsonMember("state", &DeviceFile::state),
    };
}

DeviceFile fromJSON(const JSONValue& json, std::type_identity<DeviceFile>);
JSONValue toJSON(const DeviceFile& file);

} // namespace norvalle
