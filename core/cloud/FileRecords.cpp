#include "core/cloud/FileRecords.hpp"

namespace norvalle {

FileEntry fromJSON(const JSONValue& json, std::type_identity<FileEntry>) {
    return FileEntry{requiredMember<std::string>(json, "name"),
                     requiredMember<std::string>(json, "deviceId"),
                     requiredMember<std::int64_t>(json, "size"),
                     requiredMember<std::string>(json, "etag"),
                     requiredMember<std::string>(json, "updatedAt"),
                     requiredMember<bool>(json, "deviceRemoved")};
}

VersionEntry fromJSON(const JSONValue& json, std::type_identity<VersionEntry>) {
    return VersionEntry{
        requiredMember<std::string>(json, "deviceId"), requiredMember<std::string>(json, "source"),
        requiredMember<std::string>(json, "day"), requiredMember<std::int64_t>(json, "size")};
}

} // namespace norvalle
