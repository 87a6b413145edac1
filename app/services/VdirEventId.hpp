#pragma once

// The identifiers the vdir store gives its events.

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// An event's file, and its UID when the file holds other things too. Written as the
// path alone, or as the path, "#" and the UID percent-encoded (dots included, so that
// the text never ends in ".ics" and always tells the two forms apart).
struct VdirEventId {
    QString path;
    std::optional<std::string> uid;

    std::string text() const;
    // The parts of an identifier; the path is not checked here.
    static VdirEventId parse(const std::string& identifier);
    // The parts of an identifier that names an event file of a calendar of one of
    // `roots` (clean absolute paths); none for any other path.
    static std::optional<VdirEventId> inRoots(const std::string& identifier,
                                              const std::vector<QString>& roots);
    // As inRoots, and none when its file is not there; CalendarStoreError when the root
    // that could hold it cannot be listed now.
    static std::optional<VdirEventId> present(const std::string& identifier,
                                              const std::vector<QString>& roots);
};

} // namespace norvalle
