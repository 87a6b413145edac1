#pragma once

#include "app/storage/UserDefaults.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// This device's identifier ("mac-" and 8 lower-case hexadecimal digits), kept in the
// user defaults and made anew when the defaults turn up on another machine, which a
// fingerprint of /etc/machine-id stored beside it tells.
namespace norvalle::DeviceIdentity {

struct Resolved {
    std::string deviceId;
    std::optional<std::string> replacedDeviceId;
    bool operator==(const Resolved&) const = default;
};

inline constexpr const char* machineIdPath = "/etc/machine-id";
inline constexpr const char* machineInfoPath = "/etc/machine-info";

// Reads and writes the defaults "deviceId" and "deviceMachine". A stored identifier
// of any other form is never used (it could end up in a file name): a new one is made.
// Defaults that did not read are never written: the identifier made then lasts the run.
Resolved resolve(UserDefaults& defaults, const std::filesystem::path& machineId = machineIdPath);

// 16 lower-case hexadecimal digits from the machine id, or none when it cannot be read.
std::optional<std::string>
machineFingerprint(const std::filesystem::path& machineId = machineIdPath);

std::string newDeviceId();

// True for "mac-" followed by exactly 8 lower-case hexadecimal digits.
bool isDeviceId(std::string_view text);

// The pretty host name, else the host name, else "Mac"; at most 64 characters.
std::string computerName(const std::filesystem::path& machineInfo = machineInfoPath);

} // namespace norvalle::DeviceIdentity
