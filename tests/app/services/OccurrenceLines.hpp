#pragma once

// Occurrences as lines that read at a glance in a test's expectations, their times on the
// clock in Paris.

#include "app/services/CalendarStore.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <string>
#include <vector>

namespace norvalle {

// The wall time of `instant` in Paris, in a QDateTime format.
inline std::string parisWall(Instant instant, const char* format) {
    return QDateTime::fromSecsSinceEpoch(secondsOf(instant), QTimeZone("Europe/Paris"))
        .toString(format)
        .toStdString();
}

// One line per occurrence: "03-07 12:00-12:30 Title @Place", whole days as
// "03-07..03-08 Title" (first and last day).
inline std::vector<std::string> occurrenceLines(const std::vector<StoreEvent>& events) {
    std::vector<std::string> found;
    for (auto& event : events) {
        auto line = event.isAllDay
                        ? parisWall(*event.start, "MM-dd") + ".." +
                              parisWall(*event.end - std::chrono::seconds{1}, "MM-dd")
                        : parisWall(*event.start, "MM-dd HH:mm") + "-" +
                              (parisWall(*event.end, "MM-dd") == parisWall(*event.start, "MM-dd")
                                   ? parisWall(*event.end, "HH:mm")
                                   : parisWall(*event.end, "MM-dd HH:mm"));
        line += " " + event.title;
        if (event.location)
            line += " @" + *event.location;
        found.push_back(line);
    }
    return found;
}

} // namespace norvalle
