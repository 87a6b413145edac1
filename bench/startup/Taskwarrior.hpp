#pragma once

// Taskwarrior as the command-line peer the start-up path is measured against: a
// private data folder filled with generated pending tasks, and the listing command.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle::startup {

struct TaskwarriorSetup {
    // TASKRC and TASKDATA pointing into the private folder.
    std::map<std::string, std::string> environment;
    std::vector<std::string> listing;
};

// The path of `task` on PATH, if any.
std::optional<std::filesystem::path> findTaskwarrior();

// Imports `count` generated pending tasks into a new data folder under `folder`;
// none when the import fails.
std::optional<TaskwarriorSetup> prepareTaskwarrior(const std::filesystem::path& task,
                                                   const std::filesystem::path& folder, int count);

} // namespace norvalle::startup
