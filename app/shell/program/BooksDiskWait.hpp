#pragma once

// A launch's work on the data folder before the book's lock (the hand-over socket's name,
// the lock itself) runs on a thread of its own, so that a disk that does not answer never
// leaves a launch without a window.

#include <chrono>
#include <filesystem>
#include <functional>

namespace norvalle {

// Runs `work` on another thread and returns once it has returned. Past `bound`, a window
// says that the disk holding `dataFolder` does not answer, naming the folder, and that
// Norvalle opens once it does, or, while a copy that quit without waiting for that disk
// still lives (EndingCopyMark), that this launch takes over once that copy has ended.
// Quitting there ends the process at once: the thread is held by the disk.
void whileTheBooksDiskAnswers(const std::filesystem::path& dataFolder,
                              const std::function<void()>& work,
                              std::chrono::milliseconds bound = std::chrono::seconds(1));

} // namespace norvalle
