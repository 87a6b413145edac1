#pragma once

#include "core/cloud/FileStorage.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle::testing {

// A file storage held in memory with the tag rules of the service: a write with a tag
// replaces the file only while the tag is current, one without only creates it, and a
// delete needs the current tag; a failed condition is the CloudError "etag_mismatch".
class MemoryFiles : public FileStorage {
public:
    struct File {
        std::string data;
        std::string etag;
        bool deviceRemoved = false;
    };

    // In listing order.
    std::map<std::string, File> files;
    std::optional<std::chrono::system_clock::time_point> serverDate;

    // Called with the operation ("list", "read", "write", "remove") and the file name
    // (empty for "list") before it runs; may throw to make it fail, or change the files.
    std::function<void(const std::string&, const std::string&)> before;

    // Every call, as "list", "read <name>", "write <name> <ifMatch or *>",
    // "remove <name> <ifMatch>".
    std::vector<std::string> calls;

    // Stores a file as another writer would, with a fresh tag; returns the tag.
    std::string put(const std::string& name, const std::string& data, bool deviceRemoved = false);

    FileListing list() override;
    std::pair<std::string, std::string> read(const std::string& name) override;
    FileEntry write(const std::string& name, const std::string& data,
                    const std::optional<std::string>& ifMatch) override;
    void remove(const std::string& name, const std::string& ifMatch) override;

private:
    void call(const std::string& operation, const std::string& name);
    std::string nextTag() { return "\"tag-" + std::to_string(++tags_) + "\""; }

    std::int64_t tags_ = 0;
};

} // namespace norvalle::testing
