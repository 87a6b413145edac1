#pragma once

// A launch's work on the data folder before the book's lock (the hand-over socket's name,
// the lock itself) runs on a thread of its own, so that a disk that does not answer never
// leaves a launch without a window.

#include <QDBusConnection>
#include <chrono>
#include <filesystem>
#include <functional>

namespace norvalle {

// A look at the disk of the data folder that returns once the disk answers.
using BooksDiskLook = std::function<void(const std::filesystem::path& dataFolder)>;
// Opens and closes the data folder (its parent before it is made).
void openBooksFolder(const std::filesystem::path& dataFolder);

// Runs `work` on another thread and returns once it has returned. Where a look at the
// disk (`lookAt`, on a thread of its own) does not return within `bound` while the work
// has not, a window says that the disk holding `dataFolder` does not answer, naming the
// folder, and that Norvalle opens once it does, or, while a copy that quit without
// waiting for that disk still lives (EndingCopyMark), that this launch takes over once
// that copy has ended; drawn at the desktop's text size, light or dark, as the portal on
// `desktopBus` tells them. Work that waits for another copy's lock on a disk that answers
// shows nothing, unless that copy is one that quit without waiting: the window then says
// so, since the copy waits for a write its disk has not finished (a slow sync). Quitting
// the window ends the process at once: the thread is held.
void whileTheBooksDiskAnswers(const std::filesystem::path& dataFolder,
                              const std::function<void()>& work,
                              std::chrono::milliseconds bound = std::chrono::seconds(1),
                              const BooksDiskLook& lookAt = openBooksFolder,
                              const QDBusConnection& desktopBus = QDBusConnection::sessionBus());

} // namespace norvalle
