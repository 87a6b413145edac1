/*
 * Appends the application's folder name to Qt's generic data location; it creates no folder.
 */
#include "app/storage/DataFolder.hpp"

#include <QStandardPaths>

namespace norvalle {

std::filesystem::path dataFolderURL() {
    auto base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(base.toStdString()) / "Norvalle";
}

} // namespace norvalle
