#pragma once

// The program's single-instance start: the book's lock, or the hand-over of this
// launch to the copy that already holds it.

#include <QStringList>
#include <filesystem>
#include <optional>

namespace norvalle {

// Takes the lock of the book in `dataFolder`. When another copy holds it, hands that
// copy `arguments` (links to open among them) and the desktop's activation token through
// the socket `socket`, and returns the status 0 to end this process with once the running
// copy acknowledges (1 where what it carries cannot be handed over to it). Until then it
// keeps trying, for the lock's patience: when the lock frees meanwhile it returns and
// this process runs with its own arguments; otherwise it returns without the lock, and
// this process runs with the book closed, its window naming the copy that holds it. A
// copy that quit without waiting for its disk (EndingCopyMark) is waited for until it
// has ended, however long.
// Returns none when this process runs. It touches the data folder: a caller that must not
// wait for its disk runs it on another thread.
[[nodiscard]] std::optional<int> takeBookOrHandOver(const std::filesystem::path& dataFolder,
                                                    const QString& socket,
                                                    const QStringList& arguments);

} // namespace norvalle
