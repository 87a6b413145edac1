/*
 * Builds and converts the device document; make fills the struct by position, so its arguments
 * must follow the field order in the header.
 */
#include "core/records/DeviceFile.hpp"

namespace norvalle {

DeviceFile DeviceFile::make(std::string deviceId, std::string writtenAt, GlobalState state) {
    return DeviceFile{std::string(formatName), currentVersion, std::move(deviceId),
                      std::move(writtenAt), std::move(state)};
}

DeviceFile fromJSON(const JSONValue& json, std::type_identity<DeviceFile>) {
    return jsonRecordOf<DeviceFile>(json);
}

JSONValue toJSON(const DeviceFile& file) {
    return jsonObjectOf(file);
}

} // namespace norvalle
