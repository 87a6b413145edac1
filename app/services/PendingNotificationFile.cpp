#include "app/services/PendingNotificationFile.hpp"

#include "app/services/PendingNotificationJSON.hpp"
#include "app/storage/DescriptorWrite.hpp"
#include "app/storage/ReplaceableFile.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle::PendingNotificationFile {
namespace {

constexpr std::uintmax_t maximumSize = 16 * 1024 * 1024;

void report(const std::string& message) {
    Diagnostics::report("Notifications", message);
}

void syncFolder(const std::filesystem::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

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

bool write(const std::filesystem::path& path, const std::vector<PendingNotification>& pending) {
    auto folder = path.parent_path();
    if (!makeFolder(folder)) {
        report(std::string("cannot make the data folder: ") + std::strerror(errno));
        return false;
    }
    JSONValue::Array entries;
    for (const auto& notification : pending)
        entries.push_back(toJSON(notification));
    auto json = JSONValue::object();
    json.set("pending", JSONValue(std::move(entries)));
    auto bytes = json.jsonText();
    if (auto refusal = ReplaceableFile::refusal(path)) {
        report("the pending notifications are not written: " + path.string() + ": " + *refusal);
        return false;
    }

    auto temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        report(std::string("cannot write the pending notifications: ") + std::strerror(errno));
        return false;
    }
    bool written =
        ::fchmod(descriptor, 0600) == 0 && writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    auto reason = errno;
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written)
            reason = errno;
        ::unlink(temporary.c_str());
        report(std::string("cannot write the pending notifications: ") + std::strerror(reason));
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace norvalle::PendingNotificationFile
