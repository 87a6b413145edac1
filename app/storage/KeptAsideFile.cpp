#include "app/storage/KeptAsideFile.hpp"

#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/WholeFile.hpp"

#include <cerrno>
#include <ctime>

namespace norvalle {
namespace {

std::string keptPrefix(const std::filesystem::path& file) {
    return file.stem().string() + ".unreadable-";
}

std::string utcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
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
    auto base = keptPrefix(file) + utcStamp(now);
    for (int n = 1; n < 100; ++n) {
        auto name = base + (n == 1 ? "" : "-" + std::to_string(n)) + file.extension().string();
        auto path = file.parent_path() / name;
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

} // namespace norvalle
