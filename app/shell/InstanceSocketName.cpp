#include "app/shell/InstanceSocketName.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace norvalle {

QString instanceSocketName(const std::filesystem::path& dataFolder) {
    auto folder = QFileInfo(QString::fromStdString(dataFolder.string())).absoluteFilePath();
    auto digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
    auto tag = QString::fromLatin1(digest.toHex().left(16));
    auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath("norvalle-" + tag);
    return QDir(QDir::tempPath()).filePath(QString("norvalle-%1-%2").arg(::getuid()).arg(tag));
}

} // namespace norvalle
