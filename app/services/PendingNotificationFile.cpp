/*
 * Keeps the pending notifications as a JSON object with one "pending" array. Reading goes from the
 * size-limited bytes through the parsed document to the single entries, and a failure costs only
 * what it touches: the whole list for the file, one notification for an entry. Writing builds the
 * document first and then replaces the file, so a caller holding a document can write it without
 * building it again.
 */
#include "app/services/PendingNotificationFile.hpp"

#include "app/services/PendingNotificationJSON.hpp"
#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace norvalle::PendingNotificationFile {
namespace {

// 16 MiB, or 16,777,216 bytes; a larger file is reported and gives no notifications.
constexpr std::uintmax_t maximumSize = 16 * 1024 * 1024;

void report(const std::string& message) {
    Diagnostics::report("Notifications", message);
}

// Parents get the default permissions, and only the last folder is made with mode 0700. EEXIST
// counts as success because the folder may appear between the check and mkdir. The caller reads
// errno on failure, so mkdir has to stay the last call.
bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::filesystem::create_directories(folder.parent_path(), error);
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

std::vector<PendingNotification> read(const std::filesystem::path& path) {
    auto whole = WholeFile::read(path, maximumSize);
    if (whole.outcome == WholeFile::Outcome::absent)
        return {};
    if (whole.outcome != WholeFile::Outcome::read) {
        report("the pending notifications file is unreadable or too large; it is ignored");
        return {};
    }
    JSONValue json;
    try {
        json = JSONValue::parse(whole.bytes);
        // Thrown here so that a document without the list takes the same way out as one that does
        // not parse.
        if (!json.find("pending") || !json.find("pending")->isArray())
            throw JSONDecodingError(JSONDecodingError::Kind::keyNotFound, "no pending list");
    } catch (const JSONDecodingError& failure) {
        report(std::string("the pending notifications file does not read: ") + failure.what());
        return {};
    }
    std::vector<PendingNotification> pending;
    for (const auto& entry : json.find("pending")->asArray()) {
        try {
            pending.push_back(entry.decoded<PendingNotification>());
        } catch (const std::exception& failure) {
            report(std::string("a pending notification is skipped: ") + failure.what());
        }
    }
    return pending;
}

JSONValue document(const std::vector<PendingNotification>& pending) {
    JSONValue::Array entries;
    for (const auto& notification : pending)
        entries.push_back(toJSON(notification));
    auto json = JSONValue::object();
    json.set("pending", JSONValue(std::move(entries)));
    return json;
}

bool write(const std::filesystem::path& path, const JSONValue& document, std::string& failure) {
    // Ten writes failing with the same text give one diagnostic line, since the caller hands the
    // same `failure` back each time.
    const auto say = [&failure](std::string line) {
        if (line != failure)
            report(line);
        failure = std::move(line);
        return false;
    };
    if (!makeFolder(path.parent_path()))
        return say(std::string("cannot make the data folder: ") + std::strerror(errno));
    auto refused = CheckedFileWrite::write(path, document.jsonText(), {.userOnly = true});
    if (!refused) {
        // Forgetting the old text after a success lets the same problem be reported again when it
        // returns.
        failure.clear();
        return true;
    }
    return say(refused->systemErrno == 0
                   ? "the pending notifications are not written: " + path.string() + ": " +
                         refused->problem
                   : "cannot write the pending notifications: " + refused->problem);
}

bool write(const std::filesystem::path& path, const std::vector<PendingNotification>& pending) {
    // Starts empty on each call, so this overload repeats its diagnostic for every failed write.
    std::string failure;
    return write(path, document(pending), failure);
}

} // namespace norvalle::PendingNotificationFile
