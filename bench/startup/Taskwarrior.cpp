/*
 * Looks for an executable on PATH, then writes a configuration file and a JSON file of tasks and
 * has a child process import them. The listing is only put together here; the caller runs it with
 * the returned environment, which leads it to the same data as the import.
 */
#include "bench/startup/Taskwarrior.hpp"

#include "bench/startup/ChildRun.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace norvalle::startup {
namespace {

// The index fills the first group, which keeps the ids distinct: 1 gives
// 00000001-0000-4000-8000-000000001eef. The 36 characters and the terminator fit the buffer.
std::string uuid(int index) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", index, index * 7919);
    return text;
}

// One line of Taskwarrior's JSON import form.
std::string pendingTask(int index) {
    std::ostringstream task;
    // Days run from 10 to 27, so they are two digits and valid in both months: index 5 is due on
    // 20260415.
    task << R"({"uuid":")" << uuid(index) << R"(","status":"pending","description":"Thing )"
         << index << R"(","entry":"20260101T100000Z","due":"2026)" << (index % 2 == 0 ? "03" : "04")
         << (10 + index % 18) << R"(T100000Z","project":"p)" << index % 7 << R"("})";
    return task.str();
}

} // namespace

std::optional<std::filesystem::path> findTaskwarrior() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "task";
        // Folders are tried in PATH order and the first match wins; empty entries are passed over.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<TaskwarriorSetup> prepareTaskwarrior(const std::filesystem::path& task,
                                                   const std::filesystem::path& folder, int count) {
    const std::filesystem::path data = folder / "taskdata";
    std::filesystem::create_directories(data);
    const std::filesystem::path rc = folder / "taskrc";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // child reads it.
    std::ofstream(rc) << "data.location=" << data.string() << "\nconfirmation=off\n"
                      << "verbose=nothing\nhooks=off\nnews.version=2.6.0\n";
    const std::filesystem::path tasks = folder / "tasks.json";
    {
        // The enclosing block closes this stream, flushing the last tasks to disk before the
        // import starts.
        std::ofstream file(tasks);
        for (int index = 0; index < count; ++index) {
            file << pendingTask(index) << '\n';
        }
    }
    TaskwarriorSetup setup;
    setup.environment = {{"TASKRC", rc.string()}, {"TASKDATA", data.string()}};
    if (!runChild({task.string(), "import", tasks.string()}, setup.environment).succeeded) {
        return std::nullopt;
    }
    setup.listing = {task.string(), "next", "limit:20"};
    return setup;
}

} // namespace norvalle::startup
