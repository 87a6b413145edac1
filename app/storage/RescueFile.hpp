#pragma once

// Where the changes a run could not put in its book are kept until the next start: the
// first of a list of folders that takes the file, synced, and read back from all of them.

#include "app/storage/RescuedChanges.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace norvalle::RescueFile {

// The folders tried in turn: beside the book, then the settings folder, then the state
// folder, then a folder of the user's own under /var/tmp, which outlives a restart and
// is often on another disk.
std::vector<std::filesystem::path> standardPlaces(const std::filesystem::path& dataFolder);

// The device that holds each folder (its st_dev), or the one that would hold it, its
// nearest existing parent's, where it is not made yet; none where no stat answers.
// Learned before any disk may hang, so that choosing a folder later touches none.
using Devices = std::vector<std::optional<dev_t>>;
Devices devicesOf(const std::vector<std::filesystem::path>& folders);

// The places whose device is known and is not `hung`: where a file may go while the
// disk of `hung` does not answer. None when the hung device is not known.
std::vector<std::filesystem::path> placesOff(const std::vector<std::filesystem::path>& places,
                                             const Devices& devices, std::optional<dev_t> hung);

struct Kept {
    std::filesystem::path file;
    // Why each folder before it (or every folder, when none took it) refused the file.
    std::vector<std::string> refusals;
};

// Writes the changes to a new file in the first folder that takes it whole and synced;
// `file` is empty when none did.
Kept write(const std::vector<std::filesystem::path>& places, const RescuedChanges& changes);

struct Found {
    std::filesystem::path file;
    RescuedChanges changes;
};

// The rescue files of the book at `book` in `places`, in the order they were written.
// A file that does not read is named on a diagnostic line and left where it is.
std::vector<Found> find(const std::vector<std::filesystem::path>& places,
                        const std::filesystem::path& book);

// The stem of the files' names.
inline constexpr const char* namePrefix = "book.rescue-";

} // namespace norvalle::RescueFile
