#include "app/shell/InstanceSocketName.hpp"

#include "core/base/Diagnostics.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace norvalle {
namespace {

constexpr std::string_view component = "SingleInstance";
constexpr std::string_view socketPrefix = "norvalle-";
constexpr qsizetype socketTagLength = 16;
// A socket's path, with its terminating zero, has to fit in sockaddr_un.
constexpr std::size_t longestSocketPath = sizeof(sockaddr_un::sun_path) - 1;

// lstat, so that a link planted in the folder's place is not followed.
bool isPrivateFolderOf(const std::filesystem::path& folder, uid_t uid) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
           (info.st_mode & 077) == 0;
}

bool holdsASocketPath(const std::filesystem::path& folder) {
    return folder.string().size() + 1 + socketPrefix.size() + socketTagLength <= longestSocketPath;
}

// Why `folder` cannot hold the user `uid`'s sockets; none when it can.
std::optional<std::string> refusal(const std::filesystem::path& folder, uid_t uid) {
    if (!isPrivateFolderOf(folder, uid))
        return folder.string() + " is not a private folder of this user";
    if (!holdsASocketPath(folder))
        return folder.string() + " is too long a path for a socket";
    return std::nullopt;
}

// `folder`, made with mode 0700 when absent. An existing folder is never loosened or
// taken over: it is only checked.
std::optional<std::string> refusalOnceMade(const std::filesystem::path& folder, uid_t uid) {
    ::mkdir(folder.c_str(), 0700);
    return refusal(folder, uid);
}

std::filesystem::path temporaryFolder(uid_t uid) {
    return std::filesystem::path(QDir::tempPath().toStdString()) /
           (std::string(socketPrefix) + std::to_string(uid));
}

// A folder in the user's own cache folder: no other user can make it first.
std::optional<std::filesystem::path> cacheFolder() {
    const auto cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return std::nullopt;
    const auto ours = std::filesystem::path(cache.toStdString()) / "Norvalle";
    std::error_code ignored;
    std::filesystem::create_directories(ours, ignored);
    return ours / "hand-over";
}

// The data folder's path with every link resolved, so that each spelling of the same
// folder (a home reached through a link, as /home to /var/home) names one socket. The
// part of it that does not exist yet is kept as written.
std::string canonicalFolder(const std::filesystem::path& dataFolder) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(dataFolder, error);
    auto canonical = std::filesystem::weakly_canonical(absolute, error);
    if (error)
        canonical = absolute.lexically_normal();
    return canonical.string();
}

} // namespace

std::optional<std::filesystem::path> instanceSocketFolder(uid_t uid) {
    const auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    if (!runtime.empty() && !refusal(runtime, uid))
        return std::filesystem::path(runtime);
    const auto temporary = temporaryFolder(uid);
    const auto temporaryRefusal = refusalOnceMade(temporary, uid);
    if (!temporaryRefusal)
        return temporary;
    const auto cache = cacheFolder();
    const auto cacheRefusal = cache ? refusalOnceMade(*cache, uid)
                                    : std::optional<std::string>("there is no cache folder");
    if (!cacheRefusal) {
        Diagnostics::report(component, *temporaryRefusal +
                                           "; the hand-over between launches "
                                           "goes through " +
                                           cache->string());
        return cache;
    }
    Diagnostics::report(component, *temporaryRefusal + " and " + *cacheRefusal +
                                       ": no hand-over between launches");
    return std::nullopt;
}

QString instanceSocketName(const std::filesystem::path& dataFolder) {
    const auto folder = instanceSocketFolder(::getuid());
    if (!folder)
        return {};
    const auto tag = QString::fromStdString(folderSocketTag(canonicalFolder(dataFolder)));
    return QDir(QString::fromStdString(folder->string()))
        .filePath(QString::fromLatin1(socketPrefix.data(), qsizetype(socketPrefix.size())) + tag);
}

std::string folderSocketTag(std::string folder) {
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    return QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256)
        .toHex()
        .left(socketTagLength)
        .toStdString();
}

} // namespace norvalle
