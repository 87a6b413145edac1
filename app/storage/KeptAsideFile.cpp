#include "app/storage/KeptAsideFile.hpp"

#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/FileMove.hpp"
#include "app/storage/UtcFileStamp.hpp"
#include "app/storage/WholeFile.hpp"

#include <cerrno>
#include <cstring>

namespace norvalle {
namespace {

std::string keptPrefix(const std::filesystem::path& file) {
    return file.stem().string() + ".unreadable-";
}

constexpr int maximumNames = 100;

// The `n`th name for a file kept at `now`: the first has no number.
std::filesystem::path keptPath(const std::filesystem::path& file,
                               std::chrono::system_clock::time_point now, int n) {
    auto name = keptPrefix(file) + utcFileStamp(now) + (n == 1 ? "" : "-" + std::to_string(n)) +
                file.extension().string();
    return file.parent_path() / name;
}

std::filesystem::path earlierCopy(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (!KeptAsideFile::isKeptName(file, entry.path().filename().string()))
            continue;
        auto kept = WholeFile::read(entry.path(), bytes.size());
        if (kept.outcome == WholeFile::Outcome::read && kept.bytes == bytes)
            return entry.path();
    }
    return {};
}

} // namespace

bool KeptAsideFile::isKeptName(const std::filesystem::path& file, std::string_view name) {
    return name.starts_with(keptPrefix(file)) && name.ends_with(file.extension().string());
}

KeptAsideFile KeptAsideFile::keep(const std::filesystem::path& file, const std::string& bytes,
                                  std::chrono::system_clock::time_point now) {
    if (auto earlier = earlierCopy(file, bytes); !earlier.empty())
        return {earlier, {}};
    for (int n = 1; n < maximumNames; ++n) {
        auto path = keptPath(file, now, n);
        auto failure =
            CheckedFileWrite::write(path, bytes, {.userOnly = true, .keepsExisting = true});
        if (failure && failure->systemErrno == EEXIST)
            continue;
        if (failure)
            return {{}, failure->problem};
        return {path, {}};
    }
    return {{}, "every name for it is taken"};
}

KeptAsideFile KeptAsideFile::move(const std::filesystem::path& file,
                                  std::chrono::system_clock::time_point now) {
    for (int n = 1; n < maximumNames; ++n) {
        auto path = keptPath(file, now, n);
        if (!moveWithoutReplacing(file, path)) {
            if (errno == EEXIST)
                continue;
            return {{}, std::strerror(errno)};
        }
        // The file is at its new name whatever the folder's sync says.
        CheckedFileWrite::syncFolder(file.parent_path());
        return {path, {}};
    }
    return {{}, "every name for it is taken"};
}

} // namespace norvalle
