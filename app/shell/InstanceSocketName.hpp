#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace norvalle {

// The folder of the user `uid`'s hand-over sockets: $XDG_RUNTIME_DIR when it is a
// folder of that user closed to everyone else, else "norvalle-<uid>" in the temporary
// folder, made with mode 0700 when absent. When that folder is a link, belongs to
// someone else or is open to others (another user may have made it first, and a socket
// in it could be taken), "Norvalle/hand-over" in the user's own cache folder, made and
// checked the same way, with a diagnostic line. A folder whose sockets' paths would not
// fit in a socket address is passed over likewise. Nothing, with a diagnostic line, when
// neither fallback can be used.
std::optional<std::filesystem::path> instanceSocketFolder(uid_t uid);

// The path of the local socket through which a second launch reaches the copy that
// holds the book of `dataFolder`, in this user's instanceSocketFolder; empty when there
// is no such folder. The name is derived from the data folder's path with its links
// resolved, so copies on different books do not meet, and a launch that reaches the
// same folder through another spelling (a home through a link) meets the running copy.
QString instanceSocketName(const std::filesystem::path& dataFolder);

// The tag a socket's name takes from a folder's path as spelled: the first 16 hex digits
// of its SHA-256, trailing slashes aside ("/a/Norvalle/" and "/a/Norvalle" are one folder).
std::string folderSocketTag(std::string folder);

} // namespace norvalle
