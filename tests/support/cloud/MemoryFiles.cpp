/*
 * Plays a cloud file store in memory, with etags deciding whether a write or removal goes through.
 * Each operation logs its call, runs the `before` hook if one is set, and only then looks at the
 * files, so a hook can change a file in between and bring about a conflict.
 */
#include "tests/support/cloud/MemoryFiles.hpp"

#include "core/cloud/CloudError.hpp"

namespace norvalle::testing {

namespace {

CloudError mismatch() {
    return CloudError("etag_mismatch", 412);
}

} // namespace

// Stores without comparing etags, logging or running the hook, so a hook can call it without
// calling itself again.
std::string MemoryFiles::put(const std::string& name, const std::string& data, bool deviceRemoved) {
    File& file = files[name];
    file = File{data, nextTag(), deviceRemoved};
    return file.etag;
}

void MemoryFiles::call(const std::string& operation, const std::string& name) {
    if (before) {
        before(operation, name);
    }
}

FileListing MemoryFiles::list() {
    calls.emplace_back("list");
    call("list", "");
    FileListing listing{{}, serverDate};
    for (const auto& [name, file] : files) {
        // Takes what lies between the first slash and the last dot: "devices/a1.json" gives "a1".
        // Without a slash, npos + 1 wraps to 0 and the whole stem is kept.
        const std::string deviceId = name.substr(0, name.rfind('.')).substr(name.find('/') + 1);
        listing.files.push_back(FileEntry{name, deviceId,
                                          static_cast<std::int64_t>(file.data.size()), file.etag,
                                          "2025-01-01T00:00:00.000Z", file.deviceRemoved});
    }
    return listing;
}

std::pair<std::string, std::string> MemoryFiles::read(const std::string& name) {
    calls.push_back("read " + name);
    call("read", name);
    const auto found = files.find(name);
    if (found == files.end()) {
        throw CloudError("not_found", 404);
    }
    return {found->second.data, found->second.etag};
}

FileEntry MemoryFiles::write(const std::string& name, const std::string& data,
                             const std::optional<std::string>& ifMatch) {
    calls.push_back("write " + name + " " + ifMatch.value_or("*"));
    call("write", name);
    const auto found = files.find(name);
    // With a tag the file must exist and still carry it; without one the file must not exist yet.
    const bool allowed =
        ifMatch ? found != files.end() && found->second.etag == *ifMatch : found == files.end();
    if (!allowed) {
        throw mismatch();
    }
    const std::string etag = put(name, data);
    return FileEntry{
        name, "", static_cast<std::int64_t>(data.size()), etag, "2025-01-01T00:00:00.000Z", false};
}

void MemoryFiles::remove(const std::string& name, const std::string& ifMatch) {
    calls.push_back("remove " + name + " " + ifMatch);
    call("remove", name);
    const auto found = files.find(name);
    // A file already gone is a 412 mismatch here, not the 404 that read() throws.
    if (found == files.end() || found->second.etag != ifMatch) {
        throw mismatch();
    }
    files.erase(found);
}

} // namespace norvalle::testing
