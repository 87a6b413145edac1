/*
 * Joins an event file's path and optional UID into one identifier text and splits it again.
 * Identifiers from outside then pass two checks, each resting on the one before: the path must lie
 * directly in a calendar folder of a root, and then its file must be there.
 */
#include "app/services/VdirEventId.hpp"

#include "app/services/CalendarStore.hpp"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

namespace norvalle {

std::string VdirEventId::text() const {
    auto own = path.toStdString();
    if (uid)
        own += "#" + QByteArray::fromStdString(*uid).toPercentEncoding({}, ".").toStdString();
    return own;
}

VdirEventId VdirEventId::parse(const std::string& identifier) {
    // The last mark separates, since percent-encoding leaves no "#" in the UID. A path such as
    // "/r/c/a#b.ics" has one too, but ends in ".ics" and is taken whole.
    auto mark = identifier.rfind('#');
    auto plain =
        identifier.size() >= 4 && identifier.compare(identifier.size() - 4, 4, ".ics") == 0;
    if (plain || mark == std::string::npos)
        return {QString::fromStdString(identifier), std::nullopt};
    return {QString::fromStdString(identifier.substr(0, mark)),
            QByteArray::fromPercentEncoding(QByteArray::fromStdString(identifier.substr(mark + 1)))
                .toStdString()};
}

std::optional<VdirEventId> VdirEventId::inRoots(const std::string& identifier,
                                                const std::vector<QString>& roots) {
    auto id = parse(identifier);
    QFileInfo info(id.path);
    if (!info.isAbsolute() || QDir::cleanPath(id.path) != id.path || !id.path.endsWith(".ics") ||
        info.fileName().startsWith('.'))
        return std::nullopt;
    auto folder = info.absolutePath();
    // The folder's parent must equal a root exactly: with root "/r", "/r/c/a.ics" passes,
    // "/r/a.ics" and "/r/c/d/a.ics" do not.
    for (auto& root : roots)
        if (QFileInfo(folder).absolutePath() == root && QFileInfo(folder).isDir())
            return id;
    return std::nullopt;
}

std::optional<VdirEventId> VdirEventId::present(const std::string& identifier,
                                                const std::vector<QString>& roots) {
    auto id = inRoots(identifier, roots);
    if (!id) {
        // An event of an account folder that cannot be listed now may well be there.
        for (auto& root : roots)
            if (QFileInfo(root).exists() && !QFileInfo(root).isDir() &&
                QString::fromStdString(identifier).startsWith(root + "/"))
                throw CalendarStoreError("the folder " + root.toStdString() + " cannot be listed");
        return std::nullopt;
    }
    const QFileInfo file(id->path);
    // A link whose target is gone does not exist for QFileInfo, yet its name is there.
    if (!file.exists() && !file.isSymLink())
        return std::nullopt;
    return id;
}

} // namespace norvalle
