/*
 * Keeps changes in a JSON file in one of several folders and finds them again later. Writing goes
 * through the folders in order, making each when missing, and stops at the first that takes the
 * file, while finding looks through them all and sorts what it reads by its stamp. Both apply the
 * same ownership check to a folder before using it. The devices of the folders can be learned
 * beforehand, to leave out those on a disk that hangs.
 */
#include "app/storage/RescueFile.hpp"

#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/UtcFileStamp.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle::RescueFile {
namespace {

// The limit given to WholeFile::read for one rescue file: 256 MiB, or 268,435,456 bytes.
constexpr std::uintmax_t maximumSize = 256 * 1024 * 1024;

// A variable that is unset, empty or relative gives way to the fallback under HOME: with
// HOME=/home/user and no XDG_STATE_HOME the result is /home/user/.local/state. Without an absolute
// HOME either it is empty, which standardPlaces skips.
std::filesystem::path environmentFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/')
        return {};
    return std::filesystem::path(home) / fallback;
}

// Why a folder is not one only this user may write in: a link, not a folder, another
// user's, or open to others' writes (/var/tmp is shared by every user). A file found in
// such a folder could be anyone's; a file written is this user's alone, wherever it goes.
std::optional<std::string> notOwnFolder(const std::filesystem::path& folder) {
    struct stat info {};
    // lstat, not stat: a link must be seen as itself, not as the folder it leads to.
    if (::lstat(folder.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return "it is not a folder";
    if (info.st_uid != ::geteuid())
        return "it belongs to another user";
    // The write bits of group and others: mode 0775 leaves 020 and is refused, 0755 leaves 0 and
    // passes.
    if ((info.st_mode & 022) != 0)
        return "others may write in it";
    return std::nullopt;
}

// The folder, made for this user alone when missing; why not, when it cannot be.
std::optional<std::string> ownFolder(const std::filesystem::path& folder) {
    // Not looked at, since mkdir below fails with its own errno when the parent is missing.
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    // A folder that exists already is no failure here, but its mode and owner are whatever they
    // were, so it goes through the same check as a new one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::strerror(errno);
    return notOwnFolder(folder);
}

// "book.rescue-20240229T101500Z-4242-1.json": the time, the process and a count, so that
// two files never share a name.
std::string fileName() {
    // Atomic, as files may be named on several threads at once.
    static std::atomic<int> count{0};
    return std::string(namePrefix) + utcFileStamp(std::chrono::system_clock::now()) + "-" +
           std::to_string(::getpid()) + "-" + std::to_string(++count) + ".json";
}

} // namespace

std::vector<std::filesystem::path> standardPlaces(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> places{dataFolder};
    for (const auto& folder : {environmentFolder("XDG_CONFIG_HOME", ".config"),
                               environmentFolder("XDG_STATE_HOME", ".local/state")})
        if (!folder.empty())
            places.push_back(folder / "Norvalle");
    places.push_back(std::filesystem::path("/var/tmp") /
                     ("norvalle-" + std::to_string(::geteuid())));
    return places;
}

// Adds one entry for each folder, an empty one included, because placesOff matches devices to
// places by index. For a missing /home/user/.local/state/Norvalle it climbs until a parent
// answers, say /home/user/.local, on whose device the folder would be made.
Devices devicesOf(const std::vector<std::filesystem::path>& folders) {
    Devices devices;
    for (const auto& folder : folders) {
        std::optional<dev_t> device;
        for (auto along = folder; !along.empty(); along = along.parent_path()) {
            struct stat info {};
            if (::stat(along.c_str(), &info) == 0) {
                device = info.st_dev;
                break;
            }
            // The root is its own parent, so the climb would not end there by itself.
            if (along == along.parent_path())
                break;
        }
        devices.push_back(device);
    }
    return devices;
}

std::vector<std::filesystem::path> placesOff(const std::vector<std::filesystem::path>& places,
                                             const Devices& devices, std::optional<dev_t> hung) {
    std::vector<std::filesystem::path> off;
    if (!hung)
        return off;
    // A place whose device is unknown is left out, as it might be on the hung disk.
    for (std::size_t index = 0; index < places.size() && index < devices.size(); ++index)
        if (devices[index] && *devices[index] != *hung)
            off.push_back(places[index]);
    return off;
}

Kept write(const std::vector<std::filesystem::path>& places, const RescuedChanges& changes) {
    Kept kept;
    // Encoded once, before a folder is touched; an exception from it goes to the caller rather
    // than into the refusals.
    const std::string bytes = toJSON(changes).jsonText();
    for (const auto& folder : places) {
        if (auto refused = ownFolder(folder)) {
            kept.refusals.push_back(folder.string() + ": " + *refused);
            continue;
        }
        const auto file = folder / fileName();
        auto failure =
            CheckedFileWrite::write(file, bytes, {.userOnly = true, .keepsExisting = true});
        if (!failure) {
            kept.file = file;
            return kept;
        }
        kept.refusals.push_back(folder.string() + ": " + failure->problem);
    }
    return kept;
}

std::vector<Found> find(const std::vector<std::filesystem::path>& places,
                        const std::filesystem::path& book) {
    std::vector<Found> found;
    for (const auto& folder : places) {
        // A missing folder is refused too but gets no diagnostic line: the iterator below fails to
        // open it, and its loop ends at once.
        if (auto refused = notOwnFolder(folder); refused && std::filesystem::exists(folder)) {
            Diagnostics::report("RescueFile", folder.string() + " is not looked in: " + *refused);
            continue;
        }
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (!name.starts_with(namePrefix) || !name.ends_with(".json"))
                continue;
            auto whole = WholeFile::read(entry->path(), maximumSize);
            if (whole.outcome != WholeFile::Outcome::read) {
                Diagnostics::report("RescueFile",
                                    entry->path().string() + " is not read: " + whole.problem);
                continue;
            }
            // Caught for each file, so that one damaged file does not hide the others.
            try {
                RescuedChanges changes = rescuedChangesFromJSON(JSONValue::parse(whole.bytes));
                // Compares the text of the paths, without resolving links. Files of other books
                // may share these folders and are passed over silently.
                if (changes.book == book.string())
                    found.push_back({entry->path(), std::move(changes)});
            } catch (const std::exception& failure) {
                Diagnostics::report("RescueFile",
                                    entry->path().string() + " does not read: " + failure.what());
            }
        }
    }
    // Stable, so that files with equal stamps stay in the order they were found, earlier places
    // first.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.changes.writtenAt < b.changes.writtenAt;
    });
    return found;
}

} // namespace norvalle::RescueFile
