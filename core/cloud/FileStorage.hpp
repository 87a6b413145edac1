#pragma once

#include "core/cloud/FileRecords.hpp"

#include <optional>
#include <string>
#include <utility>

namespace norvalle {

// Named files with entity tags. A write with a tag replaces the file only while that
// tag is current; without one it only creates a file that does not exist yet; a failed
// condition is the CloudError "etag_mismatch". A delete happens only while the tag
// still matches.
class FileStorage {
public:
    virtual ~FileStorage() = default;

    virtual FileListing list() = 0;
    // The bytes and the current tag (empty when the store gave none).
    virtual std::pair<std::string, std::string> read(const std::string& name) = 0;
    virtual FileEntry write(const std::string& name, const std::string& data,
                            const std::optional<std::string>& ifMatch) = 0;
    // Deletes the file; "delete" itself is a C++ keyword.
    virtual void remove(const std::string& name, const std::string& ifMatch) = 0;
};

} // namespace norvalle
