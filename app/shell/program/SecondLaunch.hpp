#pragma once

// The program's single-instance start: the book's lock, or the hand-over of this
// launch to the copy that already holds it.

#include <QStringList>
#include <filesystem>

namespace norvalle {

// Takes the lock of the book in `dataFolder`. When another copy holds it, hands that
// copy `arguments` (links to open among them) and the desktop's activation token,
// and ends this process with status 0: at once when the running copy acknowledges,
// else once the lock's patience has run out.
void takeBookOrHandOver(const std::filesystem::path& dataFolder, const QStringList& arguments);

} // namespace norvalle
