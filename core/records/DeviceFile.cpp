#include "core/records/DeviceFile.hpp"

#include "core/json/JSONCodec.hpp"

namespace norvalle {

DeviceFile DeviceFile::make(std::string deviceId, std::string writtenAt, GlobalState state) {
    return DeviceFile{std::string(formatName), currentVersion, std::move(deviceId),
                      std::move(writtenAt), std::move(state)};
}

DeviceFile fromJSON(const JSONValue& json, std::type_identity<DeviceFile>) {
    DeviceFile file;
    file.format = requiredMember<std::string>(json, "format");
    file.version = requiredMember<std::int64_t>(json, "version");
    file.deviceId = requiredMember<std::string>(json, "deviceId");
    file.writtenAt = requiredMember<std::string>(json, "writtenAt");
    file.state = requiredMember<GlobalState>(json, "state");
    return file;
}

JSONValue toJSON(const DeviceFile& file) {
    JSONValue object = JSONValue::object();
    setMember(object, "format", file.format);
    setMember(object, "version", file.version);
    setMember(object, "deviceId", file.deviceId);
    setMember(object, "writtenAt", file.writtenAt);
    setMember(object, "state", file.state);
    return object;
}

} // namespace norvalle
