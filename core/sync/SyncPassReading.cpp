/*
 * Turns stored bytes into a device file or a reason to skip it, and computes the state digest that
 * SyncPass compares. Reading goes in stages, from decoding and JSON to header and full record, and
 * the first stage that fails decides the reason.
 */
#include "core/cloud/Sha256.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/records/DeviceFileCodec.hpp"
#include "core/sync/SyncPass.hpp"

namespace norvalle {

SyncPass::Header fromJSON(const JSONValue& json, std::type_identity<SyncPass::Header>) {
    return SyncPass::Header{requiredMember<std::string>(json, "format"),
                            requiredMember<std::int64_t>(json, "version"),
                            requiredMember<std::string>(json, "deviceId")};
}

SyncPass::ReadOutcome SyncPass::readDeviceFile(std::string_view data, std::string_view name) {
    JSONValue json;
    try {
        json = JSONValue::parse(DeviceFileCodec::decode(data));
    } catch (const std::exception&) {
        return SyncSkip::unreadable();
    }
    Header header;
    try {
        header = json.decoded<Header>();
    } catch (const std::exception&) {
        return SyncSkip::undecodable();
    }
    // The header must name the device that the file name stands for: a file found as
    // "devices/a1.bin" needs the device id "a1".
    if (header.format != DeviceFile::formatName || fileName(header.deviceId) != name) {
        return SyncSkip::undecodable();
    }
    // This check has to come before the full decoding. A newer file may not fit the current
    // record, and would then be reported as undecodable instead of newer.
    if (header.version > DeviceFile::currentVersion) {
        return SyncSkip::newerFormat(header.version);
    }
    try {
        return json.decoded<DeviceFile>();
    } catch (const std::exception&) {
        return SyncSkip::undecodable();
    }
}

std::string SyncPass::stateDigest(const GlobalState& state) {
    // The canonical text gives equal states equal digests, which the comparison in SyncPass::run
    // relies on.
    return sha256Hex(toJSON(state).canonicalText());
}

} // namespace norvalle
