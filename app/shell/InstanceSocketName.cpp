#include "app/shell/InstanceSocketName.hpp"

#include "core/base/Diagnostics.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {
namespace {

// lstat, so that a link planted in the folder's place is not followed.
bool isPrivateFolderOf(const std::filesystem::path& folder, uid_t uid) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
           (info.st_mode & 077) == 0;
}

} // namespace

std::optional<std::filesystem::path> instanceSocketFolder(uid_t uid) {
    const auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    if (!runtime.empty() && isPrivateFolderOf(runtime, uid))
        return std::filesystem::path(runtime);
    const auto folder =
        std::filesystem::path(QDir::tempPath().toStdString()) / ("norvalle-" + std::to_string(uid));
    // An existing folder is never loosened or taken over: it is only checked.
    ::mkdir(folder.c_str(), 0700);
    if (isPrivateFolderOf(folder, uid))
        return folder;
    Diagnostics::report("SingleInstance", folder.string() +
                                              " is not a private folder of this user: no "
                                              "hand-over between launches");
    return std::nullopt;
}

QString instanceSocketName(const std::filesystem::path& dataFolder) {
    const auto folder = instanceSocketFolder(::getuid());
    if (!folder)
        return {};
    auto data = QFileInfo(QString::fromStdString(dataFolder.string())).absoluteFilePath();
    auto digest = QCryptographicHash::hash(data.toUtf8(), QCryptographicHash::Sha256);
    auto tag = QString::fromLatin1(digest.toHex().left(16));
    return QDir(QString::fromStdString(folder->string())).filePath("norvalle-" + tag);
}

} // namespace norvalle
