#pragma once

#include "app/services/NotificationCenter.hpp"
#include "core/json/JSONValue.hpp"

#include <filesystem>
#include <string>
#include <vector>

// The file in the data folder that keeps the pending notifications across runs.
namespace norvalle::PendingNotificationFile {

// The notifications kept in `path`; none when there is no file. A file that does not
// read is reported and reads as empty; a malformed entry is reported and skipped.
std::vector<PendingNotification> read(const std::filesystem::path& path);

// The file's document for `pending`.
JSONValue document(const std::vector<PendingNotification>& pending);

// Replaces the file in one step with `document`, as write() does; the folder is made when
// missing. Said on a diagnostic line only when `failure` (the last one said) differs, which
// then holds this one; false when it could not be written.
bool write(const std::filesystem::path& path, const JSONValue& document, std::string& failure);

// Replaces the file in one step with a file only the user can read or write; the
// folder is made when missing. False, with a diagnostic, when it could not be written.
bool write(const std::filesystem::path& path, const std::vector<PendingNotification>& pending);

} // namespace norvalle::PendingNotificationFile
