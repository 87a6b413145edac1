#pragma once

// The program's single-instance start: the book's lock, or the hand-over of this
// launch to the copy that already holds it.

#include <QStringList>
#include <filesystem>

namespace norvalle {

// Takes the lock of the book in `dataFolder`. When another copy holds it, hands that
// copy `arguments` (links to open among them) and the desktop's activation token, and
// ends this process with status 0 once the running copy acknowledges. Until then it
// keeps trying, for the lock's patience: when the lock frees meanwhile it returns and
// this process runs with its own arguments; otherwise it returns without the lock, and
// this process runs with the book closed, its window naming the copy that holds it.
void takeBookOrHandOver(const std::filesystem::path& dataFolder, const QStringList& arguments);

} // namespace norvalle
